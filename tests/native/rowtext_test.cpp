// A row and the title bar show an entry on one line: line breaks and tabs as marks, every
// other character as it is.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "ui/rowtext.h"

namespace mob {

void PrintTo(const TRowPiece& piece, std::ostream* os) {
    *os << (piece.Mark ? "mark " : "text ") << (piece.Hit ? "found " : "")
        << ::testing::PrintToString(piece.Text);
}

namespace {

TRowPiece T(const char16_t* text) { return TRowPiece{text, false}; }
TRowPiece M(const char16_t* marks) { return TRowPiece{marks, true}; }
TRowPiece H(const char16_t* text) { return TRowPiece{text, false, true}; }
TRowPiece HM(const char16_t* marks) { return TRowPiece{marks, true, true}; }

struct OneLineCase {
    const char16_t* Entry;
    std::vector<TRowPiece> Pieces;
    const char16_t* Line;
};

TEST(RowTextTest, LineBreaksAndTabsShowAsMarksAndEverythingElseAsItIs) {
    const OneLineCase cases[] = {
        {u"", {}, u""},
        {u"plain", {T(u"plain")}, u"plain"},
        {u"a\r\nb\tc", {T(u"a"), M(u"⏎"), T(u"b"), M(u"→"), T(u"c")}, u"a⏎b→c"},
        // A lone LF (Unix) or CR (old Mac) is a line break as well; LF CR is two.
        {u"a\nb\rc", {T(u"a"), M(u"⏎"), T(u"b"), M(u"⏎"), T(u"c")}, u"a⏎b⏎c"},
        {u"a\n\rb", {T(u"a"), M(u"⏎⏎"), T(u"b")}, u"a⏎⏎b"},
        // Marks next to each other are one run; breaks at either end are shown too.
        {u"\r\n\r\n\tx\r", {M(u"⏎⏎→"), T(u"x"), M(u"⏎")}, u"⏎⏎→x⏎"},
        {u"\u3042\r\n\u3044", {T(u"\u3042"), M(u"⏎"), T(u"\u3044")}, u"\u3042⏎\u3044"},
        // Other control characters and the marks' own characters stay what they are.
        {u"a\x01 \u23CE\u2192", {T(u"a\x01 \u23CE\u2192")}, u"a\x01 \u23CE\u2192"},
    };
    for (const OneLineCase& c : cases) {
        const WideText entry = c.Entry;
        EXPECT_EQ(RowPieces(entry), c.Pieces) << ::testing::PrintToString(entry);
        EXPECT_EQ(OneLineText(entry), WideText(c.Line)) << ::testing::PrintToString(entry);
    }
}

TEST(RowTextTest, ARowTakesOnlyTheStartOfALongTextAndNeverHalfACharacter) {
    struct LimitCase {
        const char16_t* Entry;
        std::size_t Limit;
        std::vector<TRowPiece> Pieces;
    };
    const LimitCase cases[] = {
        {u"abcdef", 3, {T(u"abc")}},
        {u"abc", 10, {T(u"abc")}},
        {u"abc", 0, {}},
        // The cut falls inside a surrogate pair: the pair stays whole.
        {u"a\U0001F600b", 2, {T(u"a\U0001F600")}},
        // ... or between CR and LF: still one line break.
        {u"a\r\nb", 2, {T(u"a"), M(u"⏎")}},
    };
    for (const LimitCase& c : cases)
        EXPECT_EQ(RowPieces(c.Entry, c.Limit), c.Pieces)
            << ::testing::PrintToString(WideText(c.Entry)) << " cut at " << c.Limit;
}

TEST(RowTextTest, WhatASearchFoundIsItsOwnRunWhereverItFalls) {
    struct HitCase {
        const char16_t* Entry;
        std::vector<THighlight> Found;
        std::vector<TRowPiece> Pieces;
    };
    const HitCase cases[] = {
        {u"abcdef", {{1, 2}, {4, 1}}, {T(u"a"), H(u"bc"), T(u"d"), H(u"e"), T(u"f")}},
        {u"abc", {{0, 3}}, {H(u"abc")}},
        // Positions count the entry's own characters: a CR LF is two of them and one mark.
        {u"a\r\nbc", {{3, 1}}, {T(u"a"), M(u"⏎"), H(u"b"), T(u"c")}},
        {u"a\r\nbc", {{0, 4}}, {H(u"a"), HM(u"⏎"), H(u"b"), T(u"c")}},
        // A highlight past the shown start changes nothing.
        {u"abc", {{5, 2}}, {T(u"abc")}},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(RowPieces(c.Entry, WideText::npos, c.Found), c.Pieces)
            << ::testing::PrintToString(WideText(c.Entry));
}

} // namespace
} // namespace mob
