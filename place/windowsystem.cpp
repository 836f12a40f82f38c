#include "place/windowsystem.h"

#include <stdexcept>

namespace mob {

namespace {
IWindowSystem* g_windows = nullptr;
}

bool IsSwitchTarget(IWindowSystem& windows, Hwnd wnd) {
    if (!windows.IsVisible(wnd) || !windows.IsEnabled(wnd)) return false;
    if (windows.ExStyle(wnd) & (ExToolWindow | ExNoActivate)) return false;
    TRect r;
    if (!windows.WindowRect(wnd, r) || r.Right <= r.Left || r.Bottom <= r.Top) return false;
    return !windows.IsCloaked(wnd) && !windows.IsTrayStandIn(wnd);
}

void SetWindowSystem(IWindowSystem* windows) {
    g_windows = windows;
}

IWindowSystem& WindowSystem() {
    if (!g_windows) throw std::logic_error("no window system is set");
    return *g_windows;
}

} // namespace mob
