#include "place/win32/winwindows.h"

#include <windows.h>

#include "ui/win32/wintext.h"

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
    SetWindowPos(H(wnd), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace mob::win
