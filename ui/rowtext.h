// How an entry shows on one line, in a list row or in the title bar: each line break (CR LF,
// or a CR or an LF alone) as a return mark and each tab as an arrow, so that a text of
// several lines reads as its lines and not as boxes for the control characters. Only the
// showing changes: the entry, and the row's text that other programs read, keep their own
// characters.
#pragma once

#include <cstddef>
#include <vector>

#include "base/types.h"

namespace mob {

inline constexpr char16_t LineBreakMark = u'\u23CE'; // ⏎
inline constexpr char16_t TabMark = u'\u2192';       // →

// A run of the row: the entry's own characters, or marks that stand for line breaks and
// tabs (drawn dimmer than the text).
struct TRowPiece {
    WideText Text;
    bool Mark = false;
    bool operator==(const TRowPiece&) const = default;
};

// The runs of a row, from at most the first `limit` code units of the text (a row shows no
// more than its width holds; a surrogate pair is never cut in two).
std::vector<TRowPiece> RowPieces(const WideText& text, std::size_t limit = WideText::npos);

// The text as one line with the marks in it: the title bar's caption.
WideText OneLineText(const WideText& text);

} // namespace mob
