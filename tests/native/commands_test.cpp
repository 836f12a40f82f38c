/*
 * Drives the program's numbered commands against fake windows, clipboard, files and registry, then
 * compares the state they leave. The fixture starts the program with three history entries; a test
 * selects rows, runs commands through DoCommand or DoHotkeyCommand, and looks at the list boxes,
 * the memo, the clipboard and the recorded window calls. Steps within a test share that state, so
 * a later command works on the selection, view and clipboard text the earlier ones left. The
 * CommandTable tests start no program: they check the table's numbers, order and kinds, and that
 * menus and default keys name commands it can run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/settings.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "keys/defaulthotkeys.h"
#include "keys/defaultkeys.h"
#include "res/menus.h"
#include "support/program.h"

namespace mob {
namespace {

using test::FakeHwnd;

class CommandTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        // The form lies on top with Editor directly below it, so Editor is the window that a
        // command returning to the previous window must activate.
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        LastList = 0;
        // The starting captions are the history's. The second ends in (&R) here while switching
        // back to the history writes (&A), so a test can tell a caption that was set from one left
        // alone.
        mnuChangeListBoxCaption = "保存リストを表示(&G)";
        mnuAddToListCaption = "保存リストへ追加(&R)";
        // The newest copy goes to the top, so copying in reverse puts a in row 0, b in row 1 and c
        // in row 2; the tests select by these rows.
        for (const char* t : {"c", "b", "a"})
            OtherProgramCopies(t); // history: a, b, c
        // What starting up and filling the history recorded is dropped, so that tests see only the
        // writes of their own commands.
        Files.Written.clear();
        Board.Writes = 0;
    }

    // Adds to the selection and clears nothing, so a second call in one test keeps the rows of the
    // first. The order of the rows given does not matter: a join follows the list.
    void Select(TMemListBox& box, std::initializer_list<int> rows) {
        for (int r : rows)
            box.SetSelected(r, true);
    }

    // A saved entry lives twice, as a node of ReserveList and as a row of ReserveBox. Both are
    // filled in the same order, since the tests expect commands to keep the two in step.
    void AddSaved(std::initializer_list<const char*> texts) {
        for (const char* t : texts) {
            ReserveList->Add(std::make_unique<TClipNode>(t));
            ReserveBox.Add(t);
        }
    }

    // What a command without effect must leave untouched. The count of writes is included because
    // writing the same text again would not show in the clipboard text. The form's own visibility
    // is not part of it and needs its own check.
    struct Snapshot {
        std::vector<AnsiText> history, saved;
        bool clipVisible, reserveVisible, memoVisible;
        AnsiText clipboard, memo;
        int writes;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        // The values must follow the order of the members: the three flags share a type, as do the
        // two texts, so a swap would compile and only mislead.
        return {ClipBox.Items(), ReserveBox.Items(), ClipBox.Visible(), ReserveBox.Visible(),
                Memo.Visible(),  Board.Text,         Memo.Text().Ansi,  Board.Writes};
    }

    // Reads the linked nodes instead of the box's rows, newest first, so a test can check the
    // stored list apart from what is displayed.
    std::vector<AnsiText> HistoryEntries() {
        std::vector<AnsiText> out;
        for (TBNode* p = ClipList->Head; p; p = p->Next)
            out.push_back(NodeAt<TClipNode>(p)->Entry.Ansi);
        return out;
    }

    Hwnd Editor = FakeHwnd(40);
};

TEST_F(CommandTest, NumbersWithoutAnActionChangeNothing) {
    // With rows selected, a number wrongly taken for a copy command would change the clipboard and
    // be noticed.
    Select(ClipBox, {0, 1});
    Snapshot before = Take();
    // The list window's commands run from 1 to 37 and the hotkeys from 1001 to 1006, so 0, 38 and
    // 1000 lie just outside. 1001 is a real number, but of a hotkey, which DoCommand does not run.
    for (int n : {0, 38, -1, 1000, 1001}) {
        DoCommand(n);
        EXPECT_EQ(Take(), before) << n;
    }
    EXPECT_TRUE(Windows.ForegroundCalls.empty());
}

TEST_F(CommandTest, CopyStaysAndCopyWithReturnActivatesTheWindowBelow) {
    Select(ClipBox, {0, 2});
    // Commands 1, 4 and 5 take their divider from this option: rows 0 and 2 become a, a line
    // break, c.
    Options.DivChr = DivReturn;
    DoCommand(1);
    EXPECT_EQ(Board.Text, "a\r\nc");
    EXPECT_TRUE(Windows.ForegroundCalls.empty()) << "command 1 leaves the list window in front";
    EXPECT_EQ(HistoryEntries(), (std::vector<AnsiText>{"a", "b", "c"}))
        << "our own copy is not recorded";

    // Emptied so that the next check can pass only if command 4 writes the text again.
    Board.Text.clear();
    DoCommand(4);
    EXPECT_EQ(Board.Text, "a\r\nc");
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor});

    DoCommand(5);
    EXPECT_EQ(Board.Text, "c\r\na");
}

TEST_F(CommandTest, FormatCommandsUseTheirOwnDividerAndOrder) {
    Select(ClipBox, {0, 1, 2});
    struct Case {
        int command;
        AnsiText expected;
    };
    // 19 to 22 join with line breaks, with tabs, with tabs and a closing line break, and with
    // nothing; 23 to 26 do the same from the last row to the first. The divider option is not set
    // here, as these commands bring their own.
    const Case cases[] = {
        {19, "a\r\nb\r\nc"}, {20, "a\tb\tc"}, {21, "a\tb\tc\r\n"}, {22, "abc"},
        {23, "c\r\nb\r\na"}, {24, "c\tb\ta"}, {25, "c\tb\ta\r\n"}, {26, "cba"},
    };
    for (const Case& c : cases) {
        // Cleared in each round, so the comparison below means exactly one activation for this
        // command.
        Windows.ForegroundCalls.clear();
        DoCommand(c.command);
        EXPECT_EQ(Board.Text, c.expected) << c.command;
        EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor}) << c.command;
    }
    // Eight copies of our own were written and none became an entry.
    EXPECT_EQ(HistoryEntries().size(), 3u);
}

TEST_F(CommandTest, ViewCommandsShowTheJoinInTheMemoWithoutMovingTheFocus) {
    Select(ClipBox, {0, 2});
    // The focus is placed first; otherwise the check that it stays would say nothing about the
    // command.
    ClipBox.SetFocus();
    DoCommand(28);
    EXPECT_TRUE(Memo.Visible());
    EXPECT_FALSE(ClipBox.Visible());
    EXPECT_EQ(Memo.Text(), "a\tc");
    EXPECT_TRUE(ClipBox.Focused()) << "unlike 13, the focus stays";
    EXPECT_EQ(Board.Writes, 0) << "viewing puts nothing on the clipboard";

    DoCommand(31); // from the memo view the saved list is the working pair: nothing selected
    EXPECT_EQ(Memo.Text(), "");
    EXPECT_TRUE(Memo.Visible());
}

TEST_F(CommandTest, ThirteenTwiceReturnsToTheListShownBeforeWithTheFocus) {
    AddSaved({"x", "y"});
    // The saved list is shown before the memo so that the way back must remember it; falling back
    // to the history would fail below.
    DoCommand(14);
    Select(ReserveBox, {1});
    DoCommand(13);
    EXPECT_TRUE(Memo.Visible());
    EXPECT_FALSE(ReserveBox.Visible());
    EXPECT_EQ(Memo.Text(), "y");
    EXPECT_TRUE(Memo.Focused());

    DoCommand(13);
    EXPECT_FALSE(Memo.Visible());
    EXPECT_EQ(Memo.Text(), "");
    EXPECT_TRUE(ReserveBox.Visible());
    EXPECT_FALSE(ClipBox.Visible());
    EXPECT_TRUE(ReserveBox.Focused());
}

// Called up while another program has the keyboard, the window comes to the front with the
// keyboard in the view it shows, whichever way the user called it.
TEST_F(CommandTest, EveryWayOfShowingTheWindowGivesTheShownViewTheKeyboard) {
    AddSaved({"x"});
    struct Way {
        const char* Name;
        std::function<void()> Show;
    };
    // A hotkey, the tray icon and the tray menu enter the program at different points, and all
    // must end with the same window state. Each is tried with each of the three views.
    const Way ways[] = {
        {"hotkey 1001", [&] { DoHotkeyCommand(1001); }},
        {"tray double-click", [&] { MainForm->TrayNotify(0x203); }},
        {"tray menu item", [&] { MainForm->MenuClick("mnuVIew"); }},
    };
    struct View {
        const char* Name;
        std::vector<std::int32_t> Commands;
        TControl* Shown;
    };
    // The commands lead from the history to the view, which is why every round begins with command
    // 15.
    const View views[] = {
        {"history", {}, &ClipBox},
        {"saved list", {14}, &ReserveBox},
        {"memo", {13}, &Memo},
    };
    for (const View& view : views) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(view.Name) + " by " + way.Name);
            DoCommand(15);
            for (std::int32_t n : view.Commands)
                DoCommand(n);
            ASSERT_TRUE(view.Shown->Visible());
            // The state is set directly on the fakes: the form is hidden and Editor has both the
            // keyboard and the foreground, so nothing checked below can be left over from before.
            FormWnd.SetVisible(false);
            Focus.Focused = Editor;
            Windows.Foreground = Editor;

            way.Show();
            EXPECT_TRUE(FormWnd.Visible());
            EXPECT_EQ(Windows.Foreground, FormWnd.Handle());
            EXPECT_TRUE(view.Shown->Focused());
        }
    }
}

TEST_F(CommandTest, ElevenAndTwelveAreTheOneWayHalvesOfThirteen) {
    Select(ClipBox, {1});
    DoCommand(12); // not in the memo view: nothing to leave
    EXPECT_FALSE(Memo.Visible());
    DoCommand(11);
    EXPECT_TRUE(Memo.Visible());
    EXPECT_EQ(Memo.Text(), "b");
    DoCommand(11); // already there: stays
    EXPECT_TRUE(Memo.Visible());
    DoCommand(12);
    EXPECT_FALSE(Memo.Visible());
    EXPECT_TRUE(ClipBox.Visible());
    EXPECT_TRUE(ClipBox.Focused());
}

TEST_F(CommandTest, SwitchingListsSetsTheMenuCaptions) {
    DoCommand(16);
    EXPECT_TRUE(ReserveBox.Visible());
    EXPECT_FALSE(ClipBox.Visible());
    EXPECT_TRUE(ReserveBox.Focused());
    EXPECT_EQ(mnuChangeListBoxCaption, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞリストを表示(&G)");
    EXPECT_EQ(mnuAddToListCaption, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を挿入(&I)");
    DoCommand(16);
    EXPECT_TRUE(ClipBox.Visible());
    EXPECT_TRUE(ClipBox.Focused());
    EXPECT_EQ(mnuChangeListBoxCaption, "保存リストを表示(&G)");
    EXPECT_EQ(mnuAddToListCaption, "保存リストへ追加(&A)");

    // From the memo view the memo goes first, so exactly one view shows afterwards.
    struct FromMemo {
        int command;
        bool historyShown;
    };
    // 16 switches to the other list. Each round makes the saved list the last one shown before
    // entering the memo, so 16 has to end at the history, as 15 does, while 14 returns to the
    // saved list.
    for (FromMemo c : {FromMemo{15, true}, FromMemo{14, false}, FromMemo{16, true}}) {
        DoCommand(14); // the saved list was the last one shown
        DoCommand(13);
        ASSERT_TRUE(Memo.Visible());
        DoCommand(c.command);
        EXPECT_FALSE(Memo.Visible()) << c.command;
        EXPECT_EQ(Memo.Text(), "") << c.command;
        EXPECT_EQ(ClipBox.Visible(), c.historyShown) << c.command;
        EXPECT_EQ(ReserveBox.Visible(), !c.historyShown) << c.command;
        EXPECT_EQ(mnuAddToListCaption,
                  c.historyShown ? "保存リストへ追加(&A)" : "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を挿入(&I)")
            << c.command;
    }
}

TEST_F(CommandTest, DeleteInTheMemoViewDeletesNothing) {
    AddSaved({"x", "y"});
    Select(ClipBox, {0});
    // Both lists have a selected row, so a delete reaching either of them from the memo view would
    // show.
    ReserveBox.SetSelected(1, true);
    DoCommand(13);
    ASSERT_TRUE(Memo.Visible());
    DoCommand(6);
    EXPECT_EQ(ClipBox.Items(), (std::vector<AnsiText>{"a", "b", "c"}));
    EXPECT_EQ(ReserveBox.Items(), (std::vector<AnsiText>{"x", "y"}));
    EXPECT_EQ(ReserveList->Count, 2);
}

TEST_F(CommandTest, CopyingNothingLeavesTheClipboardAndTheNextCopyIsRecorded) {
    // Set directly on the board, without telling the program of a copy, so the history does not
    // change.
    Board.Text = "a picture's stand-in";
    Board.HasText = true;
    // These take the different ways of copying: with and without return, with the option's divider
    // and with fixed ones. 21 and 25 close with a line break, yet even that must not be written
    // when nothing is selected.
    for (int command : {1, 2, 4, 19, 22, 25}) {
        DoCommand(command); // nothing selected
        EXPECT_EQ(Board.Writes, 0) << command;
        EXPECT_EQ(Board.Text, "a picture's stand-in") << command;
    }
    // The program marks its own write so that the resulting notice is not recorded. A mark set
    // without a write would stay and swallow this copy.
    OtherProgramCopies("next");
    EXPECT_EQ(HistoryEntries().front(), "next") << "no skip was left pending";
}

// The rows and the nodes are checked separately, since erasing only one of them would leave the
// box and its list apart.
TEST_F(CommandTest, EraseAllEmptiesOnlyTheShownList) {
    AddSaved({"x", "y"});
    DoCommand(14);
    DoCommand(7);
    EXPECT_EQ(ReserveBox.Count(), 0);
    EXPECT_EQ(ReserveList->Count, 0);
    EXPECT_EQ(ClipBox.Items(), (std::vector<AnsiText>{"a", "b", "c"}));
    EXPECT_EQ(ClipList->Count, 3);

    DoCommand(13); // memo view: no current list box, nothing is erased
    DoCommand(7);
    EXPECT_EQ(ClipList->Count, 3);
}

TEST_F(CommandTest, SeventeenAndEighteenFillTheSavedList) {
    DoCommand(17); // history shown, nothing selected: nothing added
    EXPECT_EQ(ReserveList->Count, 0);
    // Given as 2 and 0, but the entries arrive in list order: a, then c.
    Select(ClipBox, {2, 0});
    DoCommand(17);
    EXPECT_EQ(ReserveBox.Items(), (std::vector<AnsiText>{"a", "c"}));

    Board.Text = "clip";
    DoCommand(18); // whatever is shown: the clipboard text before the saved list's caret
    EXPECT_EQ(ReserveBox.Items(), (std::vector<AnsiText>{"clip", "a", "c"}));
    EXPECT_EQ(ReserveList->Count, 3);
    EXPECT_EQ(ClipList->Count, 3);
}

TEST_F(CommandTest, CaseCommandsChangeTheClipboardWithoutAHistoryEntry) {
    OtherProgramCopies("abc");
    // With this option the title follows the clipboard text, including one the program wrote
    // itself.
    Options.ViewInTitle = true;
    DoCommand(35);
    EXPECT_EQ(Board.Text, "ABC");
    EXPECT_EQ(FormWnd.Caption, "ABC");
    EXPECT_TRUE(FormWnd.CaptionIsAnsi);
    // The other program's abc is recorded; the ABC made from it is not.
    EXPECT_EQ(HistoryEntries(), (std::vector<AnsiText>{"abc", "a", "b", "c"}));
    DoCommand(36);
    EXPECT_EQ(Board.Text, "abc");
    EXPECT_EQ(HistoryEntries().size(), 4u);

    OtherProgramCopies("next"); // the skip flag was used up by our own write
    EXPECT_EQ(HistoryEntries().front(), "next");
}

TEST_F(CommandTest, AFailedCaseChangeDoesNotSwallowTheNextCopy) {
    // While another program holds the clipboard the write fails and no notice follows, so no skip
    // may remain for the next copy to use up.
    Board.HeldByOther = true;
    DoCommand(35);
    Board.HeldByOther = false;
    OtherProgramCopies("after");
    EXPECT_EQ(HistoryEntries().front(), "after");
}

TEST_F(CommandTest, SaveWritesEverythingInOrderAndFreesNothing) {
    AddSaved({"keep"});
    FormWnd.SetLeft(300);
    Options.MaxCount = 7;
    DoCommand(10);
    // Each entry ends in a zero byte. The length is given because the string would otherwise stop
    // at the first zero: three letters and three zeros make 6.
    EXPECT_EQ(Files.Files["Text.200"], std::string("a\0b\0c\0", 6));
    EXPECT_EQ(Files.Files["ResvText.200"], std::string("keep\0", 5));
    EXPECT_EQ(Files.Written, (std::vector<std::string>{"UsrHtKey.200", "UsrKey.200", "UsrCmd.200",
                                                       "Text.200", "ResvText.200"}));
    // An assertion that stops the test, because front and back of an empty vector are undefined.
    ASSERT_GE(Reg.Writes.size(), 8u);
    EXPECT_EQ(Reg.Writes.front().second, "left") << "Position is written first";
    EXPECT_EQ(Reg.Writes.back().second, "ViewInTitle");
    EXPECT_EQ(Reg.Keys[PositionKey]["left"].Data, test::FakeRegistry::Dword(300).Data);
    EXPECT_EQ(Reg.Keys[ClipOptionKey]["MaxCount"].Data, test::FakeRegistry::Dword(7).Data);
    // The objects are still there, so the program can go on running after a save.
    EXPECT_NE(ClipVw, nullptr);
    EXPECT_NE(ReserveList, nullptr);
}

TEST_F(CommandTest, ARefusedRegistryValueIsReportedAndTheFilesAreStillSaved) {
    // left is the first value written, so everything checked afterwards comes after the refusal:
    // one message, then the remaining key and all five files.
    Reg.Refused.insert("left");
    DoCommand(10);
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_EQ(App.Boxes[0].text, "「HKEY_CURRENT_USER\\Software\\Brellick\\MOBREY\\2.0\\Position」"
                                 "を保存できませんでした。'left' の設定に失敗しました");
    EXPECT_EQ(Files.Written, (std::vector<std::string>{"UsrHtKey.200", "UsrKey.200", "UsrCmd.200",
                                                       "Text.200", "ResvText.200"}));
    EXPECT_TRUE(Reg.Keys[ClipOptionKey].count("MaxCount"));
}

TEST_F(CommandTest, HideAndReturnToThePreviousWindow) {
    FormWnd.SetVisible(true);
    DoCommand(9);
    EXPECT_FALSE(FormWnd.Visible());

    DoCommand(3);
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor});
    EXPECT_TRUE(Windows.TopmostCalls.empty()) << "front display off: the z-order is not touched";

    Windows.ForegroundCalls.clear();
    // Now the window is kept in front. It must let Editor come forward and still be topmost at the
    // end.
    WndPos.ForeGround = 1;
    Windows.SetTopmost(FormWnd.Handle(), true);
    Windows.TopmostCalls.clear();
    DoCommand(3);
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor});
    EXPECT_TRUE(Windows.Topmost(FormWnd.Handle())) << "topmost again afterwards";
}

TEST_F(CommandTest, CommandNamesAreTheTable) {
    EXPECT_EQ(CommandName(1), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ");
    EXPECT_EQ(CommandName(5), "逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰし，前のｳｨﾝﾄﾞｳに戻る");
    EXPECT_EQ(CommandName(21), "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(万能TAB)");
    EXPECT_EQ(CommandName(1006), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に");
    EXPECT_EQ(CommandName(37), "検索");
    for (int n = 1; n <= 37; ++n)
        EXPECT_FALSE(CommandName(n).empty()) << n;
    // The numbers next to both ranges have no name. CommandName takes no kind, so it finds list
    // commands and hotkeys alike.
    for (int n : {0, 38, 1000, 1007})
        EXPECT_TRUE(CommandName(n).empty()) << n;
}

// The key files store command numbers, and the key page finds a command by its row: the
// table keeps both exactly as they always were.
TEST(CommandTable, KeepsTheStoredNumbersInTheOrderTheKeyPageListsThem) {
    // Rows are sorted by their kind, not by their number, so a hotkey entered as a list command
    // would end up in the wrong vector.
    std::vector<std::int32_t> list, hotkeys;
    for (const TCommand& c : CommandTable()) {
        SCOPED_TRACE(c.Number);
        EXPECT_NE(c.Name, nullptr);
        EXPECT_FALSE(Utf8Text(c.Name).empty());
        // A command that does nothing would be a row without a use.
        EXPECT_TRUE(c.Run || c.Return != TCommandReturn::Stay);
        (c.Kind == TCommandKind::Hotkey ? hotkeys : list).push_back(c.Number);
    }
    std::vector<std::int32_t> expectList, expectHotkeys;
    for (std::int32_t n = 1; n <= 37; ++n)
        expectList.push_back(n);
    for (std::int32_t n = 1001; n <= 1006; ++n)
        expectHotkeys.push_back(n);
    EXPECT_EQ(list, expectList);
    EXPECT_EQ(hotkeys, expectHotkeys);
}

// A menu item, a default key or a default hotkey with a number the table does not run for
// its kind would do nothing at all.
TEST(CommandTable, RunsEveryCommandTheMenusAndTheDefaultKeysName) {
    // Goes through a menu and its submenus. The lambda receives itself as an argument because it
    // cannot call itself by name while its type is still being deduced.
    auto walk = [](auto& self, const std::vector<TMenuItem>& items) -> void {
        for (const TMenuItem& item : items) {
            // An item with number 0 has no command to look up, but its subitems are still visited.
            if (item.Command != 0) {
                EXPECT_NE(FindCommand(CommandTable(), item.Command, TCommandKind::ListWindow),
                          nullptr)
                    << item.Name;
            }
            self(self, item.Items);
        }
    };
    for (const TPopupMenu& menu :
         {res::PopListBoxMenu(), res::PopLButtonMenu(), res::PopMemoMenu()})
        walk(walk, menu.Items);
    for (const TKeyRecord& r : DefaultKeyBindings())
        EXPECT_NE(FindCommand(CommandTable(), r.Command, TCommandKind::ListWindow), nullptr)
            << r.Command;
    // Looked up as hotkeys: a number that exists only for the list window would not be found.
    for (const TKeyRecord& r : DefaultHotkeys())
        EXPECT_NE(FindCommand(CommandTable(), r.Command, TCommandKind::Hotkey), nullptr)
            << r.Command;
}

TEST_F(CommandTest, AHotkeysNumberRunsNothingInTheListWindowNorTheOtherWayRound) {
    Select(ClipBox, {0, 1});
    FormWnd.SetVisible(true);
    Snapshot before = Take();
    // As hotkeys these hide the window and change the clipboard to upper case. Here neither may
    // happen, and visibility is checked apart because the snapshot lacks it.
    for (int n : {1002, 1005}) {
        DoCommand(n);
        EXPECT_EQ(Take(), before) << n;
        EXPECT_TRUE(FormWnd.Visible()) << n;
    }
    // The list window's numbers for the same two actions, sent the other way.
    for (int n : {9, 35}) {
        DoHotkeyCommand(n);
        EXPECT_EQ(Take(), before) << n;
        EXPECT_TRUE(FormWnd.Visible()) << n;
    }
    DoHotkeyCommand(1002);
    EXPECT_FALSE(FormWnd.Visible()) << "as a hotkey it hides the window";
}

} // namespace
} // namespace mob
