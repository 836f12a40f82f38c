// The window system as the focus return and the commands see it.
#pragma once

#include "ui/types.h"

namespace mob {

class IWindowSystem {
  public:
    virtual ~IWindowSystem() = default;
    // GetWindow(GW_HWNDNEXT): the window below in the z-order, or none.
    virtual Hwnd NextInZOrder(Hwnd wnd) = 0;
    // IsWindowVisible: the visible style is set (minimized windows count).
    virtual bool IsVisible(Hwnd wnd) = 0;
    virtual Hwnd ForegroundWindow() = 0;
    virtual bool SetForeground(Hwnd wnd) = 0;
    // SetWindowPos(HWND_TOPMOST or HWND_NOTOPMOST, no move, no size, no activation).
    virtual void SetTopmost(Hwnd wnd, bool topmost) = 0;
};
void SetWindowSystem(IWindowSystem* windows);
IWindowSystem& WindowSystem();

} // namespace mob
