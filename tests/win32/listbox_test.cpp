// TWinListBox over a real extended-selection list box, created as the main form creates its
// lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/printers.h"
#include "base/win32/wintext.h"
#include "ui/win32/winui.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::TestWindow;

class WinListBoxTest : public ::testing::Test {
  protected:
    WinListBoxTest()
        : List(CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                                   LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL,
                               0, 0, 200, 150, Parent.Wnd(), nullptr, GetModuleHandleW(nullptr),
                               nullptr)),
          Box(List) {}

    void SetUp() override { ASSERT_NE(List, nullptr); }

    std::vector<AnsiText> Rows() const {
        std::vector<AnsiText> rows;
        for (int i = 0; i < Box.Count(); ++i)
            rows.push_back(Box.Item(i).Ansi);
        return rows;
    }
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (int i = 0; i < Box.Count(); ++i)
            if (Box.Selected(i)) rows.push_back(i);
        return rows;
    }
    void Fill(std::initializer_list<const char*> rows) {
        for (const char* r : rows)
            Box.Add(r);
    }

    TestWindow Parent;
    HWND List;
    win::TWinListBox Box;
};

using RowTexts = std::vector<AnsiText>;

TEST_F(WinListBoxTest, RowsFollowAddInsertAndDelete) {
    Fill({"a", "b"});
    Box.Insert(0, "top");
    EXPECT_EQ(Rows(), (RowTexts{"top", "a", "b"}));
    // An index at or past the end, or -1, appends.
    Box.Insert(Box.Count(), "end");
    Box.Insert(-1, "minus");
    Box.Insert(99, "far");
    EXPECT_EQ(Rows(), (RowTexts{"top", "a", "b", "end", "minus", "far"}));

    Box.DeleteItem(1);
    Box.DeleteItem(99);
    EXPECT_EQ(Rows(), (RowTexts{"top", "b", "end", "minus", "far"}));
    EXPECT_EQ(Box.Item(-1), "");
    EXPECT_EQ(Box.Item(Box.Count()), "");

    Box.ClearItems();
    EXPECT_EQ(Box.Count(), 0);
    EXPECT_EQ(Box.ItemIndex(), -1);
}

TEST_F(WinListBoxTest, SelectionMarksStayWithTheirRows) {
    Fill({"r0", "r1", "r2", "r3"});
    EXPECT_EQ(Box.SelCount(), 0);
    Box.SetSelected(1, true);
    Box.SetSelected(3, true);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Box.SelCount(), 2);

    // A new entry at the top moves the marked rows down with their texts.
    Box.Insert(0, "new");
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 4}));
    EXPECT_EQ(Box.Item(2), "r1");
    Box.DeleteItem(0);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));

    Box.SetSelected(1, false);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3}));
    EXPECT_FALSE(Box.Selected(99));

    // -1 marks or unmarks every row.
    Box.SetSelected(-1, true);
    EXPECT_EQ(Box.SelCount(), 4);
    Box.SetSelected(-1, false);
    EXPECT_EQ(Box.SelCount(), 0);
}

TEST_F(WinListBoxTest, TheCaretIsAPositionOfItsOwnThatRowsComeAndGoUnder) {
    EXPECT_EQ(Box.ItemIndex(), -1);
    Box.Add("r0");
    EXPECT_EQ(Box.ItemIndex(), 0);
    Fill({"r1", "r2", "r3"});

    Box.SetSelected(0, true);
    Box.SetItemIndex(2);
    EXPECT_EQ(Box.ItemIndex(), 2);
    // Moving the caret leaves the selection alone.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));

    // Unlike the selection marks, the caret stays at its place when a row is inserted or
    // deleted above it: the list box's own rule.
    Box.Insert(0, "new");
    EXPECT_EQ(Box.ItemIndex(), 2);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
    Box.DeleteItem(0);
    EXPECT_EQ(Box.ItemIndex(), 2);

    // Deleting the last row with the caret on it leaves the caret on the row now last.
    Box.SetItemIndex(3);
    Box.DeleteItem(3);
    EXPECT_EQ(Box.ItemIndex(), 2);
}

