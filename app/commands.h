// Every user action is a numbered command of one table, run by one dispatcher.
#pragma once

#include <cstdint>

#include "keys/command.h"
#include "ui/controls.h"

namespace mob {

// What a command works on: the shown list box at its start, none in the memo view or for a
// hotkey's command.
struct TCommandRun {
    TListBox* Current = nullptr;
};

// Every command in the order the key page lists them: the list window's 1 to 36, then the
// hotkeys' 1001 to 1006. A new command is a row of this table.
TCommandTable CommandTable();

// The command's name as shown in the property dialog (UTF-8), or empty for a number
// without a name.
Utf8Text CommandName(std::int32_t number);

// 0 when the history list box was the shown list the last time a command ran with a list
// shown, 1 for the saved list box.
extern std::int16_t LastList;

// Runs the list window's command of that number; any other number does nothing.
void DoCommand(std::int32_t number);
// Runs the hotkeys' command of that number; any other number does nothing.
void DoHotkeyCommand(std::int32_t number);

// The property dialog's window, once it exists.
extern TForm* PropertyForm;
// The about box's window, once it exists.
extern TForm* AboutForm;
// The captions of the list menu's two items that change with the shown list.
extern Utf8Text mnuChangeListBoxCaption;
extern Utf8Text mnuAddToListCaption;

} // namespace mob
