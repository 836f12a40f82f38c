#include "keys/defaulthotkeys.h"

#include <array>

#include "keys/keycodes.h"

namespace mob {

namespace {

constexpr std::uint8_t CtrlAlt = ssCtrl | ssAlt;

// A global hotkey takes its key away from every other program, so each one holds Ctrl and
// Alt together, which applications seldom bind. Left out: the arrows (graphics drivers
// rotate the screen with Ctrl+Alt+arrow), Delete, the function keys (driver and capture
// tools), C and V (Office's own Ctrl+Alt forms), T and L (a terminal and the screen lock
// on Linux desktops), and every key the list window binds. Shift gives the opposite of its
// partner.
constexpr std::array<TKeyRecord, 6> Hotkeys = {{
    {1001, 'Z', CtrlAlt},           // Ctrl+Alt+Z: show the list window in front
    {1002, 'Z', CtrlAlt | ssShift}, // Ctrl+Alt+Shift+Z: hide it again
    {1003, vk::PageUp, CtrlAlt},    // Ctrl+Alt+Page Up: one entry up, and copy it
    {1004, vk::PageDown, CtrlAlt},  // Ctrl+Alt+Page Down: one entry down, and copy it
    {1005, 'U', CtrlAlt},           // Ctrl+Alt+U: the clipboard text in upper case
    {1006, 'U', CtrlAlt | ssShift}, // Ctrl+Alt+Shift+U: in lower case
}};

} // namespace

std::span<const TKeyRecord> DefaultHotkeys() {
    return Hotkeys;
}

} // namespace mob
