// Every user action is a numbered command run by one dispatcher.
#pragma once

#include <cstdint>

#include "ui/controls.h"

namespace mob {

// The command's name as shown in the property dialog (UTF-8), or empty for a number
// without a name.
Utf8Text CommandName(std::int32_t number);

// 0 when the history list box was the shown list the last time a command ran with a list
// shown, 1 for the saved list box.
extern std::int16_t LastList;

void DoCommand(std::int32_t number);

// The property dialog's window, once it exists.
extern TForm* PropertyForm;
// The about box's window, once it exists.
extern TForm* AboutForm;
// The captions of the list menu's two items that change with the shown list.
extern Utf8Text mnuChangeListBoxCaption;
extern Utf8Text mnuAddToListCaption;

} // namespace mob
