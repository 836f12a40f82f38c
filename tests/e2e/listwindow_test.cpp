// The list window driven as a user drives it: called up from the tray icon, rows picked
// with the mouse and the keyboard, the keys the user bound, the list menu from the keyboard
// with items enabled by the selection, the tray menu, double-clicks, and the exit from
// either menu with every file written.
#include <functional>

#include "e2e/listwindow_support.h"

namespace mob::e2e {
namespace {

using test::win::ClipboardBlock;
using test::win::ViewerThread;

using Lines = std::vector<std::string>;
using Entries = std::vector<std::string>;

// The last row starts with the letter bound to the copy: a caret that followed the typed
// letter would jump there.
const Entries History = {"alpha", "bravo", "charlie", "\x82\xa0\x82\xa2", "kilo"};

// Bindings a user could have chosen, none of them a default one, so that only the user's
// file can have brought them.
const std::vector<Binding> UserBindings = {
    {1, 'K', NoShift},       // copy, on a plain letter
    {17, VK_F6, NoShift},    // add to the saved list
    {16, VK_F7, ShiftKey},   // switch between the lists
    {13, VK_F8, CtrlKey},    // the memo view, and back
    {10, VK_F9, NoShift},    // save now
    {6, VK_DELETE, NoShift}, // delete
    {9, VK_ESCAPE, NoShift}, // hide
};

const Lines TrayMenu = {"リストを表示する(&V)", "ﾌﾟﾛﾊﾟﾃｨ(&P)", "Mobreyについて(&A)", "-",
                        "終了(&X)"};

const Lines MemoMenu = {"もどる(&B)", "この内容をｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰする(&C)", "画面を隠す(&H)"};

void Append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The four divider items of a format submenu, at the given depth.
Lines DividerItems(int depth) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    return {indent + "改行で区切る(&R)", indent + "タブで区切る(&T)",
            indent + "万能タブで区切る(&B)", indent + "区切らない(&N)"};
}

// A format submenu's own items: the reversed submenu first, then the four dividers.
Lines FormatSubmenu(int depth) {
    Lines lines = {std::string(static_cast<size_t>(depth) * 2, ' ') + "逆順にして(&R)"};
    Append(lines, DividerItems(depth + 1));
    Append(lines, DividerItems(depth));
    return lines;
}

// The list menu with this many rows selected; the two captions that follow the shown list
// as given.
Lines ListMenu(int selected, const std::string& addItem = "保存リストへ追加(&R)",
               const std::string& changeItem = "保存リストを表示(&G)") {
    const std::string formats = selected > 1 ? "" : " [greyed]";
    const std::string viewDelete = selected > 0 ? "" : " [greyed]";
    Lines lines = {"ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&C)", "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&F)" + formats};
    Append(lines, FormatSubmenu(1));
    Append(lines, {"-", "検索(&S)", "-", "すべて表示(&V)" + viewDelete, "形式を選んですべて表示(&T)" + formats});
    Append(lines, FormatSubmenu(1));
    Append(lines,
           {addItem, changeItem, "削除(&D)" + viewDelete, "-", "画面を隠す(&H)",
            "プロパティを表示(&P)", "-", "ヘルプ(&H)", "Mobreyについて(&A)", "-", "終了(&X)"});
    return lines;
}

class ListWindowTest : public ViewsTest {
  protected:
    // The files a user's earlier run left in the folder.
    void Prepare(const Entries& history, const Entries& saved,
                 const std::vector<Binding>& bindings) {
        ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile(history)));
        ASSERT_TRUE(WriteBytes(In(L"ResvText.200"), EntriesFile(saved)));
        ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf(bindings)));
    }

    // Opens the menu of the view that has the focus from the keyboard (Shift+F10, or the
    // context-menu key), the pointer far away.
    HWND OpenMenuByKeyboard(Mobrey& m, WORD key = VK_F10, std::uint8_t modifiers = ShiftKey) {
        EXPECT_TRUE(MenusOf(m.Pid()).empty());
        SetCursorPos(1000, 700);
        EXPECT_TRUE(PressKey(key, modifiers));
        return WaitOneMenu(m.Pid());
    }

    // Esc once for each menu shown; true once none is left.
    bool CloseMenus(Mobrey& m) {
        for (size_t open = MenusOf(m.Pid()).size(); open > 0; --open) {
            if (!PressKey(VK_ESCAPE)) return false;
            WaitMenuCount(m.Pid(), open - 1);
        }
        return MenusOf(m.Pid()).empty();
    }

    // A click on a row. Two clicks in a row land apart, so that the second never counts as
    // a double-click on the first.
    void ClickRow(HWND box, int row, std::uint8_t modifiers = NoShift) {
        std::optional<RECT> r = RowRect(box, row);
        ASSERT_TRUE(r) << "no row " << row;
        clickLeft_ = !clickLeft_;
        const int width = r->right - r->left;
        POINT p{r->left + (clickLeft_ ? width / 4 : width * 3 / 4), (r->top + r->bottom) / 2};
        ASSERT_TRUE(ClickAt(p, modifiers));
    }

    // The text on the clipboard, up to its terminating 0 byte.
    std::string ClipboardText() {
        std::string block = ClipboardBlock(Writer.Wnd(), CF_TEXT).value_or("<no text>");
        return block.substr(0, block.find('\0'));
    }

  private:
    bool clickLeft_ = false;
};

