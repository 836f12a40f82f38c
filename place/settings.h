// The stored options: the list window's bounds and the placement record under Position,
// the history options under ClipOption. They live in memory and reach the registry only at
// exit and by the save command.
#pragma once

#include "clip/cliplist.h"
#include "place/wndpos.h"

namespace mob {

inline constexpr const char* PositionKey = "\\Software\\Brellick\\MOBREY\\2.0\\Position";
inline constexpr const char* ClipOptionKey = "\\Software\\Brellick\\MOBREY\\2.0\\ClipOption";

// Each throws ERegistryError ("'%s' のﾃﾞｰﾀ型が不正です" / "'%s' の設定に失敗しました",
// one line per value) once it has read or written every other value of the key: a value of
// the wrong type counts as missing, a refused one as not stored.
void LoadPosition();
void SavePosition();
void LoadClipOption(TClipList& list);
void SaveClipOption(const TClipList& list);

} // namespace mob
