// Joining the selected entries of the shown list into one text, and the copy-out that puts
// it on the clipboard without recording it. The join works on the entries' bytes; when one
// of the entries has an exact text of its own, the same join runs again over the exact
// texts, so that the result has the same rows and columns in UTF-16 too.
#pragma once

#include <cstdint>

#include "base/types.h"
#include "clip/ansicase.h"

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
// The bytes the join of the selected rows of a list box and its list would give, worked out
// from the entries' lengths and lines without building the join.
std::uint64_t JoinedSizeOf(const TListBox& box, const TClipList& list, std::int16_t divider,
                           bool listOrder);

// Whether a join was built; when it was not (beyond the text limit, TextLimit of its list,
// or more than memory gives), what it would have come to, for the caller to tell the user.
struct TJoinOutcome {
    bool Built = true;
    std::uint64_t Size = 0;
};
// The join of the selected rows of a list box and its list, in list order or reversed. A
// join that is not built leaves the result empty.
// The entries' exact texts are read in the code page.
TJoinOutcome JoinSelectedOf(IAnsiCase& codePage, const TListBox& box, const TClipList& list,
                            std::int16_t divider, bool listOrder, TClipEntry& result);

} // namespace mob
