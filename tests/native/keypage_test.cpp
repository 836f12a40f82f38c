// The property dialog's key assignment page over the whole program: what the user sees in
// its lists and check boxes, what reaches the live key lists, and what the system's hotkey
// table holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/hotkeyactions.h"
#include "dialogs/keypage.h"
#include "keys/hotkeys.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "keys/keyrecord.h"
#include "keys/usrcmd.h"
#include "support/memproperty.h"
#include "support/program.h"

namespace mob {
namespace {

using namespace std::string_literals;
using Lines = std::vector<Utf8Text>;
using Records = std::vector<TKeyRecord>;
using Stroke = std::pair<std::uint16_t, std::uint8_t>;
using Strokes = std::vector<Stroke>;
using Registration = test::FakeHotkeys::Registration;

// In a key record ssShift is 1, ssAlt 2 and ssCtrl 4, so this is 6. The hotkey registrations below
// use the system's own bits instead, Alt 1, Ctrl 2 and Shift 4, so the same pair appears there as
// 3.
constexpr std::uint8_t CtrlAlt = ssCtrl | ssAlt;
const Utf8Text InUse = "すでにそのキーは使われています";
const Utf8Text CannotRegister = "登録できません";

// Flattens a key list or a hotkey list into plain records, in list order, so a comparison checks
// the order of the nodes as well as their contents. The cast picks the node type; a node of
// neither type is left out.
Records RecordsOf(const TSmartList& list) {
    Records out;
    for (TBNode* p = list.Head; p; p = p->Next) {
        if (auto* key = dynamic_cast<TKeyNode*>(p))
            out.push_back({key->Key, key->KeyCode, key->Shift});
        else if (auto* hot = dynamic_cast<TBHotkey*>(p))
            out.push_back({hot->Key, hot->KeyCode, hot->Shift});
    }
    return out;
}

// Keeps list order, which is the order of the stroke lines on the page.
Strokes StrokesOf(const TUsrCmdNode& command) {
    Strokes out;
    for (TBNode* p = command.StrokeList.Head; p; p = p->Next)
        out.push_back({NodeAt<TKeyNode>(p)->KeyCode, NodeAt<TKeyNode>(p)->Shift});
    return out;
}

class KeyPageTest : public test::ProgramTest {
  protected:
    // The program must be started before the page is created, since the tests work on its live
    // lists. They have to begin empty because the tests compare whole lists. Show comes last:
    // checking the normal mode is what fills the command list.
    void SetUp() override {
        StartProgram();
        ASSERT_NE(KeyList, nullptr);
        ASSERT_NE(HotkeyList, nullptr);
        ASSERT_NE(UsrCmdList, nullptr);
        ASSERT_EQ(KeyList->Count + HotkeyList->Count + UsrCmdList->Count, 0);
        Page.FormCreate();
        Show();
    }

    // The dialog's show checks the normal mode.
    void Show() { Dlg.Check("rbtNormal").SetChecked(true); }

    // The key as the key list and the check boxes show it, "なし" for none.
    Utf8Text Shown() const {
        // Rebuilds the combination from the controls alone, not from the live lists, so a test can
        // tell what is displayed from what is stored. With row 33 chosen and the Ctrl box ticked
        // the result is "Ctrl+A".
        std::uint8_t shift = 0;
        if (Dlg.Check("chkCtrl").Checked()) shift |= ssCtrl;
        if (Dlg.Check("chkAlt").Checked()) shift |= ssAlt;
        if (Dlg.Check("chkShift").Checked()) shift |= ssShift;
        const int row = Dlg.List("lstKeys").ItemIndex();
        // No selection at all (-1) gets its own text, so it cannot pass for row 0, which is the
        // real entry "なし".
        return row < 0 ? "(no row)" : KeyText(KeyCodeFromIndex(row), shift);
    }
    // Acts as the user's choice, so the page applies the key at once together with the boxes as
    // they stand. Set the boxes first when the combination needs modifiers that are not shown yet.
    void ChooseKey(std::uint16_t code) { Dlg.List("lstKeys").Choose(KeyIndexFromCode(code)); }
    // Sets the boxes as the user would see them before choosing a key, applying nothing.
    void SetBoxes(std::uint8_t shift) {
        // While this flag is off, the page takes box changes as display only. Otherwise each
        // SetChecked would be an edit of its own, trying half-finished combinations on the
        // selected command. It must be on again at the end, or the ChooseKey that follows would
        // not be applied.
        Page.KeyEditEnabled = false;
        Dlg.Check("chkCtrl").SetChecked(shift & ssCtrl);
        Dlg.Check("chkAlt").SetChecked(shift & ssAlt);
        Dlg.Check("chkShift").SetChecked(shift & ssShift);
        Page.KeyEditEnabled = true;
    }
    // Nothing here clears the boxes, so this counts from the start of the test: a second refusal
    // is expected as 2, not 1.
    std::size_t Messages() const { return App.Boxes.size(); }
    // Fits just the first refusal of a test, as it demands exactly one message. A failed ASSERT
    // leaves this helper but not the test that called it.
    void ExpectInUseMessage() {
        ASSERT_EQ(App.Boxes.size(), 1u);
        EXPECT_EQ(App.Boxes[0].owner, Dlg.Form.Handle());
        EXPECT_EQ(App.Boxes[0].text, InUse);
        EXPECT_EQ(App.Boxes[0].caption, CannotRegister);
    }
    // The window the hotkeys are registered on, and so the one their messages go to.
    Hwnd Hidden() const { return HotkeyList->HotkeyWnd()->Handle; }

