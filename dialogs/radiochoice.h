// A group of radio buttons as one stored value: the buttons in the order of the values
// they stand for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/dialogcontrols.h"

namespace mob {

template <std::size_t N> using TChoice = std::array<TCheckable*, N>;

// The button of the value; a value that has none leaves the whole group unchecked, so that
// the dialog never shows a choice that is not the stored one.
void ShowChoice(std::span<TCheckable* const> group, std::int64_t value);

// The value of the checked button; false when none is checked.
bool CheckedChoice(std::span<TCheckable* const> group, int& value);

} // namespace mob
