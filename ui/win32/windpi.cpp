#include "ui/win32/windpi.h"

namespace mob::win {

namespace {
using DpiForWindow = UINT(WINAPI*)(HWND);

// Windows 10 1607 and later; looked up once, since the program also runs where it is missing.
DpiForWindow DpiForWindowEntry() {
    static const DpiForWindow entry = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<DpiForWindow>(
                            reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")))
                      : nullptr;
    }();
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
    if (DpiForWindow entry = DpiForWindowEntry(); entry && wnd) {
        const UINT dpi = entry(wnd);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

} // namespace mob::win
