// The stored options: the list window's bounds and the placement record under Position,
// the history options under ClipOption. They live in memory and reach the registry only at
// exit and by the save command.
#pragma once

#include "base/registry.h"
#include "clip/cliplist.h"
#include "place/wndpos.h"
#include "ui/controls.h"

namespace mob {

inline constexpr const char* PositionKey = "\\Software\\Brellick\\MOBREY\\2.0\\Position";
inline constexpr const char* ClipOptionKey = "\\Software\\Brellick\\MOBREY\\2.0\\ClipOption";
// Under ClipOption, beside TextLimitMB: the programs whose copies are passed over, as a
// multi-string of their file names.
inline constexpr const char* ExcludedProgramsValueName = "ExcludedPrograms";

// The loads throw ERegistryError ("'%s' のﾃﾞｰﾀ型が不正です", one line per value) once they
// have read every other value of the key: a value of the wrong type counts as missing. The
// saves write every value they can and return the key as not saved, with a line
// "'%s' の設定に失敗しました" for each value refused.
void LoadPosition(IRegistry& registry, TForm& listWindow, TWndPos& wndPos);
TSaveOutcome SavePosition(IRegistry& registry, TForm& listWindow, const TWndPos& wndPos);
void LoadClipOption(IRegistry& registry, THistoryOptions& options);
TSaveOutcome SaveClipOption(IRegistry& registry, const THistoryOptions& options);

// The key as the user finds it in the registry editor.
std::string RegistryKeyName(const char* key);

} // namespace mob
