// The list window's search as the user works it: Ctrl+F, typing, the keys between the box
// and the rows found, and the list commands on the rows found, which must reach exactly the
// entries the user selected among them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/searchpane.h"
#include "clip/join.h"
#include "keys/defaultkeys.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "support/program.h"

namespace mob {
namespace {

using test::FakeHwnd;
using Texts = std::vector<AnsiText>;

class SearchBoxTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        Options.MaxCount = 100;
        Options.DivChr = DivReturn;
        for (const TKeyRecord& r : DefaultKeyBindings())
            KeyList->SetKey(r.Command, r.Code, r.Shift);
        // Newest first: the history reads as this list.
        for (auto it = kHistory.rbegin(); it != kHistory.rend(); ++it)
            OtherProgramCopies(*it);
        Board.Writes = 0;
    }

    // The user presses a key in a control of the list window.
    std::uint16_t KeyDown(TControl& in, std::uint16_t key, std::uint8_t shift = 0) {
        if (&in == &SearchBox)
            MainForm->SearchBoxKeyDown(key, shift);
        else
            MainForm->ClipListBoxKeyDown(in, key, shift);
        return key;
    }

    void OpenAndType(const char16_t* query) {
        KeyDown(ClipBox, 'F', ssCtrl);
        SearchBox.Type(query);
    }

    // The rows found as the user reads them.
    std::vector<WideText> FoundTexts() {
        std::vector<WideText> texts;
        for (const TShownRow& row : FoundBox.Rows())
            texts.push_back(row.Text);
        return texts;
    }

    Texts Entries(const TClipList& list) {
        Texts out;
        for (TBNode* p = list.Head; p; p = p->Next)
            out.push_back(NodeAt<TClipNode>(p)->Entry.Ansi);
        return out;
    }

    void SelectFound(std::initializer_list<int> rows) {
        FoundBox.SetSelected(-1, false);
        for (int r : rows)
            FoundBox.SetSelected(r, true);
    }

    const Texts kHistory = {"apple pie", "banana", "Apricot", "cherry", "grape", "avocado"};
    Hwnd Editor = FakeHwnd(40);
};

TEST_F(SearchBoxTest, CtrlFOpensTheBoxOverTheShownListAndEachKeystrokeFilters) {
    ClipBox.SetSelected(1, true);
    ClipBox.SetItemIndex(3);
    KeyDown(ClipBox, 'F', ssCtrl);
    EXPECT_TRUE(SearchBox.Visible());
    EXPECT_TRUE(SearchBox.Focused());
    EXPECT_TRUE(FoundBox.Visible());
    EXPECT_FALSE(ClipBox.Visible()) << "the found rows take the list's place";
    EXPECT_EQ(FoundBox.Count(), 6) << "an empty box finds every entry";
    EXPECT_EQ(SearchCount.Caption(), "6 / 6件");

    SearchBox.Type(u"a");
    EXPECT_EQ(FoundBox.Count(), 5);
    SearchBox.Type(u"p");
    EXPECT_EQ(FoundTexts(), (std::vector<WideText>{u"apple pie", u"Apricot", u"grape"}))
        << "newest first, case ignored";
    EXPECT_EQ(SearchCount.Caption(), "3 / 6件");
    // What matched is marked in each row.
    const std::vector<TShownRow> rows = FoundBox.Rows();
    EXPECT_EQ(rows[0].Highlights, (std::vector<THighlight>{{0, 2}}));
    EXPECT_EQ(rows[2].Highlights, (std::vector<THighlight>{{2, 2}}));

    SearchBox.Type(u"zz");
    EXPECT_EQ(FoundBox.Count(), 0);
    EXPECT_EQ(SearchCount.Caption(), "0 / 6件");
    // The list itself and its rows are as they were.
    EXPECT_EQ(ClipBox.Items(), kHistory);
    EXPECT_TRUE(ClipBox.Selected(1));
    EXPECT_EQ(ClipBox.ItemIndex(), 3);
}

