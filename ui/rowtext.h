// How an entry shows on one line, in a list row or in the title bar: each line break (CR LF,
// or a CR or an LF alone) as a return mark and each tab as an arrow, so that a text of
// several lines reads as its lines and not as boxes for the control characters. Only the
// showing changes: the entry, and the row's text that other programs read, keep their own
// characters.
#pragma once

#include <cstddef>
#include <vector>

#include "base/types.h"
#include "ui/controls.h"

namespace mob {

inline constexpr char16_t LineBreakMark = u'\u23CE'; // ⏎
inline constexpr char16_t TabMark = u'\u2192';       // →

// A run of the row: the entry's own characters, or marks that stand for line breaks and
// tabs (drawn dimmer than the text).
// A run that a search found is marked as Hit (drawn highlighted).
struct TRowPiece {
    WideText Text;
    bool Mark = false;
    bool Hit = false;
    bool operator==(const TRowPiece&) const = default;
};

// The runs of a row, from at most the first `limit` code units of the text (a row shows no
// more than its width holds; a surrogate pair is never cut in two). The highlights (rising,
// without overlaps, in code units of the text) split the runs where they begin and end; a
// line break counts as found when its first character is.
std::vector<TRowPiece> RowPieces(const WideText& text, std::size_t limit = WideText::npos,
                                 const std::vector<THighlight>& highlights = {});

// The text as one line with the marks in it: the title bar's caption.
WideText OneLineText(const WideText& text);

} // namespace mob
