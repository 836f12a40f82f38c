// The list window as a user drives it: keys in the lists and the memo, typed characters,
// the context menu, the menu items, the double-click and the tray icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "support/program.h"

namespace mob {
namespace {

constexpr std::uint16_t VkSpace = 0x20, VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27,
                        VkDown = 0x28, VkDelete = 0x2E, VkF1 = 0x70, VkF10 = 0x79;

// Starts the program with five entries in the history, its window visible and no keys bound. The
// tests call the form's handlers or send it window messages, then read the boxes, the list, the
// fake clipboard and the recorded popups.
class ListWindowTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        // The editor lies directly below the form in the window order. It is the window that gets
        // the focus back after a copy from the menu.
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        ASSERT_NE(KeyList, nullptr);
        // Without the default bindings a key does nothing but what the test itself binds, so the
        // list's own handling can be seen.
        KeyList->Clear();
        LastList = 0;
        // These captions change with the shown list while the program runs. They are set here so
        // that each test begins with the wording for the history.
        mnuChangeListBoxCaption = "保存リストを表示(&G)";
        mnuAddToListCaption = "保存リストへ追加(&R)";
        // The newest copy stands first, so copying from "e" to "a" puts "a" in row 0 and "e" in
        // row 4. The row numbers in the tests rest on this order.
        for (const char* t : {"e", "d", "c", "b", "a"}) OtherProgramCopies(t);
        // The count starts from 0 again, so a test sees just the writes it caused.
        Board.Writes = 0;
        FormWnd.SetVisible(true);
    }

    // A key as the control reports it; the key afterwards (0 when consumed).
    std::uint16_t KeyDown(std::uint16_t key, std::uint8_t shift = 0, TControl* sender = nullptr) {
        // The handler takes the key by reference and sets it to 0 to keep it from the control.
        // Returning the local copy shows whether that happened.
        MainForm->ClipListBoxKeyDown(sender ? *sender : ClipBox, key, shift);
        return key;
    }
    char KeyPress(char c, TControl* sender = nullptr) {
        // The character is passed by reference as well, and 0 means that the box does not receive
        // it.
        MainForm->ClipListBoxKeyPress(sender ? *sender : ClipBox, c);
        return c;
    }
    std::vector<int> SelectedRows(const TMemListBox& box) {
        std::vector<int> rows;
        for (int i = 0; i < box.Count(); ++i)
            if (box.Selected(i)) rows.push_back(i);
        return rows;
    }
    std::vector<AnsiText> HistoryEntries() {
        std::vector<AnsiText> out;
        // Walks the list itself, not the box, so a test can tell what is recorded from what is
        // shown.
        for (TBNode* p = ClipList->Head; p; p = p->Next)
            out.push_back(NodeAt<TClipNode>(p)->Entry.Ansi);
        return out;
    }
    // The list menu as it was last shown.
    const TMenuItem& Shown(const char* name) {
        // The function returns a reference, so it needs an object that outlives the call when
        // there was no popup or the name is not in it. The item is then a default one, not an
        // error.
        static TMenuItem none;
        if (App.Popups.empty()) return none;
        const TMenuItem* item = App.Popups.back().Menu.Find(name);
        return item ? *item : none;
    }

    Hwnd Editor = test::FakeHwnd(40);
};

TEST_F(ListWindowTest, CtrlArrowsWalkTheCaretAndSpacePicksScatteredEntries) {
    ClipBox.SetItemIndex(0);
    ClipBox.SetSelected(0, true);
    // The caret goes 0, 1, 2, Space picks row 2, Ctrl+Up returns to row 1 and Space picks that
    // too. Row 0 stays selected throughout: Space adds to the selection and does not replace it.
    EXPECT_EQ(KeyDown(VkDown, ssCtrl), 0);
    EXPECT_EQ(SelectedRows(ClipBox), std::vector<int>{0}) << "Ctrl+Down alone selects nothing";
    EXPECT_EQ(KeyDown(VkDown, ssCtrl), 0);
    EXPECT_EQ(KeyDown(VkSpace), 0);
    EXPECT_EQ(KeyDown(VkUp, ssCtrl), 0);
    EXPECT_EQ(KeyDown(VkSpace), 0);
    EXPECT_EQ(SelectedRows(ClipBox), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ClipBox.ItemIndex(), 1);
}

