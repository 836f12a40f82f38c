// A clipboard that another program holds open when a change is told: the history looks at
// it again from a timer instead of waiting on the spot, reads only the newest change, and
// records each text once and in order, our own writes still passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip/cliplist.h"
#include "clip/join.h"
#include "support/program.h"

namespace mob {
namespace {

using Texts = std::vector<AnsiText>;

Texts Entries(const TClipList& list) {
    Texts out;
    for (TBNode* p = list.Head; p; p = p->Next)
        out.push_back(NodeAt<TClipNode>(p)->Entry.Ansi);
    return out;
}

class HeldClipboardTest : public test::ProgramTest {
  protected:
    HeldClipboardTest() { Chain.First = NextViewer; }

    // The timers running on the shared window.
    const std::map<std::pair<Hwnd, WParam>, UInt>& Timers() const { return Host.Timers; }
    // Whether a look again is due: one posted to the shared window, or a running timer.
    bool LookDue() const { return !Host.Posted.empty() || !Host.Timers.empty(); }

    // The next look that is due, as the message loop delivers it: a posted one before the
    // timers' tick; false when none is due.
    bool Tick() {
        if (!Host.Posted.empty()) {
            const test::FakeHiddenHost::PostedMessage posted = Host.Posted.front();
            Host.Posted.erase(Host.Posted.begin());
            LResult r = 0;
            DispatchSharedMessage(Host, posted.Wnd, posted.Message, posted.Id, 0, r);
            return true;
        }
        const auto timers = Host.Timers;
        for (const auto& [key, ms] : timers) {
            LResult r = 0;
            DispatchSharedMessage(Host, key.first, msg::Timer, key.second, 0, r);
        }
        return !timers.empty();
    }
    // Ticks until no timer runs; how many it took (a bound keeps a runaway timer finite).
    int TickUntilStopped() {
        int ticks = 0;
        while (ticks < 1000 && Tick())
            ++ticks;
        return ticks;
    }

    // Another program's copy that is on the clipboard before anyone is told of it.
    void SilentCopy(const AnsiText& text) {
        Board.HasText = true;
        Board.Text = text;
        ++Board.Changes;
    }

    // Exit, and a first start's files, clipboard and controls for the next case of a table.
    void ExitAndForget() {
        bool canClose = true;
        MainForm->FormCloseQuery(canClose);
        delete MainForm;
        MainForm = nullptr;
        Files.Files.clear();
        ClipBox.ClearItems();
        Board = test::FakeClipboard{};
        Board.OnChange = [this] { TellBothWays(); };
    }

    Hwnd NextViewer = test::FakeHwnd(70);
};

TEST_F(HeldClipboardTest, AHeldClipboardIsLookedAtAgainFromATimerAndTheChainIsToldAtOnce) {
    StartProgram();
    OtherProgramCopies("before");
    const size_t forwarded = Chain.Forwarded.size();
    const int looks = Board.Looks;

    Board.HeldByOther = true;
    OtherProgramCopies("held");
    EXPECT_EQ(Board.Looks, looks + 1) << "one try, no waiting in the notice";
    EXPECT_EQ(Chain.Forwarded.size(), forwarded + 1) << "the next viewer is told at once";
    EXPECT_EQ(Chain.Forwarded.back().to, NextViewer);
    ASSERT_EQ(Host.Posted.size(), 1u) << "a look again is due at once";
    EXPECT_EQ(Host.Posted.front().Wnd, Host.Members->Handle);
    EXPECT_TRUE(Timers().empty());
    EXPECT_EQ(Entries(*ClipList), (Texts{"before"}));

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Tick());
    EXPECT_EQ(Board.Looks, looks + 4) << "one look per tick";
    EXPECT_EQ(Entries(*ClipList), (Texts{"before"}));

    Board.HeldByOther = false;
    ASSERT_TRUE(Tick());
    EXPECT_EQ(Entries(*ClipList), (Texts{"held", "before"}));
    EXPECT_EQ(ClipBox.Items(), (Texts{"held", "before"}));
    EXPECT_FALSE(LookDue()) << "read: no more looks";
    EXPECT_EQ(Chain.Forwarded.size(), forwarded + 1) << "a late read tells the chain nothing more";

