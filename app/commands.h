// Every user action is a numbered command of one table, run by one dispatcher.
#pragma once

#include <cstdint>

#include "keys/command.h"
#include "ui/controls.h"

namespace mob {

class TProgram;

// What a command works on: the program, and the shown list box at its start (none in the
// memo view or for a hotkey's command).
struct TCommandRun {
    TProgram& Program;
    TListBox* Current = nullptr;
};

// Every command in the order the key page lists them: the list window's 1 to 37, then the
// hotkeys' 1001 to 1006. A new command is a row of this table.
TCommandTable CommandTable();

// The command's name as shown in the property dialog (UTF-8), or empty for a number
// without a name.
Utf8Text CommandName(std::int32_t number);

// Runs the list window's command of that number on the program's lists and windows; any
// other number does nothing.
void DoCommand(TProgram& program, std::int32_t number);
// Runs the hotkeys' command of that number; any other number does nothing.
void DoHotkeyCommand(TProgram& program, std::int32_t number);

} // namespace mob