TEST_F(ListWindowTest, CtrlArrowsAreConsumedAtBothEndsAndOnAnEmptyList) {
    ClipBox.SetItemIndex(0);
    EXPECT_EQ(KeyDown(VkUp, ssCtrl), 0);
    EXPECT_EQ(ClipBox.ItemIndex(), 0);
    ClipBox.SetItemIndex(4);
    // Shift together with Ctrl is consumed too and extends no selection, which would have made
    // SelCount greater than 0.
    EXPECT_EQ(KeyDown(VkDown, ssCtrl | ssShift), 0);
    EXPECT_EQ(ClipBox.ItemIndex(), 4);
    EXPECT_EQ(ClipBox.SelCount(), 0);

    DoCommand(14); // the empty saved list: no caret
    // With no rows the caret is -1. Moving or selecting from there has to be skipped, since -1
    // passed on as a row would address the whole list.
    ASSERT_EQ(ReserveBox.ItemIndex(), -1);
    EXPECT_EQ(KeyDown(VkDown, ssCtrl, &ReserveBox), 0);
    EXPECT_EQ(KeyDown(VkSpace, 0, &ReserveBox), 0);
    EXPECT_EQ(ReserveBox.SelCount(), 0);
    EXPECT_EQ(ClipBox.SelCount(), 0) << "the hidden list is not touched";
}

TEST_F(ListWindowTest, ArrowsLeftAndRightDoNothingPlainUpAndDownReachTheBox) {
    ClipBox.SetItemIndex(2);
    EXPECT_EQ(KeyDown(VkLeft), 0);
    EXPECT_EQ(KeyDown(VkRight, ssShift), 0);
    // The key coming back unchanged means that the handler left it to the box, which moves its own
    // caret. The fake box does not do so, hence the unchanged index below.
    EXPECT_EQ(KeyDown(VkUp), VkUp);
    EXPECT_EQ(KeyDown(VkDown, ssShift), VkDown);
    EXPECT_EQ(KeyDown('A'), 'A');
    EXPECT_EQ(ClipBox.ItemIndex(), 2);
    EXPECT_EQ(ClipBox.SelCount(), 0);
}

TEST_F(ListWindowTest, ABoundKeyRunsItsCommandOnceAndItsCharacterNeverReachesTheBox) {
    KeyList->SetKey(6, 'D', 0);        // D deletes
    KeyList->SetKey(16, VkDelete, ssShift);
    ClipBox.SetItemIndex(1);
    ClipBox.SetSelected(1, true);
    // Row 1, "b", is gone. The key itself stays 'D', so the control goes on to produce the
    // character, and KeyPress has to stop it separately.
    EXPECT_EQ(KeyDown('D'), 'D') << "a binding leaves the key to the control";
    EXPECT_EQ(ClipBox.Items(), (std::vector<AnsiText>{"a", "c", "d", "e"}));
    EXPECT_EQ(KeyPress('d'), 0) << "the typed letter must not jump the list";
    EXPECT_EQ(ClipBox.Items().size(), 4u) << "once only";

    EXPECT_EQ(KeyDown(VkDelete), VkDelete) << "Delete without Shift is not bound";
    EXPECT_EQ(ClipBox.Count(), 4);
    // Command 16 is bound to Shift+Delete, and it brings up the saved list. The modifiers are part
    // of the binding, so the plain Delete above did not run it.
    KeyDown(VkDelete, ssShift);
    EXPECT_TRUE(ReserveBox.Visible());
}

TEST_F(ListWindowTest, TypedCharactersAreConsumedWhenBoundOrWithModifiersElsePassAsTyped) {
    // Command 9 hides the window. The visible window at the end therefore shows that typed
    // characters are checked against the bindings without running them.
    KeyList->SetKey(9, 'H', 0);
    struct Case {
        char typed;
        std::uint8_t held;
        bool readable;
        char expected;
    };
    const Case cases[] = {
        {'h', 0, true, 0},       // bound as its capital
        {'H', 0, true, 0},
        {'x', 0, true, 'x'},     // unbound: as typed, not upper-cased
        {'x', ssShift, true, 0}, // a modifier is down
        {'x', ssCtrl, true, 0},
        {'x', ssCtrl, false, 'x'}, // keyboard state unreadable: left alone
        {'1', 0, true, '1'},
    };
    for (const Case& c : cases) {
        // A character comes without its modifiers, so the handler has to ask for the keyboard
        // state. When that cannot be read, the character passes, since no modifier is known to be
        // down.
        App.Held = c.held;
        App.KeyboardReadable = c.readable;
        EXPECT_EQ(KeyPress(c.typed), c.expected) << c.typed << " held " << int(c.held);
    }
    EXPECT_TRUE(FormWnd.Visible()) << "typing runs no command";
}