TEST_F(WinListBoxTest, JapaneseAnsiBytesComeBackUnchangedAndShowAsTheirCharacters) {
    struct Case {
        const char* Bytes;
        const wchar_t* Shown;
    };
    const Case cases[] = {
        {"\x82\xa0", L"\u3042"},                             // あ
        {"\x93\xfa\x96\x7b\x8c\xea", L"\u65e5\u672c\u8a9e"}, // 日本語
        {"\xb1\xb2\xb3", L"\uff71\uff72\uff73"},             // half-width ｱｲｳ
        {"\x81\x5c\x87\x40", L"\u2015\u2460"},               // ― and ①
        {"C:\\temp\tx", L"C:\\temp\tx"},
    };
    for (const Case& c : cases)
        Box.Add(c.Bytes);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].Bytes);
        EXPECT_EQ(Box.Item(i), cases[i].Bytes);
        wchar_t shown[64] = {};
        SendMessageW(List, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(shown));
        EXPECT_STREQ(shown, cases[i].Shown);
    }
    // Inserted rows too.
    Box.Insert(0, "\x82\xa2");
    EXPECT_EQ(Box.Item(0), "\x82\xa2");
}

TEST_F(WinListBoxTest, AnEntryWithAnExactTextShowsThatTextAndComesBackWithIt) {
    // The bytes are what code page 932 made of it; the row shows what the user copied.
    const TClipEntry exact("cafe\x82\xa0 ? \\1", u"caf\u00e9\u3042 \U0001F600 \u00a51");
    Box.Add("plain");
    Box.Insert(0, exact);
    wchar_t shown[64] = {};
    SendMessageW(List, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"caf\u00e9\u3042 \U0001F600 \u00a51");
    EXPECT_EQ(Box.Item(0).Wide, exact.Wide);
    EXPECT_EQ(Box.Item(1), "plain");
}

TEST(WinSystem, TheAnsiCodePageIsJapanese) {
    // Everything above assumes Shift-JIS; without the ja_JP.UTF-8 locale Wine falls back to 1252.
    EXPECT_EQ(GetACP(), 932u);
}

} // namespace
} // namespace mob

namespace mob {
namespace {

// TWinDataListBox over a real list box without texts, created as the main form creates the
// search's rows found.
class WinDataListBoxTest : public ::testing::Test {
  protected:
    WinDataListBoxTest()
        : List(CreateWindowExW(
              WS_EX_CLIENTEDGE, L"LISTBOX", L"",
              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                  LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_EXTENDEDSEL,
              0, 0, 200, 150, Parent.Wnd(), nullptr, GetModuleHandleW(nullptr), nullptr)),
          Box(List) {}

    void SetUp() override { ASSERT_NE(List, nullptr); }

    test::win::TestWindow Parent;
    HWND List;
    win::TWinDataListBox Box;
};

TEST_F(WinDataListBoxTest, ACountOfAnySizeAndTheSelectionOfItsRows) {
    EXPECT_EQ(Box.Count(), 0);
    EXPECT_EQ(Box.ItemIndex(), -1);
    Box.SetCount(100000);
    EXPECT_EQ(Box.Count(), 100000);
    EXPECT_EQ(Box.SelCount(), 0);
    EXPECT_EQ(Box.ItemIndex(), 0);
    for (int row : {99999, 3, 50000})
        Box.SetSelected(row, true);
    Box.SetItemIndex(50000);
    EXPECT_EQ(Box.SelectedRows(), (std::vector<int>{3, 50000, 99999}));
    EXPECT_TRUE(Box.Selected(3));
    EXPECT_FALSE(Box.Selected(4));
    EXPECT_EQ(Box.ItemIndex(), 50000);

    // A new count is a new result: nothing selected, the caret on the first row.
    Box.SetCount(10);
    EXPECT_EQ(Box.Count(), 10);
    EXPECT_EQ(Box.SelCount(), 0);
    EXPECT_TRUE(Box.SelectedRows().empty());
    EXPECT_EQ(Box.ItemIndex(), 0);
    Box.SetSelected(-1, true);
    EXPECT_EQ(Box.SelCount(), 10);
    Box.SetCount(0);
    EXPECT_EQ(Box.Count(), 0);
    EXPECT_EQ(Box.ItemIndex(), -1);
    EXPECT_TRUE(Box.SelectedRows().empty());
}

} // namespace
} // namespace mob
