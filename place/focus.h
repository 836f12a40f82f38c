// The window the user came from is found in the z-order: the first window below the list
// window that the user could switch to.
#pragma once

#include "place/windowsystem.h"

namespace mob {

Hwnd NextVisibleWindow(IWindowSystem& windows, Hwnd wnd);
void ReturnFocus(IWindowSystem& windows, Hwnd wnd, bool frontDisplay);

} // namespace mob