TEST_F(ListWindowTest, TheCharacterOfAConsumedKeyIsSwallowedOnce) {
    ClipBox.SetItemIndex(0);
    // Consuming the key does not stop the character that belongs to it, so the handler remembers
    // to drop the next one. That memory must end after one character, or the 'q' would be lost as
    // well.
    EXPECT_EQ(KeyDown(VkSpace), 0);
    EXPECT_EQ(KeyPress(' '), 0) << "Space typed no blank into the type-ahead";
    EXPECT_EQ(KeyPress('q'), 'q') << "only the one character";
    // 'Q' is not bound and not consumed, so nothing is remembered and its character passes.
    KeyDown('Q');
    EXPECT_EQ(KeyPress('q'), 'q');
}

TEST_F(ListWindowTest, F1WithoutModifiersOpensTheHelpAndWithModifiersIsABindableKey) {
    KeyDown(VkF1);
    EXPECT_EQ(App.Calls.back(), "HelpContents");
    // Emptied so that a second call of the help would show. With Shift the key goes to its
    // binding, and the hidden window proves that command 9 ran.
    App.Calls.clear();
    KeyList->SetKey(9, VkF1, ssShift);
    KeyDown(VkF1, ssShift);
    EXPECT_TRUE(App.Calls.empty());
    EXPECT_FALSE(FormWnd.Visible()) << "Shift+F1 ran its binding";
}

TEST_F(ListWindowTest, InTheMemoViewBindingsWorkAndTheListKeysLeaveTheListsAlone) {
    KeyList->SetKey(13, VkF10, 0);
    ClipBox.SetSelected(0, true);
    // Command 13 works as a switch: the first F10 opens the memo view and the second returns to
    // the list.
    KeyDown(VkF10, 0, &Memo);
    ASSERT_TRUE(Memo.Visible());
    // The same key is consumed when a list sends it. The handler has to look at the sender, or the
    // memo could not be edited with Left and Space.
    EXPECT_EQ(KeyDown(VkLeft, 0, &Memo), VkLeft) << "the memo's caret moves";
    EXPECT_EQ(KeyDown(VkSpace, 0, &Memo), VkSpace);
    EXPECT_EQ(ReserveBox.SelCount(), 0);
    KeyDown(VkF10, 0, &Memo);
    EXPECT_TRUE(ClipBox.Visible());
    EXPECT_FALSE(Memo.Visible());
}

TEST_F(ListWindowTest, TheContextMenuEnablesItemsByTheNumberOfSelectedEntries) {
    struct Case {
        std::vector<int> rows;
        bool formats, view, del;
    };
    // Viewing and deleting need at least one entry. Choosing a format is about what goes between
    // entries, so it needs two.
    const Case cases[] = {
        {{}, false, false, false},
        {{3}, false, true, true},
        {{0, 4}, true, true, true},
    };
    for (const Case& c : cases) {
        // The selection of the previous case is taken back first, so the number of selected rows
        // is exactly that of this case.
        for (int i = 0; i < ClipBox.Count(); ++i) ClipBox.SetSelected(i, false);
        for (int r : c.rows) ClipBox.SetSelected(r, true);
        // The position is packed into one value, x in the low 16 bits and y in the high 16, which
        // gives the 100 and 200 checked below.
        Send(msg::ContextMenu, 0, (200 << 16) | 100);
        ASSERT_FALSE(App.Popups.empty());
        EXPECT_EQ(App.Popups.back().Menu.Name, "popListBox");
        SCOPED_TRACE(c.rows.size());
        EXPECT_EQ(Shown("mnuSelectSend").Enabled, c.formats);
        EXPECT_EQ(Shown("mnuSelectAllView").Enabled, c.formats);
        EXPECT_EQ(Shown("mnuAllView").Enabled, c.view);
        EXPECT_EQ(Shown("mnuDelete").Enabled, c.del);
        EXPECT_TRUE(Shown("mnuSendToClip").Enabled);
        EXPECT_TRUE(Shown("mnuExit2").Enabled);
    }
    EXPECT_EQ(App.Popups.back().X, 100);
    EXPECT_EQ(App.Popups.back().Y, 200);
    EXPECT_FALSE(App.Popups.back().FromTray);
}

