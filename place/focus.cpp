#include "place/focus.h"

#include "place/windowsystem.h"

namespace mob {

Hwnd NextVisibleWindow(IWindowSystem& windows, Hwnd wnd) {
    // Hidden, cloaked and tool windows of every program (and under Wine the tray icon's
    // window) lie about in the z-order; minimized ones keep their visible style and are
    // fair destinations.
    for (Hwnd w = windows.NextInZOrder(wnd); w; w = windows.NextInZOrder(w))
        if (IsSwitchTarget(windows, w)) return w;
    return nullptr;
}

void ReturnFocus(IWindowSystem& windows, Hwnd wnd, bool frontDisplay) {
    // A topmost list window sits among the other topmost windows; dropping its topmost
    // state for a moment puts it on top of the ordinary windows, so that the walk below
    // finds the window the user came from and not some other program's topmost window.
    if (frontDisplay) windows.SetTopmost(wnd, false);
    Hwnd destination = NextVisibleWindow(windows, wnd);
    if (frontDisplay) windows.SetTopmost(wnd, true);
    if (destination) windows.SetForeground(destination);
}

} // namespace mob