    // Each user command as its key and strokes.
    std::vector<std::pair<Stroke, Strokes>> Commands() {
        std::vector<std::pair<Stroke, Strokes>> out;
        for (TBNode* p = UsrCmdList->Head; p; p = p->Next) {
            auto* c = NodeAt<TUsrCmdNode>(p);
            out.push_back({{c->KeyCode, c->Shift}, StrokesOf(*c)});
        }
        return out;
    }

    // Relies on SetKey appending: the new command is taken from the tail, and its strokes go in
    // one after another in the order given. The command number is 0 because a user command is
    // identified by its place in the list. The reference is good as long as the node stays in the
    // list.
    TUsrCmdNode& AddCommand(std::uint16_t code, std::uint8_t shift, const Strokes& strokes = {}) {
        UsrCmdList->SetKey(0, code, shift);
        auto& command = *NodeAt<TUsrCmdNode>(UsrCmdList->Tail);
        for (const auto& [c, s] : strokes)
            command.StrokeList.SetKey(0, c, s);
        return command;
    }

    // Must stay above Page, which is constructed with it: members are built in the order of
    // declaration and destroyed in reverse.
    test::MemPropertyDialog Dlg;
    TKeyPage Page{Dlg, CommandTable(), Prog};
};

// ---- the first show and the normal commands

TEST_F(KeyPageTest, TheFirstShowListsTheNormalCommandsBesideTheKeyTable) {
    ASSERT_EQ(Dlg.List("lstKeys").Count(), 117);
    EXPECT_EQ(Dlg.List("lstKeys").Item(0), "なし");
    EXPECT_EQ(Dlg.List("lstKeys").Item(33), "A");
    EXPECT_EQ(Dlg.List("lstKeys").Item(116), "全角");
    ASSERT_EQ(Dlg.List("lstCommands").Count(), 37);
    // Row i stands for command i + 1, so in the normal mode the tests below choose row 0 for
    // command 1 and row 3 for command 4.
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ(Dlg.List("lstCommands").Item(i), CommandName(i + 1));
    EXPECT_EQ(Dlg.List("lstCommands").Item(0), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ");
    // Filling the list selects nothing, so a key chosen now would have no command to go to.
    EXPECT_EQ(Dlg.List("lstCommands").ItemIndex(), -1);
    EXPECT_FALSE(Dlg.List("lstStroke").Visible());
    EXPECT_EQ(Dlg.List("lstCommands").Width(), 297);
}

TEST_F(KeyPageTest, ClickingACommandShowsItsFirstBindingOrNone) {
    // Command 1 gets two keys, and the one added first, Ctrl+C, is the one to be shown. Command 3
    // holds Ctrl+Shift+C as a trap for boxes that are applied while they are still being set.
    KeyList->SetKey(2, 'X', ssShift);
    KeyList->SetKey(1, 'C', ssCtrl);
    KeyList->SetKey(1, 'D', 0);
    KeyList->SetKey(3, 'C', ssCtrl | ssShift);
    Dlg.List("lstCommands").Choose(1);
    EXPECT_EQ(Shown(), "Shift+X");
    // On the way from Shift+X to Ctrl+C the boxes pass Ctrl+Shift+C, command 3's key.
    Dlg.List("lstCommands").Choose(0);
    EXPECT_EQ(Shown(), "Ctrl+C");
    // Command 4 has no binding, so the key list goes to row 0, not to no row.
    Dlg.List("lstCommands").Choose(3);
    EXPECT_EQ(Shown(), "なし") << "all three boxes clear";
    EXPECT_EQ(Dlg.List("lstKeys").ItemIndex(), 0);
    // The 5 is ssCtrl | ssShift, 4 + 1.
    EXPECT_EQ(RecordsOf(*KeyList),
              (Records{{2, 'X', ssShift}, {1, 'C', ssCtrl}, {1, 'D', 0}, {3, 'C', 5}}))
        << "showing changes nothing, although the boxes were set from code";
    EXPECT_EQ(Messages(), 0u);
}

TEST_F(KeyPageTest, AKeyOfAnotherCommandIsRefusedAndTheEntryShowsItsOwnKeyAgain) {
    // Each key tried below on command 1 belongs to another command: B to command 3, and A with
    // Ctrl added to command 2.
    KeyList->SetKey(1, 'A', 0);
    KeyList->SetKey(2, 'A', ssCtrl);
    KeyList->SetKey(3, 'B', 0);
    Dlg.List("lstCommands").Choose(0);

    ChooseKey('B');
    ExpectInUseMessage();
    EXPECT_EQ(Shown(), "A");

    // The tick tries Ctrl+A, command 2's key; the box comes back unticked without applying.
    Dlg.Check("chkCtrl").Click();
    // One more than before: putting the box back must not count as a second attempt with a message
    // of its own.
    EXPECT_EQ(Messages(), 2u);
    EXPECT_EQ(Shown(), "A");
    EXPECT_FALSE(Dlg.Check("chkCtrl").Checked());
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', 0}, {2, 'A', 4}, {3, 'B', 0}}));

    // A command without a binding goes on showing none.
    Dlg.List("lstCommands").Choose(4);
    // Command 5 has nothing to fall back on, so the refusal must end at "なし" and must not leave a
    // new record behind.
    ChooseKey('B');
    EXPECT_EQ(Shown(), "なし");
    EXPECT_EQ(KeyList->Count, 3);
}

TEST_F(KeyPageTest, InNormalModeAUserCommandsKeyIsTakenToo) {
    AddCommand('Q', ssCtrl);
    KeyList->SetKey(1, 'A', 0);
    Dlg.List("lstCommands").Choose(0);
    // Ticking Ctrl by a click would rebind command 1 to Ctrl+A first. Setting the box silently
    // makes Ctrl+Q the one combination that is tried.
    SetBoxes(ssCtrl);
    ChooseKey('Q');
    ExpectInUseMessage();
    // The box is put back along with the row; otherwise this would read "Ctrl+A".
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', 0}}));
}

TEST_F(KeyPageTest, ChoosingTheKeyTheCommandHasChangesNothingAndSaysNothing) {
    // The search for a taken key must pass over the command's own records, or choosing Alt+A again
    // would be refused as in use.
    KeyList->SetKey(1, 'A', ssAlt);
    KeyList->SetKey(1, 'B', 0);
    Dlg.List("lstCommands").Choose(0);
    ChooseKey('A');
    EXPECT_EQ(Messages(), 0u);
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', 2}, {1, 'B', 0}}));
    // Its second key is its own too.
    SetBoxes(0);
    // B is the second record of the same command. It is neither refused nor moved into the first
    // record, which would leave the command with B twice.
    ChooseKey('B');
    EXPECT_EQ(Messages(), 0u);
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', 2}, {1, 'B', 0}}));
}

// The one record is changed in place on each click: A, Ctrl+A, Ctrl+Shift+A, Ctrl+A and back to A.
// A page that appended instead would leave several records.
TEST_F(KeyPageTest, TickingAndUntickingAModifierRebindsAtOnce) {
    KeyList->SetKey(1, 'A', 0);
    Dlg.List("lstCommands").Choose(0);
    Dlg.Check("chkCtrl").Click();
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', ssCtrl}}));
    Dlg.Check("chkShift").Click();
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', ssCtrl | ssShift}}));
    Dlg.Check("chkShift").Click();
    Dlg.Check("chkCtrl").Click();
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', 0}}));
    EXPECT_EQ(Messages(), 0u);
}

TEST_F(KeyPageTest, AKeyForACommandWithoutOneAppendsNoneAndDeleteRemove) {
    KeyList->SetKey(7, 'Z', 0);
    Dlg.List("lstCommands").Choose(3);
    SetBoxes(ssAlt);
    ChooseKey(vk::F2);
    // Command 4 had no record to change, so a new one goes to the end, after command 7's.
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{7, 'Z', 0}, {4, vk::F2, ssAlt}}));
    // Row 0 is "なし", and choosing it takes the binding away. Doing so again finds nothing to
    // remove and must not touch command 7.
    Dlg.List("lstKeys").Choose(0);
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{7, 'Z', 0}}));
    Dlg.List("lstKeys").Choose(0);
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{7, 'Z', 0}}));

    Dlg.List("lstCommands").Choose(6);
    EXPECT_EQ(Dlg.List("lstCommands").Press(vk::Delete), vk::Delete);
    EXPECT_EQ(KeyList->Count, 0);
    EXPECT_EQ(Shown(), "なし");
    EXPECT_EQ(Messages(), 0u);
}

