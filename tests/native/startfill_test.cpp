// A long history at start-up: its rows go into the list boxes slice by slice from the
// message loop, and whatever happens meanwhile sees what a load in one go would have given.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/hotkeyactions.h"
#include "clip/cliplist.h"
#include "support/program.h"

namespace mob {
namespace {

using test::ProgramTest;

std::vector<AnsiText> Texts(const char* prefix, int count) {
    std::vector<AnsiText> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(prefix + std::to_string(i));
    return texts;
}

std::string FileOf(const std::vector<AnsiText>& texts) {
    std::string bytes;
    for (const AnsiText& t : texts)
        bytes += t + '\0';
    return bytes;
}

// Far more entries than the first slice, so that the rest must come from the timer.
constexpr int HistoryEntries = 7000;
constexpr int SavedEntries = 4500;

class StartFillTest : public ProgramTest {
  protected:
    StartFillTest() : History(Texts("h", HistoryEntries)), Saved(Texts("s", SavedEntries)) {
        Files.Files["Text.200"] = FileOf(History);
        Files.Files["ResvText.200"] = FileOf(Saved);
        HoldFirstFillSlice = true;
    }

    bool FillTimerRuns() const {
        for (const auto& [id, ms] : FormWnd.Timers)
            if (id == FillTimerId) return true;
        return false;
    }

    // The message loop delivers the fill timer once.
    void Tick() { Send(msg::Timer, FillTimerId); }

    // The message loop's first turn: the slice the hide-at-start posted.
    void FirstTurn() {
        ASSERT_TRUE(FirstFillSliceHeld) << "the first slice comes without waiting for the timer";
        FirstFillSliceHeld = false;
        Send(msg::FirstFillSlice);
    }

    // The first turn, then the timer's ticks until it stops; false if it never does.
    bool TickToTheEnd() {
        FirstTurn();
        for (int i = 0; i < 10000 && FillTimerRuns(); ++i)
            Tick();
        return !FillTimerRuns();
    }

