// Every user action is a numbered command run by one dispatcher.
#pragma once

#include <cstdint>

#include "ui/controls.h"

namespace mob {

inline constexpr int FirstCommand = 1;
inline constexpr int LastCommandNumber = 36;
inline constexpr int FirstHotkeyCommand = 1001;
inline constexpr int LastHotkeyCommand = 1006;

// The command's name as shown in the property dialog (UTF-8), or empty for a number
// without a name.
Utf8Text CommandName(std::int32_t number);

class TProgram;

// Runs a command on the program's lists and windows.
void DoCommand(TProgram& program, std::int32_t number);

} // namespace mob