// A user command stored without a key (a foreign file) does not stop bindings from going.
TEST_F(KeyPageTest, RemovingABindingIsNeverRefused) {
    // Code 0 with no modifiers is also what "なし" stands for. If a removal went through the check
    // for taken keys, it would match this command and be refused.
    AddCommand(0, 0);
    KeyList->SetKey(1, 'A', 0);
    Dlg.List("lstCommands").Choose(0);
    Dlg.List("lstCommands").Press(vk::Delete);
    EXPECT_EQ(KeyList->Count, 0);
    EXPECT_EQ(Messages(), 0u);
}

// ---- user commands

TEST_F(KeyPageTest, UserCommandLinesAndANewOneOnTheLastLine) {
    AddCommand('Q', ssCtrl, {{vk::Down, 0}});
    AddCommand(vk::F1, ssAlt | ssShift);
    // The list has one line more than there are commands: two commands give three lines, the last
    // one for a command yet to be made.
    Dlg.Check("rbtUsrCmd").Click();
    EXPECT_EQ(Dlg.List("lstCommands").Items(),
              (Lines{"ｺﾏﾝﾄﾞ(1) Ctrl+Q", "ｺﾏﾝﾄﾞ(2) Alt+Shift+F1", "ｺﾏﾝﾄﾞ(3) 未設定"}));
    Dlg.List("lstCommands").Choose(1);
    EXPECT_EQ(Shown(), "Alt+Shift+F1");
    Dlg.List("lstCommands").Choose(2);
    EXPECT_EQ(Shown(), "なし");

    // Choosing the unset line cleared the boxes left by Alt+Shift+F1, so the new command gets
    // plain W.
    ChooseKey('W');
    EXPECT_EQ(Dlg.List("lstCommands").Items(),
              (Lines{"ｺﾏﾝﾄﾞ(1) Ctrl+Q", "ｺﾏﾝﾄﾞ(2) Alt+Shift+F1", "ｺﾏﾝﾄﾞ(3) W", "ｺﾏﾝﾄﾞ(4) 未設定"}));
    // Creating a command fills the list anew and drops the selection, so the next choice cannot
    // edit or create anything until a line is clicked.
    EXPECT_EQ(Dlg.List("lstCommands").ItemIndex(), -1);
    ASSERT_EQ(UsrCmdList->Count, 3);
    EXPECT_EQ(Commands().back(), (std::pair<Stroke, Strokes>{{'W', 0}, {}}));

    // With no line selected a tick changes nothing.
    Dlg.Check("chkCtrl").Click();
    EXPECT_EQ(Commands().back().first, (Stroke{'W', 0}));
    EXPECT_EQ(Messages(), 0u);
}