TEST_F(SearchBoxTest, TheCountGroupsThousands) {
    EXPECT_EQ(SearchCountText(123, 45678), "123 / 45,678件");
    EXPECT_EQ(SearchCountText(0, 999), "0 / 999件");
    EXPECT_EQ(SearchCountText(1000000, 1000000), "1,000,000 / 1,000,000件");
}

TEST_F(SearchBoxTest, CommandsOnScatteredSelectedMatchesReachExactlyThoseEntries) {
    OpenAndType(u"ap");
    // Found: apple pie (0), Apricot (2), grape (4); the first and the last selected.
    SelectFound({0, 2});

    DoCommand(1);
    EXPECT_EQ(Board.Text, "apple pie\r\ngrape");
    DoCommand(2);
    EXPECT_EQ(Board.Text, "grape\r\napple pie");
    DoCommand(20);
    EXPECT_EQ(Board.Text, "apple pie\tgrape");
    EXPECT_EQ(JoinedSize(DivReturn, true), 16u);
    EXPECT_EQ(Entries(*ClipList), kHistory) << "our own copies are not recorded";

    DoCommand(17);
    EXPECT_EQ(Entries(*ReserveList), (Texts{"apple pie", "grape"}));
    EXPECT_EQ(ReserveBox.Items(), (Texts{"apple pie", "grape"}));

    DoCommand(6);
    const Texts left = {"banana", "Apricot", "cherry", "avocado"};
    EXPECT_EQ(Entries(*ClipList), left);
    EXPECT_EQ(ClipBox.Items(), left) << "the list's own rows follow";
    EXPECT_EQ(FoundTexts(), (std::vector<WideText>{u"Apricot"}));
    EXPECT_EQ(FoundBox.SelectedRows(), (std::vector<int>{0}))
        << "the row at the old caret, or the last, is selected as in the whole list";
    EXPECT_EQ(SearchCount.Caption(), "1 / 4件");

    EndProgram();
    std::string file;
    for (const AnsiText& e : left)
        file += e + '\0';
    EXPECT_EQ(Files.Files["Text.200"], file);
}

TEST_F(SearchBoxTest, DeletingAllFoundAndTheMemoViewWorkOnTheMatchesOnly) {
    OpenAndType(u"an");
    SelectFound({0});
    DoCommand(13);
    EXPECT_TRUE(Memo.Visible());
    EXPECT_FALSE(FoundBox.Visible());
    EXPECT_TRUE(SearchBox.Visible()) << "the memo takes the rows' place under the box";
    EXPECT_EQ(Memo.Text().Ansi, "banana");
    DoCommand(13);
    EXPECT_TRUE(FoundBox.Visible());
    EXPECT_TRUE(FoundBox.Focused());

    DoCommand(7);
    EXPECT_EQ(Entries(*ClipList), (Texts{"apple pie", "Apricot", "cherry", "grape", "avocado"}))
        << "すべて消去 empties what was found, nothing else";
    EXPECT_EQ(FoundBox.Count(), 0);
}

