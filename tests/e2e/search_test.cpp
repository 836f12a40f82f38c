// The list window's search as a user works it, with real key presses: Ctrl+F, a query typed
// in katakana that finds a hiragana entry and a half-width one, the keys between the box and
// the rows found, and the commands on what was found.
#include <string>
#include <vector>

#include "e2e/keys_support.h"

namespace mob::e2e {
namespace {

using Entries = std::vector<std::string>;

// The code page's bytes of a text, as the list files and the clipboard hold them.
std::string Ansi(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

LRESULT CountOf(HWND box) {
    LRESULT count = -1;
    return AskRow(box, LB_GETCOUNT, 0, 0, count) ? count : -1;
}

const std::wstring Hiragana = L"ひらがなのメモ";
const std::wstring HalfWidth = L"ﾋﾗｶﾞﾅ ﾒﾓ";
const std::wstring Query = L"ヒラガナ";
const Entries History = {Ansi(Hiragana), "catalog", Ansi(HalfWidth), Ansi(L"ヒラメ"), "other"};

constexpr Combination ShowKey{'1', CtrlKey | AltKey};

class ListSearchTest : public ViewsTest {
  protected:
    void SetUp() override {
        ViewsTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile(History)));
        ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf({{37, 'F', CtrlKey},
                                                             {4, VK_RETURN, NoShift},
                                                             {6, VK_DELETE, NoShift},
                                                             {9, VK_ESCAPE, NoShift}})));
        ASSERT_TRUE(
            WriteBytes(In(L"UsrHtKey.200"), HotkeyFileOf({{1001, ShowKey.Key, ShowKey.Shift}})));
        // Copies joined by line breaks.
        ASSERT_TRUE(Store(ClipOptionKeyPath, L"DivChr", REG_DWORD, DwordBytes(1)));
    }

    // Ctrl+F in the list window: the box shows with the keys in it, and every entry found.
    void OpenSearch(Mobrey& m) {
        std::optional<SearchViews> views = SearchViewsOf(m.Form());
        ASSERT_TRUE(views) << "the main form has not the search's box, count and rows";
        Search = *views;
        ASSERT_TRUE(PressKey('F', CtrlKey));
        ASSERT_TRUE(PumpUntil([&] {
            return Showing(Search.Box) && Showing(Search.Found) && FocusOf(m.Form()) == Search.Box;
        })) << "Ctrl+F did not open the search with the keys in its box; the keys go to "
            << Narrow(Describe(FocusOf(m.Form())));
        EXPECT_FALSE(Showing(Views.ClipListBox)) << "the rows found take the list's place";
    }

    // Types the query and waits for the rows found and the count under the box.
    void TypeQuery(const std::wstring& query, LRESULT found, const std::wstring& count) {
        ASSERT_TRUE(TypeUnicode(query));
        EXPECT_TRUE(PumpUntil([&] {
            return CountOf(Search.Found) == found && TextOf(Search.Count) == count;
        })) << "found "
            << CountOf(Search.Found) << ", the count reads " << Utf8(TextOf(Search.Count));
    }

    SearchViews Search;
};