    std::vector<AnsiText> History;
    std::vector<AnsiText> Saved;
};

TEST_F(StartFillTest, ALongHistoryIsShownWholeFromTheTimerNewestFirstAndTheBoxesDrawAgain) {
    StartProgram();
    ASSERT_TRUE(FillTimerRuns()) << "a long history is not shown in one go at start-up";
    EXPECT_FALSE(FormWnd.Visible()) << "the hide-at-start comes before the rest of the rows";
    EXPECT_LT(ClipBox.Count(), HistoryEntries);
    EXPECT_GT(ClipBox.Count(), 0) << "the newest rows are there at once";
    EXPECT_FALSE(ClipBox.Redrawing);
    EXPECT_EQ(ClipList->Count, HistoryEntries) << "the list itself is whole from the start";
    const std::vector<AnsiText> first = ClipBox.Items();
    EXPECT_EQ(first, std::vector<AnsiText>(History.begin(), History.begin() + first.size()));

    ASSERT_TRUE(TickToTheEnd());
    EXPECT_EQ(ClipBox.Items(), History);
    EXPECT_EQ(ReserveBox.Items(), Saved);
    EXPECT_TRUE(ClipBox.Redrawing);
    EXPECT_TRUE(ReserveBox.Redrawing);
}

TEST_F(StartFillTest, WithoutATimerEveryRowIsShownAtStartUp) {
    FormWnd.TimersWork = false;
    StartProgram();
    EXPECT_EQ(ClipBox.Items(), History);
    EXPECT_EQ(ReserveBox.Items(), Saved);
    EXPECT_TRUE(ClipBox.Redrawing);
}

TEST_F(StartFillTest, ACopyDuringTheFillGoesOnTopAndTheFileAtExitHoldsEveryEntryInOrder) {
    StartProgram();
    ASSERT_LT(ClipBox.Count(), HistoryEntries) << "the copy must come during the fill";
    OtherProgramCopies("copied meanwhile");
    EXPECT_EQ(ClipBox.Item(0), "copied meanwhile");
    // The history bound takes the oldest entry, which has no row yet: no shown row goes.
    EXPECT_EQ(ClipList->Count, HistoryEntries);
    EXPECT_EQ(ClipBox.Item(1), History[0]);

    std::vector<AnsiText> expected = History;
    expected.insert(expected.begin(), "copied meanwhile");
    expected.pop_back();
    bool canClose = true;
    MainForm->FormCloseQuery(canClose);
    EXPECT_EQ(Files.Files["Text.200"], FileOf(expected)) << "saved whole in the middle of the fill";
    EXPECT_EQ(Files.Files["ResvText.200"], FileOf(Saved));
    Tick(); // a tick already on its way after the exit does nothing
    EXPECT_FALSE(FillTimerRuns());
}

// Whatever reads rows or shows the window first completes the fill: the rows are then all
// there, and the timer has nothing left to add to them.
TEST_F(StartFillTest, CommandsHotkeysAndShowingTheWindowSeeEveryRow) {
    struct Case {
        const char* What;
        std::function<void()> Do;
    };
    const Case cases[] = {
        {"a command from a key or menu", [this] { DoCommand(16); }},
        {"the show hotkey", [this] { HotkeyList->OnHotkey(1001); }},
        {"the copy-out hotkey", [this] { HotkeyList->OnHotkey(1004); }},
        {"a double-click on the icon", [this] { MainForm->TrayNotify(0x203); }},
        {"the icon's menu",
         [this] {
             MainForm->TrayNotify(0x201);
             MainForm->TrayNotify(0x202);
             Send(msg::Timer, TrayClickTimerId);
         }},
        {"the list window's menu", [this] { Send(msg::ContextMenu, 0, -1); }},
        {"the window shown by another program", [this] { Send(msg::ShowWindow, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        StartProgram();
        ASSERT_LT(ClipBox.Count(), HistoryEntries);
        c.Do();
        EXPECT_EQ(ClipBox.Items(), History);
        EXPECT_EQ(ReserveBox.Items(), Saved);
        Tick();
        EXPECT_FALSE(FillTimerRuns());
        EXPECT_EQ(ClipBox.Count(), HistoryEntries) << "no row comes twice";
        EndProgram();
        FormWnd.Timers.clear();
    }
}

TEST_F(StartFillTest, ErasingTheHistoryDuringTheFillLeavesItEmptyForGood) {
    StartProgram();
    ClipBox.SetVisible(true);
    DoCommand(7);
    TickToTheEnd();
    EXPECT_EQ(ClipBox.Count(), 0);
    EXPECT_EQ(ClipList->Count, 0);
}

// The history bound during a fill, with so many of three entries shown.
TEST(ClipListShowingTest, TheOldestEntryTakesItsRowOnlyWhenItHasOne) {
    struct Case {
        int Shown;
        std::vector<AnsiText> Rows;
        bool StillShowing;
    };
    const Case cases[] = {
        {0, {}, true}, {1, {"a"}, true}, {2, {"a", "b"}, false}, {3, {"a", "b"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        TMemFocus focus;
        TMemListBox box(focus, nullptr);
        TClipList list;
        for (const char* t : {"a", "b", "c"})
            list.Add(std::make_unique<TClipNode>(AnsiText(t)));
        list.BeginShowing(box);
        list.ShowMore(c.Shown);
        list.RemoveOldest(box);
        EXPECT_EQ(box.Items(), c.Rows);
        EXPECT_EQ(list.Showing(), c.StillShowing);
        list.ShowAll();
        EXPECT_EQ(box.Items(), (std::vector<AnsiText>{"a", "b"})) << "rows mirror the list";
        EXPECT_TRUE(box.Redrawing);
    }
}

} // namespace
} // namespace mob