TEST_F(SearchBoxTest, TheKeysBetweenTheBoxAndTheRows) {
    OpenAndType(u"ap");
    EXPECT_EQ(KeyDown(SearchBox, vk::Down), 0);
    EXPECT_TRUE(FoundBox.Focused());
    EXPECT_EQ(FoundBox.SelectedRows(), (std::vector<int>{0}));
    EXPECT_EQ(FoundBox.ItemIndex(), 0);
    // Down in the rows is the box's own; Up at the first row goes back.
    EXPECT_EQ(KeyDown(FoundBox, vk::Down), vk::Down);
    FoundBox.SetItemIndex(1);
    EXPECT_EQ(KeyDown(FoundBox, vk::Up), vk::Up);
    FoundBox.SetItemIndex(0);
    EXPECT_EQ(KeyDown(FoundBox, vk::Up), 0);
    EXPECT_TRUE(SearchBox.Focused());
    // Tab goes down as well, though Tab is bound to switching the lists.
    EXPECT_EQ(KeyDown(SearchBox, vk::Tab), 0);
    EXPECT_TRUE(FoundBox.Focused());
    EXPECT_TRUE(FoundBox.Visible()) << "the lists were not switched";

    // The list's keys on the rows: Ctrl+Down walks the caret, Space adds the row to the pick.
    KeyDown(FoundBox, vk::Down, ssCtrl);
    KeyDown(FoundBox, vk::Down, ssCtrl);
    KeyDown(FoundBox, vk::Space);
    EXPECT_EQ(FoundBox.SelectedRows(), (std::vector<int>{0, 2}));
    // Enter in the rows: the bound copy of the selected matches, and back.
    KeyDown(FoundBox, vk::Return);
    EXPECT_EQ(Board.Text, "apple pie\r\ngrape");
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor});

    // Enter in the box copies the first match alone, whatever was selected, and returns.
    Windows.ForegroundCalls.clear();
    SearchBox.SetFocus();
    SearchBox.SetText(u"cher");
    EXPECT_EQ(KeyDown(SearchBox, vk::Return), 0);
    EXPECT_EQ(Board.Text, "cherry");
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor});
    // With nothing found there is nothing to copy.
    SearchBox.SetText(u"zz");
    Board.Writes = 0;
    KeyDown(SearchBox, vk::Return);
    KeyDown(SearchBox, vk::Down);
    EXPECT_EQ(Board.Writes, 0);
    EXPECT_TRUE(SearchBox.Focused());
}

