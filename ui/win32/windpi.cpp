#include "ui/win32/windpi.h"

namespace mob::win {

namespace {
using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI

template <class Entry> Entry EntryOf(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Entry>(
                        reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
                  : nullptr;
}

// Windows 10 1607 and later; looked up once, since the program also runs where it is missing.
DpiForWindow DpiForWindowEntry() {
    static const DpiForWindow entry =
        EntryOf<DpiForWindow>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    return entry;
}

// Windows 8.1, which already gives each monitor its DPI: from the system's own folder only.
DpiForMonitor DpiForMonitorEntry() {
    static const DpiForMonitor entry = EntryOf<DpiForMonitor>(
        LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
    return entry;
}
} // namespace

int SystemDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND wnd) {
    if (!wnd) return SystemDpi();
    if (DpiForWindow entry = DpiForWindowEntry()) {
        const UINT dpi = entry(wnd);
        if (dpi > 0) return static_cast<int>(dpi);
    } else if (DpiForMonitor entry = DpiForMonitorEntry()) {
        UINT x = 0, y = 0;
        HMONITOR monitor = MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST);
        if (monitor && SUCCEEDED(entry(monitor, EffectiveDpi, &x, &y)) && x > 0)
            return static_cast<int>(x);
    }
    return SystemDpi();
}

} // namespace mob::win
