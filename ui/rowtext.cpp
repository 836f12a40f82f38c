#include "ui/rowtext.h"

namespace mob {

std::vector<TRowPiece> RowPieces(const WideText& text, std::size_t limit) {
    std::vector<TRowPiece> pieces;
    auto add = [&](bool mark, char16_t c) {
        if (pieces.empty() || pieces.back().Mark != mark) pieces.push_back(TRowPiece{{}, mark});
        pieces.back().Text.push_back(c);
    };
    std::size_t end = text.size() < limit ? text.size() : limit;
    if (end > 0 && end < text.size() && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) ++end;
    for (std::size_t i = 0; i < end; ++i) {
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