TEST_F(ListSearchTest, AKatakanaQueryFindsHiraganaAndHalfWidthAndEnterCopiesThemBack) {
    EditorWindow editor;
    Mobrey& m = StartReady();
    ASSERT_TRUE(editor.BringToFront());
    PressCombination(ShowKey);
    ASSERT_TRUE(PumpUntil([&] {
        return IsWindowVisible(m.Form()) && GetForegroundWindow() == m.Form();
    })) << "the hotkey did not call the list window up";

    ASSERT_NO_FATAL_FAILURE(OpenSearch(m));
    EXPECT_EQ(CountOf(Search.Found), 5) << "an empty box finds every entry";
    ASSERT_NO_FATAL_FAILURE(TypeQuery(Query, 2, L"2 / 5件"));
    // The query copied out of the box is on the clipboard, and no entry of the history.
    ASSERT_TRUE(PressKey(VK_HOME, ShiftKey));
    ASSERT_TRUE(PressKey('C', CtrlKey));
    EXPECT_EQ(WaitClipboardText(Writer.Wnd(), Ansi(Query)), Ansi(Query));

    // Down into the rows, Shift+Down over the second one, Enter.
    ASSERT_TRUE(PressKey(VK_DOWN));
    EXPECT_EQ(WaitSelection(Search.Found, {{0}, 0}), (Selection{{0}, 0}));
    EXPECT_EQ(FocusOf(m.Form()), Search.Found);
    ASSERT_TRUE(PressKey(VK_DOWN, ShiftKey));
    ASSERT_EQ(WaitSelection(Search.Found, {{0, 1}, 1}), (Selection{{0, 1}, 1}));
    ASSERT_TRUE(PressKey(VK_RETURN));
    EXPECT_EQ(WaitClipboardText(Writer.Wnd(), History[0] + "\r\n" + History[2]),
              History[0] + "\r\n" + History[2]);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor.Wnd(); }))
        << "in front is " << Narrow(Describe(GetForegroundWindow()));

    // Called up again, the search is still there with the keys in its box; Enter there
    // copies the first entry found alone.
    PressCombination(ShowKey);
    ASSERT_TRUE(PumpUntil([&] {
        return GetForegroundWindow() == m.Form() && FocusOf(m.Form()) == Search.Box;
    })) << "the keys go to "
        << Narrow(Describe(FocusOf(m.Form())));
    ASSERT_TRUE(PressKey(VK_RETURN));
    EXPECT_EQ(WaitClipboardText(Writer.Wnd(), History[0]), History[0]);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor.Wnd(); }));
    EXPECT_EQ(Rows(Views.ClipListBox), History) << "copies of our own are not recorded";
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(ListSearchTest, DeleteRemovesExactlyTheEntriesFoundAndEscTwiceShowsTheWholeList) {
    Mobrey& m = StartReady();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    // The user's pick in the whole list, which the search must leave as it is.
    std::optional<RECT> row = RowRect(Views.ClipListBox, 4);
    ASSERT_TRUE(row);
    ASSERT_TRUE(ClickAt(CentreOf(*row)));
    ASSERT_EQ(WaitSelection(Views.ClipListBox, {{4}, 4}), (Selection{{4}, 4}));

    ASSERT_NO_FATAL_FAILURE(OpenSearch(m));
    ASSERT_NO_FATAL_FAILURE(TypeQuery(Query, 2, L"2 / 5件"));
    ASSERT_TRUE(PressKey(VK_DOWN));
    ASSERT_TRUE(PressKey(VK_DOWN, ShiftKey));
    ASSERT_EQ(WaitSelection(Search.Found, {{0, 1}, 1}), (Selection{{0, 1}, 1}));
    ASSERT_TRUE(PressKey(VK_DELETE));
    const Entries left = {History[1], History[3], History[4]};
    EXPECT_EQ(WaitRows(Views.ClipListBox, left), left);
    EXPECT_TRUE(PumpUntil([&] {
        return CountOf(Search.Found) == 0 && TextOf(Search.Count) == L"0 / 3件";
    })) << "the count reads "
        << Utf8(TextOf(Search.Count));

    // Typed in the rows, a character goes on the query, with the keys back in the box.
    ASSERT_TRUE(TypeUnicode(L"ﾒ"));
    EXPECT_TRUE(PumpUntil([&] {
        return FocusOf(m.Form()) == Search.Box && TextOf(Search.Box) == Query + L"ﾒ";
    })) << "the box holds "
        << Utf8(TextOf(Search.Box)) << ", the keys go to " << Narrow(Describe(FocusOf(m.Form())));

    // Esc in the box clears it, every entry is found again; a second Esc closes the search.
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    EXPECT_TRUE(PumpUntil([&] { return TextOf(Search.Box).empty() && CountOf(Search.Found) == 3; }))
        << "the box holds " << Utf8(TextOf(Search.Box));
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    EXPECT_TRUE(PumpUntil([&] {
        return Showing(Views.ClipListBox) && !Showing(Search.Box) && !Showing(Search.Found) &&
               FocusOf(m.Form()) == Views.ClipListBox;
    })) << "the whole list did not come back with the keys in it";
    EXPECT_TRUE(IsWindowVisible(m.Form())) << "closing the search hid the window";
    EXPECT_EQ(Rows(Views.ClipListBox), left);
    EXPECT_EQ(WaitSelection(Views.ClipListBox, {{2}, 2}), (Selection{{2}, 2}))
        << "the pick on \"other\" is not where the user left it";
    EXPECT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(left));
}

} // namespace
} // namespace mob::e2e
