/*
 * Answers the program's questions about windows and monitors, mostly with one user32 call each,
 * turning BOOL into bool and RECT into TRect. Nothing is remembered between calls except the
 * compositor function, which the first IsCloaked looks up and the object keeps. A window of
 * another program can close or change between two calls, so an answer holds only for the moment it
 * was given.
 */
#include "place/win32/winwindows.h"

#include <windows.h>

#include <cwchar>

#include "base/win32/wintext.h"

namespace mob::win {

Hwnd TWinWindowSystem::NextInZOrder(Hwnd wnd) {
    return M(GetWindow(H(wnd), GW_HWNDNEXT));
}

bool TWinWindowSystem::IsVisible(Hwnd wnd) {
    return IsWindowVisible(H(wnd)) != FALSE;
}

Hwnd TWinWindowSystem::ForegroundWindow() {
    return M(GetForegroundWindow());
}

bool TWinWindowSystem::SetForeground(Hwnd wnd) {
    return SetForegroundWindow(H(wnd)) != FALSE;
}

void TWinWindowSystem::SetTopmost(Hwnd wnd, bool topmost) {
    // The flags make the system ignore the zeros given for position and size, and keep the window
    // from being activated by the change.
    SetWindowPos(H(wnd), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::uint32_t TWinWindowSystem::Style(Hwnd wnd) {
    // The call returns a signed long; the cast keeps its bits, so that the style masks can be
    // tested on an unsigned value.
    return static_cast<std::uint32_t>(GetWindowLongW(H(wnd), GWL_STYLE));
}

std::uint32_t TWinWindowSystem::ExStyle(Hwnd wnd) {
    return static_cast<std::uint32_t>(GetWindowLongW(H(wnd), GWL_EXSTYLE));
}

bool TWinWindowSystem::IsEnabled(Hwnd wnd) {
    return IsWindowEnabled(H(wnd)) != FALSE;
}

namespace {

using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
constexpr DWORD DwmwaCloaked = 14; // DWMWA_CLOAKED

} // namespace

bool TWinWindowSystem::IsCloaked(Hwnd wnd) {
    // Looked up once, from the system folder only; systems (and Wine set-ups) without the
    // compositor's library or function have no cloaked windows, and the program still starts.
    if (!dwmLookedUp_) {
        // Set before the attempt, so that a failed lookup is not repeated at every question.
        dwmLookedUp_ = true;
        HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // The library stays loaded, because the stored pointer leads into its code.
        if (dwm)
            dwmGetWindowAttribute_ =
                reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute"));
    }
    auto get = reinterpret_cast<DwmGetWindowAttributeFn>(dwmGetWindowAttribute_);
    if (!get) return false;
    DWORD cloaked = 0;
    // Failure (no compositor, a window that is gone, an old system) means not cloaked.
    if (FAILED(get(H(wnd), DwmwaCloaked, &cloaked, sizeof cloaked))) return false;
    // The value is a set of reasons (1 by the app, 2 by the shell, 4 inherited from the owner), so
    // any bit counts.
    return cloaked != 0;
}

bool TWinWindowSystem::IsTrayStandIn(Hwnd wnd) {
    // The class name looked for has 25 characters and fits with its end mark. A longer name is cut
    // to 31 characters and so cannot match by accident.
    wchar_t name[32] = {};
    return GetClassNameW(H(wnd), name, 32) > 0 &&
           std::wcscmp(name, L"__winex11_standalone_tray") == 0;
}

namespace {
TRect FromRect(const RECT& r) {
    return TRect{r.left, r.top, r.right, r.bottom};
}
RECT ToRect(const TRect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}
} // namespace

bool TWinWindowSystem::WindowRect(Hwnd wnd, TRect& rect) {
    // Read into a local first: on failure the caller's rectangle is left untouched.
    RECT r{};
    if (!GetWindowRect(H(wnd), &r)) return false;
    rect = FromRect(r);
    return true;
}

bool TWinWindowSystem::IsIconic(Hwnd wnd) {
    // The :: is needed, since the plain name would find this method.
    return ::IsIconic(H(wnd)) != FALSE;
}

int TWinWindowSystem::SystemMetric(TMetric metric) {
    switch (metric) {
    case TMetric::CyFrame:
        return GetSystemMetrics(SM_CYFRAME);
    case TMetric::CyCaption:
        return GetSystemMetrics(SM_CYCAPTION);
    case TMetric::CyMenu:
        return GetSystemMetrics(SM_CYMENU);
    case TMetric::CxHThumb:
        return GetSystemMetrics(SM_CXHTHUMB);
    }
    // A value outside the list gives 0, which moves and shrinks nothing in the placement sums.
    return 0;
}

bool TWinWindowSystem::MeetsMonitor(const TRect& rect) {
    RECT r = ToRect(rect);
    // With this flag the system answers null for a rectangle that touches no monitor, instead of
    // picking one.
    return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}

TRect TWinWindowSystem::NearestWorkArea(const TRect& rect) {
    RECT r = ToRect(rect);
    MONITORINFO info{};
    // The system requires the size to be filled in beforehand and refuses the call otherwise.
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) {
        // No monitor information at all: the primary screen's work area is the best guess.
        RECT work{};
        // Should this fail as well, the rectangle stays all zero, and a box fitted into it starts
        // at 0, 0.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return FromRect(work);
    }
    return FromRect(info.rcWork);
}

} // namespace mob::win