TEST_F(ListWindowTest, TheContextMenuOpensAtTheClientCornerFromTheKeyboardAndOffThePrimary) {
    FormWnd.SetLeft(300);
    FormWnd.SetTop(400);
    // Windows sends -1 for both coordinates when the menu is called from the keyboard. There is no
    // mouse position then, so the menu opens at the form's corner, moved in by the frame.
    Send(msg::ContextMenu, 0, static_cast<LParam>(0xFFFFFFFF));
    EXPECT_EQ(App.Popups.back().X, 300 + TMemForm::FrameWidth);
    EXPECT_EQ(App.Popups.back().Y, 400 + TMemForm::FrameHeight);
    // A monitor left of and above the primary one gives negative positions.
    Send(msg::ContextMenu, 0, static_cast<LParam>((0xFF38u << 16) | 0xFFF6u));
    // The halves are signed 16-bit numbers: 0xFFF6 is -10 and 0xFF38 is -200. Read as unsigned,
    // they would put the menu at 65526 and 65336, off the screen.
    EXPECT_EQ(App.Popups.back().X, -10);
    EXPECT_EQ(App.Popups.back().Y, -200);
}

TEST_F(ListWindowTest, TheListMenuCarriesItsItemsAndCaptionsThatFollowTheShownList) {
    Send(msg::ContextMenu, 0, 0);
    const TPopupMenu& menu = App.Popups.back().Menu;
    std::vector<std::string> captions;
    for (const TMenuItem& item : menu.Items) captions.push_back(item.Caption.Bytes());
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&C)", "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&F)",
                            "-", "検索(&S)", "-", "すべて表示(&V)", "形式を選んですべて表示(&T)",
                            "保存リストへ追加(&R)", "保存リストを表示(&G)", "削除(&D)", "-",
                            "画面を隠す(&H)", "プロパティを表示(&P)", "-", "ヘルプ(&H)",
                            "Mobreyについて(&A)", "-", "終了(&X)"}));
    const TMenuItem* rev = menu.Find("mnuRev");
    ASSERT_NE(rev, nullptr);
    ASSERT_EQ(rev->Items.size(), 4u);
    EXPECT_EQ(rev->Items[2].Caption, "万能タブで区切る(&B)");
    EXPECT_EQ(rev->Items[2].Command, 25);
    EXPECT_EQ(menu.Find("mnuSelectSend")->Items.size(), 5u);
    EXPECT_EQ(menu.Find("mnuViewNone")->Command, 30);

    // Showing the saved list turns two captions round: one item now leads back to the history, and
    // the other inserts the clipboard's text instead of adding entries to the saved list.
    DoCommand(16);
    Send(msg::ContextMenu, 0, 0);
    EXPECT_EQ(Shown("mnuChangeListBox").Caption, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞリストを表示(&G)");
    EXPECT_EQ(Shown("mnuAddToList").Caption, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を挿入(&I)");
}

TEST_F(ListWindowTest, ChoosingAMenuItemRunsItsCommandAndGreyedOnesRunNothing) {
    ClipBox.SetSelected(1, true);
    ClipBox.SetSelected(3, true);
    App.NextChoice = "mnuDCTab";
    Send(msg::ContextMenu, 0, 0);
    // Rows 1 and 3 hold "b" and "d", joined by a tab. The program's own write to the clipboard is
    // not recorded, so the history still has five entries.
    EXPECT_EQ(Board.Text, "b\td");
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor}) << "20 returns the focus";
    EXPECT_EQ(HistoryEntries().size(), 5u);

    for (int i = 0; i < ClipBox.Count(); ++i) ClipBox.SetSelected(i, false);
    App.NextChoice = "mnuDelete"; // greyed with nothing selected
    Send(msg::ContextMenu, 0, 0);
    EXPECT_EQ(ClipBox.Count(), 5);

    App.NextChoice = "K1";
    Send(msg::ContextMenu, 0, 0);
    EXPECT_FALSE(FormWnd.Visible());
}

