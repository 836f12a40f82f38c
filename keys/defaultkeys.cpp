#include "keys/defaultkeys.h"

#include <array>

#include "keys/keycodes.h"

namespace mob {

namespace {

constexpr std::uint8_t None = 0;

// Command numbers are those of the command table; each key is bound once.
constexpr std::array<TKeyRecord, 12> Bindings = {{
    {4, vk::Return, None},      // Enter: copy, then back to the previous window
    {5, vk::Return, ssShift},   // Shift+Enter: copy reversed, then back
    {1, 'C', ssCtrl},           // Ctrl+C: copy
    {2, 'C', ssCtrl | ssShift}, // Ctrl+Shift+C: copy reversed
    {6, vk::Delete, None},      // Delete: delete the selected entries
    {9, vk::Escape, None},      // Esc: hide the list window
    {16, vk::Tab, None},        // Tab: switch between the history and the saved list
    {17, vk::Insert, None},     // Insert: add to the saved list
    {13, vk::F2, None},         // F2: view the selection whole, or back to the list
    {10, 'S', ssCtrl},          // Ctrl+S: save everything now
    {8, 'P', ssCtrl},           // Ctrl+P: properties
    {37, 'F', ssCtrl},          // Ctrl+F: search the shown list
}};

} // namespace

std::span<const TKeyRecord> DefaultKeyBindings() {
    return Bindings;
}

} // namespace mob