TEST_F(KeyPageTest, ChangingAUserCommandsKeyKeepsItsLineSelected) {
    AddCommand('Q', ssCtrl, {{vk::Down, 0}});
    AddCommand('R', 0);
    Dlg.Check("rbtUsrCmd").Click();
    Dlg.List("lstCommands").Choose(1);
    // Goes through plain Q, which is free, and then to Ctrl+Q by the tick. The second step lands
    // on the first command's key and is still accepted, unlike the key of a normal binding.
    ChooseKey('Q');
    Dlg.Check("chkCtrl").Click();
    EXPECT_EQ(Messages(), 0u) << "another user command's key is accepted";
    EXPECT_EQ(Dlg.List("lstCommands").Items(),
              (Lines{"ｺﾏﾝﾄﾞ(1) Ctrl+Q", "ｺﾏﾝﾄﾞ(2) Ctrl+Q", "ｺﾏﾝﾄﾞ(3) 未設定"}));
    EXPECT_EQ(Dlg.List("lstCommands").ItemIndex(), 1);
    EXPECT_EQ(UsrCmdList->FindCommand('Q', ssCtrl), UsrCmdList->HeadNode())
        << "only the first runs on that key";
    EXPECT_EQ(Commands()[0].second, (Strokes{{vk::Down, 0}}));
}

TEST_F(KeyPageTest, AUserCommandCannotTakeABindingsKey) {
    KeyList->SetKey(5, 'B', ssCtrl);
    AddCommand('Q', ssCtrl);
    Dlg.Check("rbtUsrCmd").Click();
    Dlg.List("lstCommands").Choose(0);
    // The boxes still show Ctrl from the command's own Ctrl+Q, so this tries Ctrl+B, the key of
    // command 5.
    ChooseKey('B');
    ExpectInUseMessage();
    EXPECT_EQ(Shown(), "Ctrl+Q");
    EXPECT_EQ(Dlg.List("lstCommands").Items(), (Lines{"ｺﾏﾝﾄﾞ(1) Ctrl+Q", "ｺﾏﾝﾄﾞ(2) 未設定"}));

    Dlg.List("lstCommands").Choose(1);
    // The unset line shows cleared boxes, so Ctrl has to be set again to try the same taken key.
    SetBoxes(ssCtrl);
    ChooseKey('B');
    EXPECT_EQ(Messages(), 2u);
    EXPECT_EQ(Shown(), "なし") << "the new line has no key; the boxes are cleared";
    EXPECT_EQ(UsrCmdList->Count, 1) << "no command is created on a refused key";
}

TEST_F(KeyPageTest, DeleteRemovesAUserCommandWithItsStrokesAndShowsTheNextOne) {
    AddCommand('Q', ssCtrl, {{vk::Down, 0}, {'V', ssCtrl}});
    AddCommand('R', ssAlt, {{vk::Up, 0}});
    Dlg.Check("rbtUsrCmd").Click();
    Dlg.List("lstCommands").Choose(0);
    Dlg.List("lstCommands").Press(vk::Delete);
    // The lines are numbered by position: the former command 2 becomes number 1 and takes over the
    // selected row 0.
    EXPECT_EQ(Dlg.List("lstCommands").Items(), (Lines{"ｺﾏﾝﾄﾞ(1) Alt+R", "ｺﾏﾝﾄﾞ(2) 未設定"}));
    EXPECT_EQ(Dlg.List("lstCommands").ItemIndex(), 0);
    EXPECT_EQ(Shown(), "Alt+R");
    // A tick now edits the former second command instead of deleting it.
    Dlg.Check("chkShift").Click();
    EXPECT_EQ(Commands(),
              (std::vector<std::pair<Stroke, Strokes>>{{{'R', ssAlt | ssShift}, {{vk::Up, 0}}}}));

    Dlg.List("lstCommands").Press(vk::Delete);
    EXPECT_EQ(Dlg.List("lstCommands").Items(), (Lines{"ｺﾏﾝﾄﾞ(1) 未設定"}));
    EXPECT_EQ(UsrCmdList->Count, 0);
    // Delete on the line of a new one removes nothing.
    Dlg.List("lstCommands").Press(vk::Delete);
    EXPECT_EQ(Dlg.List("lstCommands").Items(), (Lines{"ｺﾏﾝﾄﾞ(1) 未設定"}));
}

// ---- strokes

