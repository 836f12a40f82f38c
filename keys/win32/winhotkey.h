// Hotkey registration over user32.
#pragma once

#include "keys/hotkeyreg.h"

namespace mob::win {

// Remembers no registrations, so the caller must unregister with the same window and id it
// registered with.
class TWinHotkeyRegistrar : public IHotkeyRegistrar {
  public:
    bool Register(Hwnd wnd, std::int32_t id, std::uint32_t modifiers, std::uint16_t code) override;
    bool Unregister(Hwnd wnd, std::int32_t id) override;
};

} // namespace mob::win