TEST_F(ListWindowTest, TheMemoMenuCopiesExactlyTheMemoAndReturnsToTheList) {
    ClipBox.SetSelected(0, true);
    ClipBox.SetSelected(2, true);
    Options.ViewInTitle = true;
    Options.DivChr = 1;
    DoCommand(13);
    ASSERT_TRUE(Memo.Visible());
    App.NextChoice = "mnuCopyOK";
    Send(msg::ContextMenu, 0, 0);
    EXPECT_EQ(App.Popups.back().Menu.Name, "popMemo");
    // Rows 0 and 2 are "a" and "c", and DivChr 1 puts a line break between them. The memo's text
    // goes out unchanged.
    EXPECT_EQ(Board.Text, "a\r\nc");
    EXPECT_EQ(FormWnd.Caption, Board.Text);
    EXPECT_FALSE(Memo.Visible());
    EXPECT_TRUE(ClipBox.Visible());
    EXPECT_TRUE(ClipBox.Focused());
    EXPECT_EQ(Memo.Text(), "");
    EXPECT_EQ(HistoryEntries().size(), 5u) << "our own copy is no entry";
    // The program skips the change caused by its own write. This copy by another program shows
    // that the skip was used up and does not swallow a real one.
    OtherProgramCopies("next");
    EXPECT_EQ(HistoryEntries().front(), "next");
}

TEST_F(ListWindowTest, NothingToCopyLeavesTheClipboardAsAnotherProgramLeftIt) {
    Board.Text = "someone else's";
    MainForm->mnuSendToClipClick(); // a double-click with nothing selected
    DoCommand(13);        // an empty memo
    MainForm->mnuCopyOKClick();
    EXPECT_EQ(Board.Writes, 0);
    EXPECT_EQ(Board.Text, "someone else's");
    EXPECT_TRUE(ClipBox.Visible()) << "the memo was left all the same";
    // Nothing was written, so no change of the clipboard will follow. A skip set before checking
    // for an empty text would make the program miss this copy.
    OtherProgramCopies("recorded");
    EXPECT_EQ(HistoryEntries().front(), "recorded") << "no skip was left pending";
}

// The icon's mouse messages as the shell sends them for the user's clicks.
constexpr LParam IconLeftDown = 0x201, IconLeftUp = 0x202, IconDoubleClick = 0x203,
                 IconMove = 0x200, IconRightDown = 0x204, IconRightUp = 0x205;

TEST_F(ListWindowTest, AClickOnTheTrayIconOpensItsMenuWhereItWasOnceNoSecondClickCame) {
    App.DoubleClickMs = 430;
    App.Cursor = {1200, 780};
    Send(msg::TrayNotify, 1, IconLeftDown);
    Send(msg::TrayNotify, 1, IconLeftUp);
    EXPECT_TRUE(App.Popups.empty()) << "not before the double-click time";
    // The menu waits for the system's double-click time, because until then the click may turn out
    // to be the first half of a double-click.
    EXPECT_EQ(FormWnd.Timers, (std::vector<std::pair<UInt, UInt>>{{TrayClickTimerId, 430}}));

    App.Cursor = {40, 30}; // the hand moves on meanwhile
    Send(msg::Timer, TrayClickTimerId);
    ASSERT_EQ(App.Popups.size(), 1u);
    const auto& popup = App.Popups.back();
    EXPECT_EQ(popup.Menu.Name, "popLButton");
    EXPECT_TRUE(popup.FromTray);
    EXPECT_EQ(popup.X, 1200) << "at the click";
    EXPECT_EQ(popup.Y, 780);
    std::vector<std::string> captions;
    for (const TMenuItem& item : popup.Menu.Items) captions.push_back(item.Caption.Bytes());
    EXPECT_EQ(captions, (std::vector<std::string>{"リストを表示する(&V)", "ﾌﾟﾛﾊﾟﾃｨ(&P)",
                                                  "Mobreyについて(&A)", "-", "終了(&X)"}));
    EXPECT_TRUE(FormWnd.Timers.empty()) << "the timer fires once";
    // The timer is already gone, so the handler must check that a click is still waiting and not
    // rely on the timer's number alone.
    Send(msg::Timer, TrayClickTimerId);
    EXPECT_EQ(App.Popups.size(), 1u) << "a stray tick opens nothing";

    // The right button and passing over the icon do nothing at all.
    for (LParam m : {IconMove, IconRightDown, IconRightUp}) Send(msg::TrayNotify, 1, m);
    Send(msg::Timer, TrayClickTimerId);
    EXPECT_TRUE(FormWnd.Timers.empty());
    EXPECT_EQ(App.Popups.size(), 1u);

    // Its first item shows the window in front.
    FormWnd.SetVisible(false);
    // The name must match the item's spelling in the menu letter for letter.
    App.NextChoice = "mnuVIew";
    Send(msg::TrayNotify, 1, IconLeftDown);
    Send(msg::TrayNotify, 1, IconLeftUp);
    Send(msg::Timer, TrayClickTimerId);
    EXPECT_TRUE(FormWnd.Visible());
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{FormWnd.Handle()});

    // A form that is refused a timer still gets its menu: at the release.
    App.NextChoice.clear();
    FormWnd.TimersWork = false;
    Send(msg::TrayNotify, 1, IconLeftDown);
    // Two popups so far, from the two clicks above. The press alone adds none; without a timer the
    // release opens the third at once.
    EXPECT_EQ(App.Popups.size(), 2u);
    Send(msg::TrayNotify, 1, IconLeftUp);
    EXPECT_EQ(App.Popups.size(), 3u);
}

