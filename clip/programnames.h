// The programs whose copies the history passes over, by their file names ("keepass.exe"), as
// the user lists them on the property dialog's page 詳細. Windows does not tell a file name
// from another that differs only in case, so neither do these.
#pragma once

#include <vector>

#include "base/types.h"

namespace mob {

// The file name at the end of a path, after its last \ or /; the whole text when it has none.
Utf8Text ProgramFileName(const Utf8Text& path);

// The name with its letters in lower case, as far as file names fold them: the Latin
// letters (also the full-width ones), the accented ones of Latin-1, Greek and Cyrillic.
// Bytes that are no UTF-8 stay as they are.
Utf8Text FoldedName(const Utf8Text& name);

bool SameProgramName(const Utf8Text& a, const Utf8Text& b);

// Whether the program of that file name is one of the listed; never for an unknown (empty)
// name.
bool IsExcludedProgram(const std::vector<Utf8Text>& listed, const Utf8Text& program);

} // namespace mob
