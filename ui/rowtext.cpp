/*
 * Cuts a text into runs in one forward pass, starting a new run whenever the mark or highlight
 * state changes; the one-line form joins them.
 */
#include "ui/rowtext.h"

namespace mob {

std::vector<TRowPiece> RowPieces(const WideText& text, std::size_t limit,
                                 const std::vector<THighlight>& highlights) {
    std::vector<TRowPiece> pieces;
    // The highlight that the character at i may fall in: the walk only ever goes forward.
    std::size_t next = 0;
    std::size_t at = 0;
    auto hit = [&] {
        // Ends are exclusive: a highlight with Start 2 and Length 3 is passed once at reaches 5.
        // Unsorted highlights could be missed.
        while (next < highlights.size() && highlights[next].Start + highlights[next].Length <= at)
            ++next;
        return next < highlights.size() && highlights[next].Start <= at;
    };
    auto add = [&](bool mark, char16_t c) {
        const bool found = hit();
        if (pieces.empty() || pieces.back().Mark != mark || pieces.back().Hit != found)
            pieces.push_back(TRowPiece{{}, mark, found});
        pieces.back().Text.push_back(c);
    };
    std::size_t end = text.size() < limit ? text.size() : limit;
    // A cut just after a high surrogate takes one more unit: limit 1 on a leading pair gives both
    // halves.
    if (end > 0 && end < text.size() && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) ++end;
    for (std::size_t i = 0; i < end; ++i) {
        // Stays on the CR while i skips its LF, so the CR alone decides the hit.
        at = i;
        const char16_t c = text[i];
        if (c == u'\r') {
            // CR LF is one line break, one mark.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            add(true, LineBreakMark);
        } else if (c == u'\n') {
            add(true, LineBreakMark);
        } else if (c == u'\t') {
            add(true, TabMark);
        } else {
            add(false, c);
        }
    }
    return pieces;
}

WideText OneLineText(const WideText& text) {
    WideText line;
    line.reserve(text.size());
    for (const TRowPiece& piece : RowPieces(text))
        line += piece.Text;
    return line;
}

} // namespace mob
