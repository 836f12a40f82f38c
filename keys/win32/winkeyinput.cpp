/*
 * Answers playback's questions about keys and windows from the system at each call, keeping
 * nothing in between.
 */
#include "keys/win32/winkeyinput.h"

#include <windows.h>

#include "base/win32/wintext.h"

namespace mob::win {

void TWinKeyInput::KeyEvent(std::uint8_t key, std::uint8_t scan, std::uint32_t flags,
                            std::uintptr_t extraInfo) {
    keybd_event(key, scan, static_cast<DWORD>(flags), static_cast<ULONG_PTR>(extraInfo));
}

bool TWinKeyInput::KeyDownNow(std::uint8_t key) {
    // The top bit, which makes the SHORT negative, means down now; the low bit, a press since an
    // earlier call, is ignored.
    return GetAsyncKeyState(key) < 0;
}

void TWinKeyInput::Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

Hwnd TWinKeyInput::ForegroundWindow() {
    return M(GetForegroundWindow());
}

std::uint32_t TWinKeyInput::WindowProcess(Hwnd wnd) {
    if (!wnd) return 0;
    DWORD process = 0;
    // 0 means the handle no longer names a window, so it counts as having no owner.
    if (!GetWindowThreadProcessId(H(wnd), &process)) return 0;
    return process;
}

bool TWinKeyInput::IsOwnDialog(Hwnd wnd, Hwnd listWindow) {
    return wnd && wnd != listWindow && WindowProcess(wnd) == GetCurrentProcessId();
}

} // namespace mob::win
