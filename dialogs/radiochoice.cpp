/*
 * Links a number to a group of radio buttons by position, counted from 0.
 */
#include "dialogs/radiochoice.h"

namespace mob {

void ShowChoice(std::span<TCheckable* const> group, std::int64_t value) {
    if (value >= 0 && value < static_cast<std::int64_t>(group.size())) {
        group[static_cast<std::size_t>(value)]->SetChecked(true);
        return;
    }
    // A value without a button, such as 3 for three buttons, leaves none checked.
    for (TCheckable* button : group)
        button->SetChecked(false);
}

bool CheckedChoice(std::span<TCheckable* const> group, int& value) {
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->Checked()) {
            value = static_cast<int>(i);
            return true;
        }
    return false;
}

} // namespace mob
