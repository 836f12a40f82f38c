// The system's hotkey registration, as the hotkey list needs it: RegisterHotKey and
// UnregisterHotKey on a window. The Win32 implementation is keys/win32/winhotkey.h; tests
// use a recording fake.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace mob {

class IHotkeyRegistrar {
  public:
    virtual ~IHotkeyRegistrar() = default;
    // RegisterHotKey(wnd, id, modifiers, code): true when the system accepted the
    // combination for us; false when another program (or we ourselves) holds it, or the
    // system rejects it.
    virtual bool Register(Hwnd wnd, std::int32_t id, std::uint32_t modifiers,
                          std::uint16_t code) = 0;
    // UnregisterHotKey(wnd, id): false when there was no such registration.
    virtual bool Unregister(Hwnd wnd, std::int32_t id) = 0;
};

} // namespace mob
