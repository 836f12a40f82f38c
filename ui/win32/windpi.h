// The DPI a window is drawn at, and the 96-DPI design pixels of the layouts scaled to it.
#pragma once

#include <windows.h>

namespace mob::win {

// The DPI of the monitor the window is on, for a program that declares itself aware of
// each monitor's: the window's own where the system tells it (Windows 10 1607 and later),
// else its monitor's (Windows 8.1), else the system's (Windows 7 and 8).
int WindowDpi(HWND wnd);
// The DPI of the screen as a whole: what a window gets before it is on a monitor.
int SystemDpi();

inline int ScaleToDpi(int pixels96, int dpi) {
    return MulDiv(pixels96, dpi, 96);
}

} // namespace mob::win