TEST_F(KeyPageTest, StrokeLinesAddAStrokeOnTheLastLineAndDeleteTheFirst) {
    AddCommand('Q', ssCtrl);
    AddCommand('R', 0, {{vk::Down, 0}, {'V', ssCtrl}});
    Dlg.Check("rbtStroke").Click();
    // Unlike the user command mode, this list has no unset line, since a stroke needs a command
    // that already exists.
    EXPECT_EQ(Dlg.List("lstCommands").Items(), (Lines{"ｺﾏﾝﾄﾞ(1) Ctrl+Q", "ｺﾏﾝﾄﾞ(2) R"}));
    EXPECT_TRUE(Dlg.List("lstStroke").Visible());
    EXPECT_EQ(Dlg.List("lstStroke").Count(), 0) << "empty until a command is clicked";

    Dlg.List("lstCommands").Choose(1);
    // Each line names the key its stroke types; the last adds one.
    EXPECT_EQ(Dlg.List("lstStroke").Items(), (Lines{"ｷｰ操作1: ↓", "ｷｰ操作2: Ctrl+V", "ｷｰ操作3"}));
    // Clicking a command selects its first stroke line by itself, and the key shown is that
    // stroke's.
    EXPECT_EQ(Dlg.List("lstStroke").ItemIndex(), 0);
    EXPECT_EQ(Shown(), "↓");
    Dlg.List("lstStroke").Choose(1);
    EXPECT_EQ(Shown(), "Ctrl+V");

    Dlg.List("lstStroke").Choose(2);
    EXPECT_EQ(Shown(), "なし");
    SetBoxes(ssShift);
    ChooseKey(vk::Home);
    EXPECT_EQ(Dlg.List("lstStroke").Items(),
              (Lines{"ｷｰ操作1: ↓", "ｷｰ操作2: Ctrl+V", "ｷｰ操作3: Shift+Home", "ｷｰ操作4"}));
    // The selection stays on row 2, which was the line for adding and now holds the new stroke,
    // while a fresh line for adding follows as row 3. A new user command behaves differently and
    // leaves no row selected.
    EXPECT_EQ(Dlg.List("lstStroke").ItemIndex(), 2);
    // The line now stands for the new stroke: choosing again changes it, adds nothing.
    ChooseKey(vk::End);
    EXPECT_EQ(Dlg.List("lstStroke").Items(),
              (Lines{"ｷｰ操作1: ↓", "ｷｰ操作2: Ctrl+V", "ｷｰ操作3: Shift+End", "ｷｰ操作4"}));
    EXPECT_EQ(Dlg.List("lstStroke").ItemIndex(), 2);

    Dlg.List("lstStroke").Choose(0);
    // Moves the focus away first, so the check for focus below has something to prove.
    Dlg.List("lstCommands").SetFocus();
    Dlg.List("lstStroke").Press(vk::Delete);
    EXPECT_EQ(Dlg.List("lstStroke").Items(),
              (Lines{"ｷｰ操作1: Ctrl+V", "ｷｰ操作2: Shift+End", "ｷｰ操作3"}));
    EXPECT_EQ(Dlg.List("lstStroke").ItemIndex(), 0);
    EXPECT_TRUE(Dlg.List("lstStroke").Focused());
    EXPECT_EQ(Shown(), "Ctrl+V") << "the line now stands for the former second stroke";
    EXPECT_EQ(Commands()[1].second, (Strokes{{'V', ssCtrl}, {vk::End, ssShift}}));
    EXPECT_TRUE(Commands()[0].second.empty());

    // Delete in the command list removes the selected stroke too.
    Dlg.List("lstStroke").Choose(1);
    // In the strokes mode Delete means the stroke even here; the command itself must survive. Row
    // 1 was the last stroke, so the selection ends on the line for adding.
    Dlg.List("lstCommands").Press(vk::Delete);
    EXPECT_EQ(Commands()[1].second, (Strokes{{'V', ssCtrl}}));
    EXPECT_EQ(Dlg.List("lstStroke").Items(), (Lines{"ｷｰ操作1: Ctrl+V", "ｷｰ操作2"}));
    EXPECT_EQ(Dlg.List("lstStroke").ItemIndex(), 1);
    EXPECT_EQ(Messages(), 0u);
}

TEST_F(KeyPageTest, AStrokeMayBeAnyTakenKey) {
    // Enter is a normal binding, and Ctrl+Q further down is the key of the very command being
    // edited. Strokes are keys to be typed, not keys to be listened for, so neither is refused.
    KeyList->SetKey(4, vk::Return, 0);
    AddCommand('Q', ssCtrl);
    Dlg.Check("rbtStroke").Click();
    Dlg.List("lstCommands").Choose(0);
    // With no strokes yet, the selected row 0 is the line for adding, so this creates the first
    // stroke.
    ChooseKey(vk::Return);
    Dlg.List("lstStroke").Choose(1);
    SetBoxes(ssCtrl);
    ChooseKey('Q');
    Dlg.List("lstStroke").Choose(0);
    Dlg.Check("chkAlt").Click();
    EXPECT_EQ(Messages(), 0u);
    EXPECT_EQ(Commands()[0].second, (Strokes{{vk::Return, ssAlt}, {'Q', ssCtrl}}));
    // A tick changes the line of the stroke it edits, and that line stays selected.
    EXPECT_EQ(Dlg.List("lstStroke").Items(),
              (Lines{"ｷｰ操作1: Alt+Enter", "ｷｰ操作2: Ctrl+Q", "ｷｰ操作3"}));
    EXPECT_EQ(Dlg.List("lstStroke").ItemIndex(), 0);
}

TEST_F(KeyPageTest, WithoutUserCommandsTheStrokesModeEditsNothing) {
    Dlg.Check("rbtStroke").Click();
    EXPECT_EQ(Dlg.List("lstCommands").Count(), 0);
    // There is no line to choose, so the key and the tick that follow have no command to attach a
    // stroke to.
    Dlg.List("lstCommands").Choose(0);
    ChooseKey('A');
    Dlg.Check("chkCtrl").Click();
    Dlg.List("lstCommands").Press(vk::Delete);
    Dlg.List("lstStroke").Press(vk::Delete);
    EXPECT_EQ(Dlg.List("lstStroke").Count(), 0);
    EXPECT_EQ(UsrCmdList->Count, 0);
    EXPECT_EQ(KeyList->Count, 0);
}