    TellBothWays(); // late notices of the change read
    EXPECT_EQ(Entries(*ClipList), (Texts{"held", "before"})) << "recorded once";
}

TEST_F(HeldClipboardTest, AClipboardHeldForLongerThanAboutHalfASecondIsGivenUp) {
    StartProgram();
    Board.HeldByOther = true;
    OtherProgramCopies("held too long");
    int quick = 0;
    while (!Host.Posted.empty() && quick < 1000 && Tick())
        ++quick;
    EXPECT_EQ(quick, TClipVw::QuickLooks) << "a few looks at once, then the timer's pace";
    ASSERT_EQ(Timers().size(), 1u);
    const UInt period = Timers().begin()->second;
    const int ticks = TickUntilStopped();
    EXPECT_GE(ticks * period, 400u) << ticks << " looks " << period << " ms apart";
    EXPECT_LE(ticks * period, 600u) << ticks << " looks " << period << " ms apart";
    EXPECT_TRUE(ClipList->Count == 0);

    Board.HeldByOther = false;
    EXPECT_FALSE(Tick()) << "nothing is looked at any more";
    EXPECT_EQ(ClipList->Count, 0);
    OtherProgramCopies("next");
    EXPECT_EQ(Entries(*ClipList), (Texts{"next"})) << "the next copy is recorded as ever";
}

// What happens, step by step, to the history.
enum class Do { Copy, CopyUntold, Hold, Release, Tick, LateNotice };
struct Step {
    Do What;
    AnsiText Text = {};
    int Times = 1;
};
struct Story {
    const char* Name;
    std::vector<Step> Steps;
    Texts History; // newest first
};

TEST_F(HeldClipboardTest, OnlyTheNewestChangeIsReadAndEachTextIsRecordedOnceInOrder) {
    const Story stories[] = {
        {"a newer copy told while waiting takes the place of the older",
         {{Do::Copy, "a"}, {Do::Hold}, {Do::Copy, "b"}, {Do::Copy, "c"}, {Do::Release},
          {Do::Tick}, {Do::Tick}},
         {"c", "a"}},
        {"a newer copy told after the wait ends is recorded after it",
         {{Do::Hold}, {Do::Copy, "a"}, {Do::Release}, {Do::Tick}, {Do::Copy, "b"}, {Do::Tick}},
         {"b", "a"}},
        {"the timer reads the copy whose notice is still on its way, once",
         {{Do::Hold}, {Do::Copy, "a"}, {Do::CopyUntold, "b"}, {Do::Release}, {Do::Tick},
          {Do::LateNotice}, {Do::LateNotice}, {Do::Tick}},
         {"b"}},
        {"a free clipboard at the next notice is read then, the wait dropped",
         {{Do::Copy, "a"}, {Do::Hold}, {Do::Copy, "b"}, {Do::Release}, {Do::Copy, "c"},
          {Do::Tick}},
         {"c", "a"}},
        {"each newly told copy is waited for as long as the first",
         {{Do::Hold}, {Do::Copy, "a"}, {Do::Tick, "", 10}, {Do::Copy, "b"}, {Do::Tick, "", 10},
          {Do::Release}, {Do::Tick}},
         {"b"}},
        {"the same text copied again while waiting is not repeated",
         {{Do::Copy, "a"}, {Do::Hold}, {Do::Copy, "a"}, {Do::Release}, {Do::Tick}},
         {"a"}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.Name);
        StartProgram();
        for (const Step& step : story.Steps)
            for (int i = 0; i < step.Times; ++i) switch (step.What) {
            case Do::Copy: OtherProgramCopies(step.Text); break;
            case Do::CopyUntold: SilentCopy(step.Text); break;
            case Do::Hold: Board.HeldByOther = true; break;
            case Do::Release: Board.HeldByOther = false; break;
            case Do::Tick: Tick(); break;
            case Do::LateNotice: TellBothWays(); break;
            }
        EXPECT_EQ(Entries(*ClipList), story.History);
        EXPECT_EQ(ClipBox.Items(), story.History);
        EXPECT_FALSE(LookDue());
        ExitAndForget();
    }
}

// How the system tells of our own write in the middle of a wait.
enum class Told { AtOnce, Late, WriteWaits };

TEST_F(HeldClipboardTest, OurOwnWriteDuringAWaitIsNotRecordedAndTheNextCopyIs) {
    const struct {
        const char* Name;
        Told How;
        Texts History;
    } cases[] = {
        {"the write's notice comes at once", Told::AtOnce, {"c", "x", "a"}},
        {"the write's notice comes after the timer", Told::Late, {"c", "x", "a"}},
        {"the write waits while the clipboard is held", Told::WriteWaits, {"c", "b", "x", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartProgram();
        OtherProgramCopies("a");
        OtherProgramCopies("x");
        Board.HeldByOther = true;
        OtherProgramCopies("b"); // waited for
        if (c.How != Told::WriteWaits) Board.HeldByOther = false;
        if (c.How == Told::Late) Board.OnChange = nullptr;
        ClipBox.SetSelected(1, true);
        CopyJoined(DivNone, true); // our own copy of "a", not the newest entry
        Board.HeldByOther = false;
        TickUntilStopped();
        if (c.How == Told::Late) {
            TellBothWays();
            Board.OnChange = [this] { TellBothWays(); };
        }
        // A write that waited goes through once the holder lets go, after the change
        // waited for is read.
        ASSERT_EQ(Board.Text, "a") << "our own copy";
        OtherProgramCopies("c");
        EXPECT_EQ(Entries(*ClipList), c.History);
        EXPECT_EQ(ClipBox.Items(), c.History);
        ExitAndForget();
    }
}

TEST_F(HeldClipboardTest, APrivateCopyFoundAfterTheWaitIsPassedOver) {
    StartProgram();
    Board.HeldByOther = true;
    Board.AsksNotToRecord = true;
    OtherProgramCopies("secret");
    Board.HeldByOther = false;
    Tick();
    EXPECT_EQ(ClipList->Count, 0);
    EXPECT_FALSE(LookDue());
}

} // namespace
} // namespace mob
