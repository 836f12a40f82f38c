/*
 * Decides whether a window is one the user could switch to, by tests that stop at the first
 * failure.
 */
#include "place/windowsystem.h"

namespace mob {

bool IsSwitchTarget(IWindowSystem& windows, Hwnd wnd) {
    if (!windows.IsVisible(wnd) || !windows.IsEnabled(wnd)) return false;
    // Either of the two styles alone is enough to rule the window out.
    if (windows.ExStyle(wnd) & (ExToolWindow | ExNoActivate)) return false;
    TRect r;
    if (!windows.WindowRect(wnd, r) || r.Right <= r.Left || r.Bottom <= r.Top) return false;
    return !windows.IsCloaked(wnd) && !windows.IsTrayStandIn(wnd);
}

} // namespace mob