// The user command of the worked example, built from nothing through the page.
TEST_F(KeyPageTest, BuildingCtrlQWithDownAndCtrlVFromNothingSavesItsSevenBytes) {
    Dlg.Check("rbtUsrCmd").Click();
    EXPECT_EQ(Dlg.List("lstCommands").Items(), (Lines{"ｺﾏﾝﾄﾞ(1) 未設定"}));
    Dlg.List("lstCommands").Choose(0);
    // A modifier alone is not a key: with "なし" still chosen the tick creates no command, but it
    // stays in effect for the Q that follows.
    Dlg.Check("chkCtrl").Click();
    EXPECT_EQ(UsrCmdList->Count, 0);
    ChooseKey('Q');
    EXPECT_EQ(Dlg.List("lstCommands").Items(), (Lines{"ｺﾏﾝﾄﾞ(1) Ctrl+Q", "ｺﾏﾝﾄﾞ(2) 未設定"}));

    Dlg.Check("rbtStroke").Click();
    Dlg.List("lstCommands").Choose(0);
    EXPECT_EQ(Dlg.List("lstStroke").Items(), (Lines{"ｷｰ操作1"}));
    EXPECT_EQ(Dlg.List("lstStroke").ItemIndex(), 0);
    EXPECT_EQ(Shown(), "なし");
    // The Ctrl left from the command's own key must be gone, or the first stroke would become
    // Ctrl+Down.
    EXPECT_FALSE(Dlg.Check("chkCtrl").Checked());
    ChooseKey(vk::Down);
    EXPECT_EQ(Dlg.List("lstStroke").Items(), (Lines{"ｷｰ操作1: ↓", "ｷｰ操作2"}));
    Dlg.List("lstStroke").Choose(1);
    Dlg.Check("chkCtrl").Click();
    EXPECT_EQ(Dlg.List("lstStroke").Count(), 2) << "nothing happens yet, the key is still なし";
    ChooseKey('V');
    EXPECT_EQ(Dlg.List("lstStroke").Items(), (Lines{"ｷｰ操作1: ↓", "ｷｰ操作2: Ctrl+V", "ｷｰ操作3"}));

    // Two bytes for the command, key code then modifiers (0x51 0x04 for Ctrl+Q), two for each
    // stroke (0x28 0x00, then 0x56 0x04), and a zero at the end. The s suffix is needed because of
    // the zeros inside: as a plain C string the literal would stop after three bytes.
    EXPECT_EQ(UsrCmdList->SaveBytes(), "\x51\x04\x28\x00\x56\x04\x00"s);
    EXPECT_EQ(Messages(), 0u);
}

// ---- hotkeys

TEST_F(KeyPageTest, AHotkeyIsRegisteredAtOnceAndReplacedOrRemovedInPlace) {
    Dlg.Check("rbtHotkey").Click();
    ASSERT_EQ(Dlg.List("lstCommands").Count(), 6);
    EXPECT_EQ(Dlg.List("lstCommands").Item(0), "ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化");
    // Row i stands for command 1001 + i, so the last of the six rows is 1006.
    EXPECT_EQ(Dlg.List("lstCommands").Item(5), CommandName(1006));
    Dlg.List("lstCommands").Choose(0);
    SetBoxes(CtrlAlt);
    ChooseKey('M');
    // The registration holds the window, the command number as its id, the system's modifier bits
    // (Alt 1 + Ctrl 2 = 3) and the key.
    EXPECT_EQ(Hotkeys.Active, (std::vector<Registration>{{Hidden(), 1001, 3, 'M'}}));
    EXPECT_EQ(RecordsOf(*HotkeyList), (Records{{1001, 'M', CtrlAlt}}));

    Dlg.Check("chkShift").Click();
    // Shift adds 4 to make 7. The table has a single entry, so the old combination was given up
    // when the new one was registered.
    EXPECT_EQ(Hotkeys.Active, (std::vector<Registration>{{Hidden(), 1001, 7, 'M'}}));
    EXPECT_EQ(RecordsOf(*HotkeyList), (Records{{1001, 'M', CtrlAlt | ssShift}}));

    // The same combination again is simply kept.
    ChooseKey('M');
    EXPECT_EQ(Hotkeys.Active, (std::vector<Registration>{{Hidden(), 1001, 7, 'M'}}));
    EXPECT_EQ(HotkeyList->Count, 1);

    Dlg.List("lstCommands").Press(vk::Delete);
    EXPECT_TRUE(Hotkeys.Active.empty());
    EXPECT_EQ(HotkeyList->Count, 0);
    EXPECT_EQ(Messages(), 0u);

    // Pressing the hotkey shows the list window while the dialog is open.
    ChooseKey('N');
    // Hidden first, so that its being visible afterwards is the work of the hotkey message, which
    // carries the command number as its id.
    FormWnd.SetVisible(false);
    LResult r = 0;
    DispatchSharedMessage(Host, Hidden(), msg::Hotkey, 1001, 0, r);
    EXPECT_TRUE(FormWnd.Visible());
}

TEST_F(KeyPageTest, ARefusedHotkeyKeepsThePreviousOneRegistered) {
    HotkeyList->SetHotKey(1002, 'H', CtrlAlt);
    HotkeyList->SetHotKey(1001, 'A', CtrlAlt);
    // Stands for a combination held elsewhere in the system: registering Ctrl+Alt+B fails although
    // none of this program's lists contains it.
    Hotkeys.Taken.push_back({ModControl | ModAlt, 'B'});
    Dlg.Check("rbtHotkey").Click();
    Dlg.List("lstCommands").Choose(0);
    ASSERT_EQ(Shown(), "Ctrl+Alt+A");

    ChooseKey('B');
    ExpectInUseMessage();
    EXPECT_EQ(Shown(), "Ctrl+Alt+A");
    EXPECT_EQ(RecordsOf(*HotkeyList), (Records{{1002, 'H', CtrlAlt}, {1001, 'A', CtrlAlt}}));
    // The tail is command 1001, whose node must still count as registered after the failed change.
    EXPECT_TRUE(NodeAt<TBHotkey>(HotkeyList->Tail)->Registered);
    EXPECT_EQ(Hotkeys.Active,
              (std::vector<Registration>{{Hidden(), 1002, 3, 'H'}, {Hidden(), 1001, 3, 'A'}}));

    // Our own other hotkey is refused the same way; a command without one keeps none.
    Dlg.List("lstCommands").Choose(2);
    SetBoxes(CtrlAlt);
    ChooseKey('H');
    EXPECT_EQ(Messages(), 2u);
    EXPECT_EQ(Shown(), "なし");
    EXPECT_EQ(HotkeyList->Count, 2);
    EXPECT_TRUE(HotkeyList->UnregisteredHotkeys().empty());
}