TEST_F(SearchBoxTest, EscClearsThenClosesAndTheListComesBackAsTheUserLeftIt) {
    ClipBox.SetSelected(1, true);
    ClipBox.SetSelected(4, true);
    ClipBox.SetItemIndex(4);
    OpenAndType(u"ap");
    KeyDown(SearchBox, vk::Down);

    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Esc in the box twice",
         [&] {
             SearchBox.SetFocus();
             EXPECT_EQ(KeyDown(SearchBox, vk::Escape), 0);
             EXPECT_TRUE(SearchBox.Text().empty());
             EXPECT_EQ(FoundBox.Count(), 6) << "cleared, every entry is found again";
             EXPECT_TRUE(MainForm->Searching());
             EXPECT_EQ(KeyDown(SearchBox, vk::Escape), 0);
         }},
        {"Esc in the rows, though Esc is bound to hiding",
         [&] { EXPECT_EQ(KeyDown(FoundBox, vk::Escape), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (!MainForm->Searching()) OpenAndType(u"ap");
        FormWnd.SetVisible(true);
        c.close();
        EXPECT_FALSE(MainForm->Searching());
        EXPECT_TRUE(FormWnd.Visible()) << "closing the search does not hide the window";
        EXPECT_FALSE(SearchBox.Visible());
        EXPECT_FALSE(SearchCount.Visible());
        EXPECT_FALSE(FoundBox.Visible());
        EXPECT_TRUE(ClipBox.Visible());
        EXPECT_TRUE(ClipBox.Focused());
        EXPECT_EQ(ClipBox.Items(), kHistory);
        EXPECT_TRUE(ClipBox.Selected(1) && ClipBox.Selected(4));
        EXPECT_EQ(ClipBox.SelCount(), 2);
        EXPECT_EQ(ClipBox.ItemIndex(), 4);
    }

    // Hiding the window closes the search too, whichever way it hides.
    OpenAndType(u"ap");
    DoCommand(9);
    EXPECT_FALSE(MainForm->Searching());
    EXPECT_TRUE(ClipBox.Visible());
    OpenAndType(u"ap");
    Send(msg::SysCommand, ScMinimize);
    EXPECT_FALSE(MainForm->Searching());
    OpenAndType(u"ap");
    Send(msg::ShowWindow, 0);
    EXPECT_FALSE(MainForm->Searching());
}

TEST_F(SearchBoxTest, ACopyRecordedWhileFilteredComesToTheTopIfItMatches) {
    OpenAndType(u"ap");
    SelectFound({1});
    FoundBox.SetItemIndex(1);
    OtherProgramCopies("grapefruit");
    EXPECT_EQ(FoundTexts(),
              (std::vector<WideText>{u"grapefruit", u"apple pie", u"Apricot", u"grape"}));
    EXPECT_EQ(FoundBox.SelectedRows(), (std::vector<int>{2})) << "the pick stays on Apricot";
    EXPECT_EQ(FoundBox.ItemIndex(), 2);
    EXPECT_EQ(SearchCount.Caption(), "4 / 7件");
    OtherProgramCopies("melon");
    EXPECT_EQ(FoundBox.Count(), 4);
    EXPECT_EQ(SearchCount.Caption(), "4 / 8件");
    EXPECT_EQ(ClipBox.Items().front(), "melon") << "recorded as always";

    // A copy beyond the history's length pushes the oldest entry out of the rows found too.
    Options.MaxCount = 8;
    OtherProgramCopies("papaya");
    EXPECT_EQ(FoundTexts(), (std::vector<WideText>{u"papaya", u"grapefruit", u"apple pie",
                                                   u"Apricot", u"grape"}));
    // A shorter length set in the property dialog: every entry beyond it goes at once.
    OtherProgramCopies("apex");
    Options.MaxCount = 3;
    ClipList->KeepWithin(Options.MaxCount, ClipBox, TCut::AllBeyond);
    EXPECT_EQ(FoundTexts(), (std::vector<WideText>{u"apex", u"papaya"}));
    EXPECT_EQ(SearchCount.Caption(), "2 / 3件");

    // The copy out of the rows found is the new text, and the whole list has it too.
    SelectFound({0});
    DoCommand(1);
    EXPECT_EQ(Board.Text, "apex");
    KeyDown(FoundBox, vk::Escape);
    EXPECT_EQ(ClipBox.Items(), (Texts{"apex", "papaya", "melon"}));
}

TEST_F(SearchBoxTest, TheSavedListIsSearchedWhenItIsShownAndSwitchingListsClosesTheSearch) {
    DoCommand(16);
    for (const char* t : {"kiwi", "lime", "apricot jam"}) {
        ReserveList->Add(std::make_unique<TClipNode>(t));
        ReserveBox.Add(t);
    }
    DoCommand(37);
    EXPECT_FALSE(ReserveBox.Visible());
    SearchBox.Type(u"i");
    EXPECT_EQ(FoundTexts(), (std::vector<WideText>{u"kiwi", u"lime", u"apricot jam"}));
    SelectFound({1});
    DoCommand(6);
    EXPECT_EQ(Entries(*ReserveList), (Texts{"kiwi", "apricot jam"}));
    EXPECT_EQ(Entries(*ClipList), kHistory);

    DoCommand(16);
    EXPECT_FALSE(MainForm->Searching());
    EXPECT_TRUE(ClipBox.Visible());
    EXPECT_FALSE(ReserveBox.Visible());
}

TEST_F(SearchBoxTest, TheHotkeysStepsAndAUserCommandsStrokesGoThroughTheRowsFound) {
    OpenAndType(u"ap"); // apple pie, Apricot, grape
    KeyDown(SearchBox, vk::Down);
    DoHotkeyCommand(1004);
    EXPECT_EQ(Board.Text, "Apricot");
    EXPECT_EQ(FoundBox.SelectedRows(), (std::vector<int>{1}));
    DoHotkeyCommand(1004);
    DoHotkeyCommand(1004);
    EXPECT_EQ(Board.Text, "grape") << "the last row found stays the last";
    DoHotkeyCommand(1003);
    EXPECT_EQ(Board.Text, "Apricot");

    // Ctrl+Q plays Home inside the list window: the first row found is picked.
    ASSERT_TRUE(UsrCmdList->SetKey(0, 'Q', ssCtrl));
    NodeAt<TUsrCmdNode>(UsrCmdList->Tail)->StrokeList.SetKey(0, vk::Home, 0);
    FormWnd.SetVisible(true);
    Windows.Foreground = FormWnd.Handle();
    std::uint16_t key = 'Q';
    MainForm->ReserveListBoxKeyUp(FoundBox, key, ssCtrl);
    EXPECT_EQ(FoundBox.SelectedRows(), (std::vector<int>{0}));
    EXPECT_EQ(ClipBox.SelCount(), 0) << "the whole list's pick is not touched";
}

TEST_F(SearchBoxTest, TheListMenuFollowsThePickAmongTheRowsFoundAndItsItemOpensTheSearch) {
    ClipBox.SetSelected(0, true);
    ClipBox.SetSelected(1, true);
    App.NextChoice = "mnuSearch";
    Send(msg::ContextMenu, 0, 0);
    EXPECT_TRUE(MainForm->Searching()) << "検索(&S) opens the search";
    EXPECT_TRUE(SearchBox.Focused());
    SearchBox.Type(u"ap");
    auto enabled = [this](const char* name) { return App.Popups.back().Menu.Find(name)->Enabled; };
    App.NextChoice.clear();
    struct Case {
        std::vector<int> picked;
        bool view, formats;
    };
    for (const Case& c :
         {Case{{}, false, false}, Case{{2}, true, false}, Case{{0, 2}, true, true}}) {
        SelectFound({});
        for (int r : c.picked)
            FoundBox.SetSelected(r, true);
        Send(msg::ContextMenu, 0, 0);
        EXPECT_EQ(enabled("mnuDelete"), c.view) << c.picked.size();
        EXPECT_EQ(enabled("mnuAllView"), c.view) << c.picked.size();
        EXPECT_EQ(enabled("mnuSelectSend"), c.formats) << c.picked.size();
    }
}

TEST_F(SearchBoxTest, WhatIsTypedInTheRowsFoundGoesOnTheQueryButABoundLetterRunsItsCommand) {
    // A letter's key going down, then its character.
    auto typeIn = [this](TControl& in, char letter) {
        KeyDown(in, static_cast<std::uint16_t>(letter - 'a' + 'A'));
        MainForm->ClipListBoxKeyPress(in, letter);
        return letter;
    };
    OpenAndType(u"a");
    KeyDown(SearchBox, vk::Down);
    EXPECT_EQ(typeIn(FoundBox, 'p'), 0);
    EXPECT_EQ(SearchBox.Text(), u"ap");
    EXPECT_TRUE(SearchBox.Focused());
    EXPECT_EQ(FoundBox.Count(), 3);
    // Past the code page's letters too, as an input method hands them over.
    KeyDown(SearchBox, vk::Down);
    EXPECT_TRUE(MainForm->FoundRowsChar(u'\u30a2'));
    EXPECT_EQ(SearchBox.Text(), u"ap\u30a2");
    EXPECT_FALSE(MainForm->FoundRowsChar(u'\b')) << "a control character is no typing";

    KeyList->SetKey(13, 'D', 0);
    KeyDown(SearchBox, vk::Down);
    EXPECT_EQ(typeIn(FoundBox, 'd'), 0);
    EXPECT_EQ(SearchBox.Text(), u"ap\u30a2") << "a bound letter is not typed";
    EXPECT_TRUE(Memo.Visible()) << "its command ran";
    DoCommand(13);
    // The whole list's rows keep their own typing.
    KeyDown(FoundBox, vk::Escape);
    EXPECT_FALSE(MainForm->Searching());
    EXPECT_EQ(typeIn(ClipBox, 'q'), 'q');
}

} // namespace
} // namespace mob