// The tray icon clicked with the mouse, another program's window in front as when the user
// reaches for it: a click opens the tray menu at the pointer, once it is clear that no second
// click follows; a double-click shows the window in front and leaves no menu open.
TEST_F(ListWindowTest, AClickOnTheTrayIconOpensItsMenuAndADoubleClickShowsTheWindowInFront) {
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {}, {}));
    Mobrey& m = StartReady();
    const HWND form = m.Form();
    MenuProbe probe(form);
    ASSERT_TRUE(probe.Ready()) << "the menu probe could not be loaded";
    test::win::TestWindow other({}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, L"another program");
    auto otherInFront = [&] {
        SetForegroundWindow(other.Wnd());
        return PumpUntil([&] { return GetForegroundWindow() == other.Wnd(); });
    };
    const std::optional<POINT> icon = TrayIconPoint();
    ASSERT_TRUE(icon) << "the tray icon is not on screen";

    {
        SCOPED_TRACE("a click");
        ASSERT_TRUE(otherInFront());
        HWND menu = OpenTrayMenu(m);
        ASSERT_NE(menu, nullptr) << "a click on the icon opened no menu";
        RECT r{};
        ASSERT_TRUE(GetWindowRect(menu, &r));
        EXPECT_NEAR(r.left, icon->x, 4) << "the tray menu opens at the pointer";
        EXPECT_NEAR(r.top, icon->y, 4) << "the tray menu opens at the pointer";
        EXPECT_EQ(probe.Lines(menu), TrayMenu);
        EXPECT_FALSE(IsWindowVisible(form));
        ASSERT_TRUE(PressKey(VK_ESCAPE));
        ASSERT_TRUE(WaitMenuCount(m.Pid(), 0)) << "Esc did not close the tray menu";
        EXPECT_FALSE(IsWindowVisible(form));
    }
    {
        SCOPED_TRACE("a double-click");
        ASSERT_TRUE(otherInFront());
        const DWORD clickedAt = GetTickCount();
        ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
        // Once more, well past the double-click time: a click's menu may be late under load.
        WaitPastADoubleClick(clickedAt, 2 * GetDoubleClickTime());
        EXPECT_TRUE(MenusOf(m.Pid()).empty()) << "a menu came after the double-click";
        EXPECT_EQ(GetForegroundWindow(), form);
        EXPECT_EQ(FocusOf(form), Views.ClipListBox) << "the keys go to the list";
        EXPECT_TRUE(Showing(Views.ClipListBox));
        EXPECT_FALSE(Showing(Views.Memo));
        EXPECT_FALSE(Showing(Views.ReserveListBox));
        EXPECT_EQ(Rows(Views.ClipListBox), History);
    }
    {
        SCOPED_TRACE("the tray menu's first item, from behind another window");
        ASSERT_TRUE(otherInFront());
        HWND menu = OpenTrayMenu(m);
        ASSERT_NE(menu, nullptr) << "a click on the icon opened no menu";
        ASSERT_TRUE(PressKey('V'));
        EXPECT_TRUE(WaitMenuCount(m.Pid(), 0)) << "the tray menu did not close";
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form; }))
            << "in front is " << Narrow(Describe(GetForegroundWindow()));
        EXPECT_TRUE(IsWindowVisible(form));
    }
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(ListWindowTest, CtrlArrowsWalkTheCaretAndSpaceAddsTheRowUnderIt) {
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {}, {}));
    Mobrey& m = StartReady();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    const HWND box = Views.ClipListBox;
    ASSERT_NO_FATAL_FAILURE(ClickRow(box, 0));
    ASSERT_EQ(WaitSelection(box, {{0}, 0}), (Selection{{0}, 0})) << "the click did not select";

    struct Step {
        const char* Keys;
        std::vector<std::pair<WORD, std::uint8_t>> Presses;
        Selection Expected;
    };
    const Step steps[] = {
        {"Ctrl+Down selects nothing", {{VK_DOWN, CtrlKey}}, {{0}, 1}},
        {"Ctrl+Down", {{VK_DOWN, CtrlKey}}, {{0}, 2}},
        {"Space", {{VK_SPACE, NoShift}}, {{0, 2}, 2}},
        {"Ctrl+Up", {{VK_UP, CtrlKey}}, {{0, 2}, 1}},
        {"Space", {{VK_SPACE, NoShift}}, {{0, 1, 2}, 1}},
        // The box's own Left and Right would move the caret and collapse the selection.
        {"Left, Right, then Ctrl+Down twice and Space",
         {{VK_LEFT, NoShift},
          {VK_RIGHT, NoShift},
          {VK_DOWN, CtrlKey},
          {VK_DOWN, CtrlKey},
          {VK_SPACE, NoShift}},
         {{0, 1, 2, 3}, 3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Keys);
        for (const auto& [key, modifiers] : step.Presses)
            ASSERT_TRUE(PressKey(key, modifiers));
        ASSERT_EQ(WaitSelection(box, step.Expected), step.Expected);
    }
    EXPECT_EQ(Rows(box), History);
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(ListWindowTest, BoundKeysCopyAddSwitchAndViewTheSelection) {
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"DivChr", REG_DWORD, DwordBytes(1)));
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {}, UserBindings));
    // Joined before Mobrey: it hears of a change only once Mobrey has handled it.
    ViewerThread below;
    Mobrey& m = StartReady();
    MenuProbe probe(m.Form());
    ASSERT_TRUE(probe.Ready()) << "the menu probe could not be loaded";
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    const HWND box = Views.ClipListBox;
    ASSERT_NO_FATAL_FAILURE(ClickRow(box, 0));
    ASSERT_NO_FATAL_FAILURE(ClickRow(box, 2, ShiftKey));
    const Selection picked{{0, 1, 2}, 2};
    ASSERT_EQ(WaitSelection(box, picked), picked);
    const std::string joined = "alpha\r\nbravo\r\ncharlie";

    {
        SCOPED_TRACE("K: copy");
        const int heard = below.Draws();
        ASSERT_TRUE(PressKey('K'));
        ASSERT_TRUE(PumpUntil([&] { return below.Draws() > heard; })) << "nothing was copied";
        EXPECT_EQ(ClipboardText(), joined);
        EXPECT_EQ(Rows(box), History) << "the program's own copy went into the history";
        // The letter ran its command only: the caret did not jump to "kilo".
        EXPECT_EQ(SelectionOf(box), picked);
    }
    {
        SCOPED_TRACE("F6: add to the saved list");
        ASSERT_TRUE(PressKey(VK_F6));
        const Entries added = {"alpha", "bravo", "charlie"};
        EXPECT_EQ(WaitRows(Views.ReserveListBox, added), added);
        EXPECT_TRUE(Showing(box));
    }
    {
        SCOPED_TRACE("Shift+F7: the saved list, and back");
        ASSERT_TRUE(PressKey(VK_F7, ShiftKey));
        ASSERT_TRUE(PumpUntil([&] { return Showing(Views.ReserveListBox) && !Showing(box); }))
            << "the saved list did not come up";
        EXPECT_FALSE(Showing(Views.Memo));
        // The list menu's two list items now speak of the history.
        HWND menu = OpenMenuByKeyboard(m);
        ASSERT_NE(menu, nullptr) << "no list menu in the saved list";
        EXPECT_EQ(probe.Lines(menu),
                  ListMenu(0, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を挿入(&I)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞリストを表示(&G)"));
        ASSERT_TRUE(CloseMenus(m));

        ASSERT_TRUE(PressKey(VK_F7, ShiftKey));
        ASSERT_TRUE(PumpUntil([&] { return Showing(box) && !Showing(Views.ReserveListBox); }))
            << "the history did not come back";
        menu = OpenMenuByKeyboard(m);
        ASSERT_NE(menu, nullptr) << "no list menu in the history";
        EXPECT_EQ(probe.Lines(menu), ListMenu(3, "保存リストへ追加(&A)", "保存リストを表示(&G)"));
        ASSERT_TRUE(CloseMenus(m));
        EXPECT_EQ(SelectionOf(box), picked);
    }
    {
        SCOPED_TRACE("Ctrl+F8: the memo view, hidden and shown again, and back");
        ASSERT_TRUE(PressKey(VK_F8, CtrlKey));
        ASSERT_TRUE(PumpUntil([&] {
            return Showing(Views.Memo) && !Showing(box) && !Showing(Views.ReserveListBox);
        })) << "the memo did not come up";
        EXPECT_EQ(TextOf(Views.Memo), WideOf(joined));

        // Hidden from the memo, the window comes back in the memo view.
        ASSERT_TRUE(PressKey(VK_ESCAPE));
        ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(m.Form()); })) << "Esc did not hide";
        ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
        EXPECT_TRUE(Showing(Views.Memo));
        EXPECT_FALSE(Showing(box));
        EXPECT_EQ(TextOf(Views.Memo), WideOf(joined));

        // Called up from the tray, the memo has the keyboard without a click.
        ASSERT_TRUE(PumpUntil([&] { return FocusOf(m.Form()) == Views.Memo; }))
            << "the focus is on " << Narrow(Describe(FocusOf(m.Form())));
        ASSERT_TRUE(PressKey(VK_F8, CtrlKey));
        ASSERT_TRUE(PumpUntil([&] { return Showing(box) && !Showing(Views.Memo); }))
            << "the history did not come back";
        EXPECT_EQ(TextOf(Views.Memo), L"") << "the memo keeps its text when left";
        EXPECT_FALSE(Showing(Views.ReserveListBox));
        EXPECT_EQ(SelectionOf(box), picked);
    }
    EXPECT_EQ(Rows(box), History);
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(ListWindowTest, SaveNowWritesEveryFileWhileRunningAndDeleteTakesTheSelectedRowsAway) {
    const Entries saved = {"kept"};
    ASSERT_NO_FATAL_FAILURE(Prepare(History, saved, UserBindings));
    Mobrey& m = StartReady();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    // Read at the start: from here on what is on disk is what the program writes.
    for (const wchar_t* name : {L"Text.200", L"ResvText.200", L"UsrKey.200"})
        ASSERT_TRUE(DeleteFileW(In(name).c_str()));
    ASSERT_FALSE(ReadStored(ClipOptionKeyPath, L"MaxCount"));

    Copy("copied later");
    Entries history = History;
    history.insert(history.begin(), "copied later");
    ASSERT_EQ(WaitRows(Views.ClipListBox, history), history);
    const HWND box = Views.ClipListBox;
    ASSERT_NO_FATAL_FAILURE(ClickRow(box, 1));
    ASSERT_NO_FATAL_FAILURE(ClickRow(box, 3, CtrlKey));
    ASSERT_EQ(WaitSelection(box, {{1, 3}, 3}), (Selection{{1, 3}, 3}));
    ASSERT_TRUE(PressKey(VK_F6));
    const Entries savedAfter = {"kept", "alpha", "charlie"};
    ASSERT_EQ(WaitRows(Views.ReserveListBox, savedAfter), savedAfter);

    ASSERT_TRUE(PressKey(VK_F9));
    const std::string keys = KeyFileOf(UserBindings);
    EXPECT_TRUE(PumpUntil([&] {
        return FileBytes(In(L"Text.200")) == EntriesFile(history) &&
               FileBytes(In(L"ResvText.200")) == EntriesFile(savedAfter) &&
               FileBytes(In(L"UsrKey.200")) == keys;
    })) << "Text.200 "
        << ::testing::PrintToString(FileBytes(In(L"Text.200"))) << ", ResvText.200 "
        << ::testing::PrintToString(FileBytes(In(L"ResvText.200"))) << ", UsrKey.200 "
        << ::testing::PrintToString(FileBytes(In(L"UsrKey.200")));
    // The stored options go with the history.
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"MaxCount"), Dword(10));
    EXPECT_EQ(ReadStored(PositionKeyPath, L"left"), Dword(150));
    EXPECT_TRUE(m.Running());

    ASSERT_TRUE(PressKey(VK_DELETE));
    const Entries left = {"copied later", "bravo", "\x82\xa0\x82\xa2", "kilo"};
    EXPECT_EQ(WaitRows(box, left), left);
    EXPECT_EQ(Rows(Views.ReserveListBox), savedAfter) << "the saved copies are not the rows";
    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(left));
    EXPECT_EQ(FileBytes(In(L"ResvText.200")), EntriesFile(savedAfter));
    EXPECT_EQ(FileBytes(In(L"UsrKey.200")), keys);
}