TEST_F(KeyPageTest, AHotkeyCannotTakeABindingsKeyAndKeepsItsOwn) {
    KeyList->SetKey(1, 'C', ssCtrl);
    HotkeyList->SetHotKey(1003, vk::Up, CtrlAlt);
    Dlg.Check("rbtHotkey").Click();
    Dlg.List("lstCommands").Choose(2);
    // Drops Alt without applying, so the next choice tries Ctrl+C, a normal binding, and not
    // Ctrl+Alt+C.
    SetBoxes(ssCtrl);
    ChooseKey('C');
    ExpectInUseMessage();
    // The refusal brings back both boxes, including the Alt that was cleared silently.
    EXPECT_EQ(Shown(), "Ctrl+Alt+↑");
    EXPECT_EQ(Hotkeys.Active, (std::vector<Registration>{{Hidden(), 1003, 3, vk::Up}}));
    EXPECT_EQ(Hotkeys.Unregistered(), std::vector<std::int32_t>{});
}

// A file may hold two nodes of one command; a new key leaves the command with one.
TEST_F(KeyPageTest, ANewHotkeyReplacesEveryOlderNodeOfItsCommand) {
    Files.Files[UserHotkeyFileName] = EncodeKeyRecords(
        Records{{1004, vk::Down, CtrlAlt}, {1001, 'A', CtrlAlt}, {1004, 'D', CtrlAlt}});
    HotkeyList->Load(Files, UserHotkeyFileName);
    Dlg.Check("rbtHotkey").Click();
    Dlg.List("lstCommands").Choose(3);
    // The boxes show Ctrl+Alt from the first node of command 1004, so the new key is Ctrl+Alt+F2.
    ChooseKey(vk::F2);
    // The new key sits in the place of the first old node, and the second one, after 1001, is
    // gone. In the system's table below it comes last, because it was registered after 1001.
    EXPECT_EQ(RecordsOf(*HotkeyList), (Records{{1004, vk::F2, CtrlAlt}, {1001, 'A', CtrlAlt}}));
    EXPECT_EQ(Hotkeys.Active,
              (std::vector<Registration>{{Hidden(), 1001, 3, 'A'}, {Hidden(), 1004, 3, vk::F2}}));
    Dlg.List("lstCommands").Press(vk::Delete);
    EXPECT_EQ(RecordsOf(*HotkeyList), (Records{{1001, 'A', CtrlAlt}}));
}

// ---- mode switches

TEST_F(KeyPageTest, ClickingTheCheckedModeKeepsTheListAndItsSelection) {
    Dlg.List("lstCommands").Choose(5);
    Dlg.Check("rbtNormal").Click();
    Show();
    Page.rbtNormalClick(); // a real radio button reports a click on itself
    // A refill would have reset the selection to -1, so row 5 shows that the list was left alone.
    EXPECT_EQ(Dlg.List("lstCommands").ItemIndex(), 5);
    EXPECT_EQ(Dlg.List("lstCommands").Count(), 37);

    AddCommand('Q', ssCtrl);
    Dlg.Check("rbtStroke").Click();
    Dlg.List("lstCommands").Choose(0);
    Page.rbtStrokeClick();
    EXPECT_EQ(Dlg.List("lstCommands").ItemIndex(), 0);
    EXPECT_EQ(Dlg.List("lstStroke").Items(), (Lines{"ｷｰ操作1"}));
    EXPECT_EQ(Dlg.List("lstCommands").Width(), 164);
}

TEST_F(KeyPageTest, TheStrokesModeNarrowsTheCommandListAndEveryOtherModeWidensItBack) {
    AddCommand('Q', ssCtrl, {{vk::Down, 0}});
    KeyList->SetKey(1, 'A', ssShift);
    Dlg.List("lstCommands").Choose(0);
    ASSERT_EQ(Shown(), "Shift+A");

    struct Switch {
        TMemCheckable* radio;
        int count, width;
        bool strokes;
    };
    // Leaves the strokes mode once for each other mode, then switches between modes that have no
    // stroke list. With one user command the strokes mode lists 1 line, and the user command mode
    // 2 with its unset line.
    const Switch switches[] = {
        {&Dlg.Check("rbtStroke"), 1, 164, true},  {&Dlg.Check("rbtUsrCmd"), 2, 297, false},
        {&Dlg.Check("rbtStroke"), 1, 164, true},  {&Dlg.Check("rbtHotkey"), 6, 297, false},
        {&Dlg.Check("rbtStroke"), 1, 164, true},  {&Dlg.Check("rbtNormal"), 37, 297, false},
        {&Dlg.Check("rbtHotkey"), 6, 297, false}, {&Dlg.Check("rbtUsrCmd"), 2, 297, false},
    };
    for (const Switch& s : switches) {
        // Fills the stroke list before leaving it, one stroke and the line for adding, so that
        // finding it empty after the switch means something.
        if (Dlg.List("lstStroke").Visible()) {
            Dlg.List("lstCommands").Choose(0);
            ASSERT_EQ(Dlg.List("lstStroke").Count(), 2);
        }
        s.radio->Click();
        EXPECT_EQ(Dlg.List("lstCommands").Count(), s.count);
        EXPECT_EQ(Dlg.List("lstCommands").Width(), s.width);
        EXPECT_EQ(Dlg.List("lstCommands").ItemIndex(), -1);
        EXPECT_EQ(Dlg.List("lstStroke").Visible(), s.strokes);
        if (!s.strokes) {
            EXPECT_EQ(Dlg.List("lstStroke").Count(), 0);
        }
    }
    EXPECT_EQ(Dlg.List("lstStroke").Width(), 129);
    // No switch touched the key list or the boxes, the last shown in strokes mode.
    EXPECT_EQ(Shown(), "↓");

    // The next show of the dialog returns to the normal commands.
    Show();
    EXPECT_EQ(Dlg.List("lstCommands").Count(), 37);
    EXPECT_EQ(Dlg.List("lstCommands").Width(), 297);
    EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', ssShift}}));
}