TEST_F(ListWindowTest, ADoubleClickOnTheTrayIconShowsTheWindowInFrontAndOpensNoMenu) {
    FormWnd.SetVisible(false);
    DoCommand(13); // hidden in the memo view
    // Windows sends the double-click message in place of the second press, and a release still
    // follows it. That last release must not count as a new click, or the menu would open over the
    // window just shown.
    for (LParam m : {IconLeftDown, IconLeftUp, IconDoubleClick, IconLeftUp})
        Send(msg::TrayNotify, 1, m);
    EXPECT_TRUE(FormWnd.Visible());
    EXPECT_TRUE(Memo.Visible()) << "shown in the view it had";
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{FormWnd.Handle()}) << "in front";
    EXPECT_TRUE(Memo.Focused()) << "with the keyboard in its view";
    EXPECT_TRUE(FormWnd.Timers.empty()) << "the first click's menu is called off";
    // A tick already on its way when the double-click came.
    Send(msg::Timer, TrayClickTimerId);
    EXPECT_TRUE(App.Popups.empty());

    // The next click is a click again.
    Send(msg::TrayNotify, 1, IconLeftDown);
    // Ignoring the release after a double-click holds for that one release. This click starts its
    // own wait and opens the menu when the timer ticks.
    Send(msg::TrayNotify, 1, IconLeftUp);
    Send(msg::Timer, TrayClickTimerId);
    EXPECT_EQ(App.Popups.size(), 1u);
}

TEST_F(ListWindowTest, ATrayClickStillWaitingAtTheExitOpensNoMenu) {
    Send(msg::TrayNotify, 1, IconLeftDown);
    Send(msg::TrayNotify, 1, IconLeftUp);
    bool canClose = true;
    // Closing has to call off the waiting click, or the tick would open a menu for a program that
    // is going away.
    MainForm->FormCloseQuery(canClose);
    Send(msg::Timer, TrayClickTimerId);
    EXPECT_TRUE(App.Popups.empty());
}

TEST_F(ListWindowTest, ExitFromEitherMenuClosesTheFormFromTheMessageLoop) {
    for (const char* item : {"mnuExit", "mnuExit2"}) {
        // Emptied for each item, so the single message found below was posted by that item.
        FormWnd.PostedMessages.clear();
        MainForm->MenuClick(item);
        ASSERT_EQ(FormWnd.PostedMessages.size(), 1u) << item;
        EXPECT_EQ(FormWnd.PostedMessages[0].message, msg::Close) << item;
        // The close is posted, so the shutdown starts after the menu's handler has returned and
        // does not take the form away beneath it.
        EXPECT_FALSE(MainForm->ShutDown()) << "not inside the menu's own handling";
    }
}

} // namespace
} // namespace mob