TEST_F(ListWindowTest, TheListMenuOpensAtTheClientAreaWithItemsEnabledByTheSelection) {
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {}, {}));
    ViewerThread below;
    Mobrey& m = StartReady();
    MenuProbe probe(m.Form());
    ASSERT_TRUE(probe.Ready()) << "the menu probe could not be loaded";
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    const HWND box = Views.ClipListBox;
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(m.Form(), &origin));
    // Asked for from the keyboard, the menu opens at the client area's top left corner, not
    // at the pointer (which OpenMenuByKeyboard puts far away).
    auto expectNearTheClientArea = [&](HWND menu) {
        RECT r{};
        ASSERT_TRUE(GetWindowRect(menu, &r));
        EXPECT_NEAR(r.left, origin.x, 24) << "client area at " << origin.x << "," << origin.y;
        EXPECT_NEAR(r.top, origin.y, 24) << "client area at " << origin.x << "," << origin.y;
    };
    // The access key of a greyed item does nothing. (Wine closes the menu on a greyed command
    // item's key and keeps it open on a greyed submenu item, highlighted.)
    auto expectGreyedKeyDoesNothing = [&](WORD key, const std::string& caption) {
        HWND menu = OpenMenuByKeyboard(m);
        ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu";
        const std::optional<Selection> selection = SelectionOf(box);
        ASSERT_TRUE(PressKey(key));
        ASSERT_TRUE(PumpUntil([&] {
            return MenusOf(m.Pid()).empty() || probe.Highlighted(menu, caption);
        })) << "the key did not reach the menu";
        EXPECT_LE(MenusOf(m.Pid()).size(), 1u) << "the greyed item opened its submenu";
        ASSERT_TRUE(CloseMenus(m));
        // Input is handled in order: once a menu has opened again, whatever the key chose
        // has run.
        ASSERT_NE(OpenMenuByKeyboard(m), nullptr) << "Shift+F10 opened no menu";
        EXPECT_TRUE(Showing(box));
        EXPECT_FALSE(Showing(Views.Memo));
        EXPECT_EQ(Rows(box), History);
        EXPECT_EQ(SelectionOf(box), selection);
        ASSERT_TRUE(CloseMenus(m));
    };

    {
        SCOPED_TRACE("nothing selected");
        ASSERT_NO_FATAL_FAILURE(ClickRow(box, 0));
        ASSERT_NO_FATAL_FAILURE(ClickRow(box, 0, CtrlKey));
        ASSERT_EQ(WaitSelection(box, {{}, 0}), (Selection{{}, 0}));
        HWND menu = OpenMenuByKeyboard(m);
        ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu";
        expectNearTheClientArea(menu);
        EXPECT_EQ(probe.Lines(menu), ListMenu(0));
        ASSERT_TRUE(CloseMenus(m));
        ASSERT_NO_FATAL_FAILURE(expectGreyedKeyDoesNothing('V', "すべて表示(&V)"));
        ASSERT_NO_FATAL_FAILURE(expectGreyedKeyDoesNothing('D', "削除(&D)"));
    }
    {
        SCOPED_TRACE("one row selected");
        ASSERT_NO_FATAL_FAILURE(ClickRow(box, 1));
        ASSERT_EQ(WaitSelection(box, {{1}, 1}), (Selection{{1}, 1}));
        HWND menu = OpenMenuByKeyboard(m);
        ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu";
        expectNearTheClientArea(menu);
        EXPECT_EQ(probe.Lines(menu), ListMenu(1));
        ASSERT_TRUE(CloseMenus(m));
        ASSERT_NO_FATAL_FAILURE(
            expectGreyedKeyDoesNothing('F', "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&F)"));
        ASSERT_NO_FATAL_FAILURE(expectGreyedKeyDoesNothing('T', "形式を選んですべて表示(&T)"));
        ASSERT_NE(OpenMenuByKeyboard(m), nullptr) << "Shift+F10 opened no menu";
        ASSERT_TRUE(PressKey('V'));
        ASSERT_TRUE(PumpUntil([&] { return Showing(Views.Memo) && !Showing(box); }))
            << "V did not open the memo view";
        EXPECT_TRUE(MenusOf(m.Pid()).empty());
        EXPECT_EQ(TextOf(Views.Memo), L"bravo");

        // The memo has its own menu; its copy item copies the memo and goes back.
        menu = OpenMenuByKeyboard(m);
        ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu in the memo";
        expectNearTheClientArea(menu);
        EXPECT_EQ(probe.Lines(menu), MemoMenu);
        const int heard = below.Draws();
        ASSERT_TRUE(PressKey('C'));
        ASSERT_TRUE(PumpUntil([&] { return below.Draws() > heard; })) << "nothing was copied";
        EXPECT_EQ(ClipboardText(), "bravo");
        EXPECT_TRUE(PumpUntil([&] { return Showing(box) && !Showing(Views.Memo); }))
            << "the copy did not go back to the list";
        EXPECT_EQ(Rows(box), History) << "the memo's copy went into the history";
    }
    {
        SCOPED_TRACE("several rows selected");
        ASSERT_TRUE(PumpUntil([&] { return FocusOf(m.Form()) == box; }));
        ASSERT_NO_FATAL_FAILURE(ClickRow(box, 2, CtrlKey));
        ASSERT_EQ(WaitSelection(box, {{1, 2}, 2}), (Selection{{1, 2}, 2}));
        HWND menu = OpenMenuByKeyboard(m);
        ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu";
        expectNearTheClientArea(menu);
        EXPECT_EQ(probe.Lines(menu), ListMenu(2));
        ASSERT_TRUE(PressKey('F'));
        ASSERT_TRUE(WaitMenuCount(m.Pid(), 2)) << "F opened no submenu";
        HWND submenu = nullptr;
        for (HWND shown : MenusOf(m.Pid()))
            if (shown != menu) submenu = shown;
        ASSERT_NE(submenu, nullptr);
        EXPECT_EQ(probe.Lines(submenu), FormatSubmenu(0));
        ASSERT_TRUE(CloseMenus(m));

        menu = OpenMenuByKeyboard(m, VK_APPS, NoShift);
        ASSERT_NE(menu, nullptr) << "the context-menu key opened no menu";
        expectNearTheClientArea(menu);
        ASSERT_TRUE(PressKey('D'));
        const Entries left = {"alpha", "\x82\xa0\x82\xa2", "kilo"};
        EXPECT_EQ(WaitRows(box, left), left);
        EXPECT_TRUE(MenusOf(m.Pid()).empty());
    }
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(ListWindowTest, ADoubleClickCopiesTheRowUnderItAndOnAnEmptyListLeavesTheClipboardAlone) {
    ASSERT_NO_FATAL_FAILURE(Prepare({}, {}, {{16, VK_TAB, NoShift}}));
    Copy("on the clipboard before the start");
    ViewerThread below;
    Mobrey& m = StartReady();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    const HWND box = Views.ClipListBox;
    const std::optional<std::string> before = ClipboardBlock(Writer.Wnd(), CF_TEXT);
    ASSERT_TRUE(before);
    const DWORD changes = GetClipboardSequenceNumber();

    RECT area{};
    ASSERT_TRUE(GetWindowRect(box, &area));
    ASSERT_TRUE(ClickAt(CentreOf(area), NoShift, 2));
    // Input is handled in order: once the Tab after it has switched the lists, the
    // double-click has been handled.
    ASSERT_TRUE(PressKey(VK_TAB));
    ASSERT_TRUE(PumpUntil([&] { return Showing(Views.ReserveListBox); }))
        << "Tab did not switch the lists";
    EXPECT_EQ(GetClipboardSequenceNumber(), changes) << "the clipboard was written";
    EXPECT_EQ(ClipboardBlock(Writer.Wnd(), CF_TEXT), before);
    EXPECT_EQ(Rows(box), Entries{});
    ASSERT_TRUE(PressKey(VK_TAB));
    ASSERT_TRUE(PumpUntil([&] { return Showing(box); }));

    Copy("older");
    ASSERT_EQ(WaitRows(box, {"older"}), Entries{"older"});
    Copy("newer");
    const Entries rows = {"newer", "older"};
    ASSERT_EQ(WaitRows(box, rows), rows);
    const int heard = below.Draws();
    std::optional<RECT> row = RowRect(box, 1);
    ASSERT_TRUE(row);
    ASSERT_TRUE(ClickAt(CentreOf(*row), NoShift, 2));
    ASSERT_TRUE(PumpUntil([&] { return below.Draws() > heard; })) << "nothing was copied";
    EXPECT_EQ(ClipboardText(), "older");
    EXPECT_EQ(Rows(box), rows) << "the program's own copy went into the history";
    EXPECT_TRUE(IsWindowVisible(m.Form()));
    EXPECT_EQ(GetForegroundWindow(), m.Form());
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(ListWindowTest, ExitFromEitherMenuEndsTheProgramWithEveryFileWritten) {
    const Entries saved = {"saved", "two\r\nlines"};
    const std::string history = EntriesFile(History), savedFile = EntriesFile(saved),
                      keys = KeyFileOf(UserBindings);
    struct Way {
        const char* What;
        std::function<HWND(Mobrey&)> OpenMenu;
    };
    const Way ways[] = {
        {"the tray menu",
         [&](Mobrey& m) {
             return OpenTrayMenu(m);
         }},
        {"the list menu",
         [&](Mobrey& m) -> HWND {
             ShowInFront(m);
             ClickRow(Views.ClipListBox, 0);
             if (::testing::Test::HasFatalFailure()) return nullptr;
             return OpenMenuByKeyboard(m);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.What);
        ASSERT_NO_FATAL_FAILURE(Prepare(History, saved, UserBindings));
        Mobrey& m = StartReady();
        // Read at the start: from here on what is on disk is what the program writes.
        for (const wchar_t* name : {L"Text.200", L"ResvText.200", L"UsrKey.200"})
            ASSERT_TRUE(DeleteFileW(In(name).c_str()));
        HWND menu = way.OpenMenu(m);
        ASSERT_NE(menu, nullptr) << "no menu";
        ASSERT_TRUE(PressKey('X'));
        EXPECT_EQ(m.Process.WaitExit(), 0u) << "the program did not end, or not cleanly";
        EXPECT_EQ(FileBytes(In(L"Text.200")), history);
        EXPECT_EQ(FileBytes(In(L"ResvText.200")), savedFile);
        EXPECT_EQ(FileBytes(In(L"UsrKey.200")), keys);
    }
}

// Called up, the window takes keys at once: the user presses a bound key without first
// clicking into the list.
TEST_F(ListWindowTest, KeysReachTheShownListAsSoonAsTheWindowIsInFront) {
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {}, {{16, VK_TAB, NoShift}, {9, VK_ESCAPE, NoShift}}));
    Mobrey& m = StartReady();
    for (const char* round : {"the first show", "shown again after the list had the focus"}) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
        ASSERT_TRUE(PressKey(VK_TAB));
        ASSERT_TRUE(PumpUntil([&] { return Showing(Views.ReserveListBox); }))
            << "Tab did not switch the lists; the focus is on "
            << Narrow(Describe(FocusOf(m.Form()))) << ", the form is "
            << Narrow(Describe(m.Form()));
        ASSERT_TRUE(PressKey(VK_TAB));
        ASSERT_TRUE(PumpUntil([&] { return Showing(Views.ClipListBox); }));
        ASSERT_TRUE(PressKey(VK_ESCAPE));
        ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(m.Form()); }));
    }
    EXPECT_EQ(m.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
