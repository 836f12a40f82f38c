// Joining the selected entries of the shown list into one text, and the copy-out that puts
// it on the clipboard without recording it. The join works on the entries' bytes; when one
// of the entries has an exact text of its own, the same join runs again over the exact
// texts, so that the result has the same rows and columns in UTF-16 too.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace mob {

class TListBox;
class TClipList;

// Divider codes; any other joins like None.
enum : std::int16_t { DivNone = 0, DivReturn = 1, DivTab = 2, DivUniversalTab = 3 };

// Non-overlapping occurrences of pattern in text.
std::int32_t CountOf(const AnsiText& pattern, const AnsiText& text);
std::int32_t CountOf(const WideText& pattern, const WideText& text);
// Two texts side by side as table columns, rows rows long.
AnsiText JoinColumns(const AnsiText& left, const AnsiText& right, std::int32_t rows);
WideText JoinColumns(const WideText& left, const WideText& right, std::int32_t rows);
// The bytes JoinSelected would give over the working pair, worked out from the entries'
// lengths and lines without building the join. A join beyond the text limit (TextLimit of
// its list) is never built: the user is told, and the result is empty.
std::uint64_t JoinedSize(std::int16_t divider, bool listOrder);
std::uint64_t JoinedSizeOf(const TListBox& box, const TClipList& list, std::int16_t divider,
                           bool listOrder);
void JoinUniversalTab(bool listOrder, TClipEntry& result);
void JoinSelected(std::int16_t divider, bool listOrder, TClipEntry& result);
void CopyJoined(std::int16_t divider, bool listOrder);

// The same join and copy-out over a list box and its list named by the caller, whatever is
// shown: the hotkeys that step through a list while the memo is shown copy from the list
// they moved in, not from the working pair.
void JoinSelectedOf(const TListBox& box, const TClipList& list, std::int16_t divider,
                    bool listOrder, TClipEntry& result);
void CopyJoinedOf(const TListBox& box, const TClipList& list, std::int16_t divider, bool listOrder);

} // namespace mob
