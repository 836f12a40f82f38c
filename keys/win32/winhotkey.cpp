/*
 * Passes hotkey registration straight to user32 and turns its BOOL into bool; a combination that
 * is already taken makes Register return false.
 */
#include "keys/win32/winhotkey.h"

#include <windows.h>

#include "base/win32/wintext.h"

namespace mob::win {

bool TWinHotkeyRegistrar::Register(Hwnd wnd, std::int32_t id, std::uint32_t modifiers,
                                   std::uint16_t code) {
    return RegisterHotKey(H(wnd), id, modifiers, code) != FALSE;
}

bool TWinHotkeyRegistrar::Unregister(Hwnd wnd, std::int32_t id) {
    return UnregisterHotKey(H(wnd), id) != FALSE;
}

} // namespace mob::win
