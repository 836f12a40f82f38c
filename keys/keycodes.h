// How every key assignment names a key: a virtual-key code with a shift-state byte, the
// 117-entry key table that the property dialog offers, and the texts and modifier flags
// made from them.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace mob {

// The shift-state byte, as the list window's key events report the held modifiers.
inline constexpr std::uint8_t ssShift = 1;
inline constexpr std::uint8_t ssAlt = 2;
inline constexpr std::uint8_t ssCtrl = 4;

// The modifier flags of RegisterHotKey and of key-stroke playback (MOD_ALT, MOD_CONTROL,
// MOD_SHIFT).
inline constexpr std::uint32_t ModAlt = 1;
inline constexpr std::uint32_t ModControl = 2;
inline constexpr std::uint32_t ModShift = 4;

// Virtual-key codes the portable code names. Digits and letters are their own character
// codes ('0'..'9', 'A'..'Z').
namespace vk {
inline constexpr std::uint16_t Tab = 0x09;
inline constexpr std::uint16_t Return = 0x0D;
inline constexpr std::uint16_t Shift = 0x10;
inline constexpr std::uint16_t Control = 0x11;
inline constexpr std::uint16_t Menu = 0x12; // Alt
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t Space = 0x20;
inline constexpr std::uint16_t PageUp = 0x21;
inline constexpr std::uint16_t PageDown = 0x22;
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Left = 0x25;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Right = 0x27;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Insert = 0x2D;
inline constexpr std::uint16_t Delete = 0x2E;
inline constexpr std::uint16_t F1 = 0x70;
inline constexpr std::uint16_t F2 = 0x71;
} // namespace vk

// Positions 0..116; position 0 is "no key" and has the code 0.
inline constexpr std::int32_t KeyTableSize = 117;

// The code at a table position; 0 for every position outside the table (-1 is a list
// box without a selection).
std::uint16_t KeyCodeFromIndex(std::int32_t position);
// The position of a code; 0 for 0 and for every code the table does not hold.
std::int32_t KeyIndexFromCode(std::uint16_t code);
// The name at a table position; empty outside the table.
Utf8Text KeyNameFromIndex(std::int32_t position);
// A key as lists show it: "Ctrl+", "Alt+", "Shift+" for the held modifiers, in this order,
// then the key's name ("なし" for a code outside the table).
Utf8Text KeyText(std::uint16_t code, std::uint8_t shift);
// The hotkey modifier flags of a shift state.
std::uint32_t HotkeyModifiers(std::uint8_t shift);

} // namespace mob