// ---- selections that point at nothing

// Whatever the user does with the key list, the boxes and Delete, nothing is edited.
void TryEverything(test::MemPropertyDialog& dlg) {
    // Tries the Ctrl box once with a real key chosen and once with "なし", as the two take different
    // paths: one would set a key, the other remove it. The second click also leaves the box as it
    // was found.
    dlg.List("lstKeys").Choose(KeyIndexFromCode('X'));
    dlg.Check("chkCtrl").Click();
    dlg.List("lstKeys").Choose(0);
    dlg.Check("chkCtrl").Click();
    dlg.List("lstCommands").Press(vk::Delete);
    dlg.List("lstStroke").Press(vk::Delete);
}

TEST_F(KeyPageTest, WithNoRowSelectedNothingIsEdited) {
    KeyList->SetKey(1, 'A', 0);
    HotkeyList->SetHotKey(1001, 'A', CtrlAlt);
    AddCommand('Q', ssCtrl, {{vk::Down, 0}});
    // Taken before the loop and compared after each case, so a change to a command's key or to its
    // strokes would show.
    const std::string commands = UsrCmdList->SaveBytes();

    struct Case {
        const char* what;
        TMemCheckable* mode;
        Utf8Text shown; // row 0's key, which stays shown
        bool strokeRow; // the stroke list loses its row, not the command list
    };
    const Case cases[] = {
        {"normal", &Dlg.Check("rbtNormal"), "A", false},
        {"hotkey", &Dlg.Check("rbtHotkey"), "Ctrl+Alt+A", false},
        {"user command", &Dlg.Check("rbtUsrCmd"), "Ctrl+Q", false},
        {"strokes, no command", &Dlg.Check("rbtStroke"), "↓", false},
        {"strokes, no stroke", &Dlg.Check("rbtStroke"), "↓", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (c.mode == &Dlg.Check("rbtUsrCmd") ? Dlg.Check("rbtHotkey") : Dlg.Check("rbtUsrCmd"))
            .Click();
        // The click on another mode just before makes this a real switch. Clicking a mode that is
        // already checked would keep the old list and selection from the case before.
        c.mode->Click();
        Dlg.List("lstCommands").Choose(0);
        ASSERT_EQ(Shown(), c.shown);
        (c.strokeRow ? Dlg.List("lstStroke") : Dlg.List("lstCommands")).Choose(-1);
        // Losing the row leaves the key on display, so the page has to go by the selection and not
        // by what the boxes and the key list show.
        EXPECT_EQ(Shown(), c.shown);
        TryEverything(Dlg);

        EXPECT_EQ(RecordsOf(*KeyList), (Records{{1, 'A', 0}}));
        EXPECT_EQ(RecordsOf(*HotkeyList), (Records{{1001, 'A', CtrlAlt}}));
        EXPECT_EQ(Hotkeys.Active.size(), 1u);
        EXPECT_EQ(UsrCmdList->SaveBytes(), commands);
        EXPECT_EQ(Messages(), 0u);
    }
}

// Rows the lists no longer hold, as when the commands went while their lines were shown.
TEST_F(KeyPageTest, RowsPastTheirListEditNothing) {
    TUsrCmdNode& command = AddCommand('Q', ssCtrl, {{vk::Down, 0}, {vk::Up, 0}});
    Dlg.Check("rbtStroke").Click();
    Dlg.List("lstCommands").Choose(0);
    ASSERT_EQ(Dlg.List("lstStroke").Count(), 3);
    // Empties the strokes without telling the page, which goes on showing three lines. With none
    // left, the line for adding would be row 0, so rows 2 and 1 stand neither for a stroke nor for
    // a new one.
    command.StrokeList.Clear();
    Dlg.List("lstStroke").Choose(2);
    TryEverything(Dlg);
    Dlg.List("lstStroke").Choose(1);
    TryEverything(Dlg);
    EXPECT_EQ(command.StrokeList.Count, 0);

    AddCommand('R', 0);
    Dlg.Check("rbtUsrCmd").Click();
    ASSERT_EQ(Dlg.List("lstCommands").Count(), 3);
    // The same for the commands: two and the unset line are still shown, but none is left. The
    // reference taken above must not be used from here on, as its node leaves the list.
    UsrCmdList->Clear();
    Dlg.List("lstCommands").Choose(2);
    TryEverything(Dlg);
    Dlg.List("lstCommands").Choose(1);
    TryEverything(Dlg);
    EXPECT_EQ(UsrCmdList->Count, 0);
    EXPECT_EQ(Messages(), 0u);
}

} // namespace
} // namespace mob
