// Entries of several lines in the lists and the title bar: the rows draw line breaks and
// tabs as marks, yet what other programs read of a row, and what a copy gives back, is the
// entry's own text; the title bar shows the marks in their place.
#include "e2e/listwindow_support.h"

namespace mob::e2e {
namespace {

using test::win::ClipboardBlock;
using test::win::ClipboardUnicodeText;

using Entries = std::vector<std::string>;

class RowsTest : public ViewsTest {
  protected:
    std::string ClipboardText() {
        std::string block = ClipboardBlock(Writer.Wnd(), CF_TEXT).value_or("<no text>");
        return block.substr(0, block.find('\0'));
    }
};

TEST_F(RowsTest, ARowOfSeveralLinesReadsAndCopiesAsTheEntryAndTheTitleShowsItsMarks) {
    const Entries saved = {"saved\r\ntwo lines"};
    ASSERT_TRUE(WriteBytes(In(L"ResvText.200"), EntriesFile(saved)));
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"ViewInTitle", REG_DWORD, DwordBytes(1)));
    Mobrey& m = StartReady();
    const HWND box = Views.ClipListBox;
    ASSERT_NE(box, nullptr);

    // Windows, Unix and old Mac line breaks, a tab, Japanese text.
    const std::string entry = "first\r\nsecond\tcol\nthird\r\x82\xa0";
    Copy(entry);
    ASSERT_EQ(WaitRows(box, {entry}), Entries{entry}) << "the row is not the entry's text";
    EXPECT_EQ(Rows(Views.ReserveListBox), saved);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(m.Form()) == L"first⏎second→col⏎third⏎あ"; }))
        << "title " << Utf8(TextOf(m.Form()));

    Copy("other");
    ASSERT_EQ(WaitRows(box, {"other", entry}), (Entries{"other", entry}));
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    std::optional<RECT> row = RowRect(box, 1);
    ASSERT_TRUE(row);
    const DWORD before = GetClipboardSequenceNumber();
    ASSERT_TRUE(ClickAt(CentreOf(*row), NoShift, 2));
    ASSERT_TRUE(PumpUntil([&] { return GetClipboardSequenceNumber() != before; }))
        << "the double-click copied nothing";
    EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == entry; }))
        << "copied " << ::testing::PrintToString(ClipboardText());
    EXPECT_EQ(ClipboardUnicodeText(Writer.Wnd()), L"first\r\nsecond\tcol\nthird\r\u3042");
    EXPECT_TRUE(PumpUntil([&] { return TextOf(m.Form()) == L"first⏎second→col⏎third⏎あ"; }))
        << "title " << Utf8(TextOf(m.Form()));
    EXPECT_EQ(Rows(box), (Entries{"other", entry})) << "the copy changed the rows";
    EXPECT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"other", entry}));
}

} // namespace
} // namespace mob::e2e
