// The commands' own work on a clipboard that another program holds open: nothing waits on
// the spot; each write or read is tried again from the shared window's timer, in the order
// the commands asked for it, and what a command does after its write (the return to the
// previous window) follows it. The case commands leave a clipboard without text alone.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/commands.h"
#include "clip/cliplist.h"
#include "support/program.h"

namespace mob {
namespace {

using Texts = std::vector<AnsiText>;

class HeldWriteTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        OtherProgramCopies("older");
        OtherProgramCopies("newer");
        FormWnd.SetVisible(true);
        Windows.Foreground = FormWnd.Handle();
        ClipBox.SetSelected(1, true); // "older"
        Writes = Board.Writes;
    }

    // One tick of every timer on the shared window; false when none runs.
    bool Tick() {
        const auto timers = Host.Timers;
        for (const auto& [key, ms] : timers) {
            LResult r = 0;
            DispatchSharedMessage(Host, key.first, msg::Timer, key.second, 0, r);
        }
        return !timers.empty();
    }
    // The clipboard is held for so many ticks (for good when negative), then let go of;
    // ticks until nothing is waited for any more, and says how many it took.
    int HoldFor(int ticks) {
        int n = 0;
        for (; n < 1000; ++n) {
            if (n == ticks) Board.HeldByOther = false;
            if (!Tick()) break;
        }
        Board.HeldByOther = false;
        return n;
    }

    Hwnd Editor = test::FakeHwnd(40);
    int Writes = 0;
};

struct HeldCase {
    const char* What;
    std::vector<std::int32_t> Commands; // run one after the other while the clipboard is held
    int HeldTicks;                      // -1: held for good
    AnsiText Board;
    int Writes;
};

TEST_F(HeldWriteTest, CommandsOnAHeldClipboardWaitFromATimerInTheirOrderAndGiveUpInTime) {
    const std::vector<HeldCase> cases = {
        {"a copy, let go of after five ticks", {1}, 5, "older", 1},
        {"upper case, let go of at once", {35}, 0, "NEWER", 1},
        {"upper case, let go of for the last try", {35}, TClipJobs::RetryTries - 1, "NEWER", 1},
        {"upper case, let go of one tick too late", {35}, TClipJobs::RetryTries, "newer", 0},
        {"a copy and then upper case, in that order", {1, 35}, 3, "OLDER", 2},
        {"upper case and then a copy, in that order", {35, 1}, 3, "older", 2},
        {"a copy held for good", {1}, -1, "newer", 0},
        {"lower case held for good", {36}, -1, "newer", 0},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.What);
        Board.Text = "newer";
        Board.HasText = true;
        Writes = Board.Writes;
        Board.HeldByOther = true;
        for (std::int32_t command : c.Commands)
            DoCommand(command);
        EXPECT_EQ(Board.Writes, Writes) << "written while held";
        EXPECT_FALSE(Host.Timers.empty()) << "nothing waits for the clipboard";
        const int ticks = HoldFor(c.HeldTicks);
        EXPECT_LE(ticks, static_cast<int>(c.Commands.size()) * (TClipJobs::RetryTries + 1) + 1)
            << "the wait is bounded";
        EXPECT_EQ(Board.Text, c.Board);
        EXPECT_EQ(Board.Writes - Writes, c.Writes);
        EXPECT_FALSE(ClipVw->ClipboardWorkPending());
        EXPECT_TRUE(Host.Timers.empty()) << "the timer stops once the work is done";
        EXPECT_EQ(ClipBox.Items(), (Texts{"newer", "older"})) << "our own writes are not recorded";
        EXPECT_FALSE(ClipVw->SkipNext) << "a skip left set would swallow the next copy";
    }
    OtherProgramCopies("next");
    EXPECT_EQ(ClipBox.Items(), (Texts{"next", "newer", "older"}));
}

TEST_F(HeldWriteTest, TheReturnAfterACopyWaitsForTheWriteAndAPlainReturnDoesNot) {
    Board.HeldByOther = true;
    DoCommand(4);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tick());
        EXPECT_TRUE(Windows.ForegroundCalls.empty()) << "returned before the copy was written";
    }
    Board.HeldByOther = false;
    ASSERT_TRUE(Tick());
    EXPECT_EQ(Board.Text, "older");
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{Editor});
    EXPECT_EQ(Windows.Foreground, Editor);

    // The return alone has nothing to wait for.
    Windows.Foreground = FormWnd.Handle();
    Board.HeldByOther = true;
    DoCommand(3);
    EXPECT_EQ(Windows.Foreground, Editor);
    EXPECT_TRUE(Host.Timers.empty());
}

TEST_F(HeldWriteTest, TheCaseCommandsLeaveAClipboardWithoutTextAsItIs) {
    Board.HasText = false;
    Board.Text.clear();
    Board.HasPicture = true;
    for (std::int32_t command : {35, 36}) {
        SCOPED_TRACE(command);
        DoCommand(command);
        EXPECT_TRUE(Board.HasPicture) << "the picture was replaced";
        EXPECT_FALSE(Board.HasText);
        EXPECT_EQ(Board.Writes, Writes);
        EXPECT_FALSE(ClipVw->SkipNext);
        EXPECT_TRUE(Host.Timers.empty());
    }
    // An empty text is no text to change either.
    Board.HasText = true;
    DoCommand(35);
    EXPECT_EQ(Board.Writes, Writes);
    OtherProgramCopies("next");
    EXPECT_EQ(ClipBox.Item(0), "next");
}

TEST_F(HeldWriteTest, InsertingTheClipboardIntoTheSavedListWaitsForAHeldClipboard) {
    DoCommand(14);
    Board.HeldByOther = true;
    DoCommand(17);
    EXPECT_EQ(ReserveBox.Count(), 0);
    HoldFor(4);
    EXPECT_EQ(ReserveBox.Items(), Texts{"newer"});
    ASSERT_EQ(ReserveList->Count, 1);
    EXPECT_EQ(NodeAt<TClipNode>(ReserveList->Head)->Entry.Ansi, "newer");
}

TEST_F(HeldWriteTest, TheSessionEndingWhileTheViewerPassesANoticeOnFreesNothingUnderIt) {
    Chain.First = test::FakeHwnd(70);
    bool canClose = true;
    MainForm->FormCloseQuery(canClose); // a fresh start with a viewer after ours
    delete MainForm;
    MainForm = nullptr;
    StartProgram();
    // The next viewer takes its time; meanwhile the system ends the session.
    int endings = 0;
    Chain.WhileForwarding = [&] {
        if (endings++ == 0) Send(msg::EndSession, 1);
    };
    OtherProgramCopies("last");
    Chain.WhileForwarding = nullptr;
    EXPECT_TRUE(MainForm->ShutDown());
    EXPECT_EQ(Files.Files["Text.200"], std::string("last\0newer\0older\0", 17)) << "saved at once";
    ASSERT_NE(ClipVw, nullptr) << "freed under the viewer that was still passing the notice on";
    // Once the notice is passed on, the timer frees what the exit frees.
    bool freeTimer = false;
    for (const auto& [id, ms] : FormWnd.Timers)
        freeTimer = freeTimer || id == FreeTimerId;
    ASSERT_TRUE(freeTimer);
    Send(msg::Timer, FreeTimerId);
    EXPECT_EQ(ClipVw, nullptr);
    EXPECT_EQ(ClipList, nullptr);
    EXPECT_EQ(Chain.Left.size(), 2u) << "the viewer left the chain once, when freed";
    for (const auto& [id, ms] : FormWnd.Timers)
        EXPECT_NE(id, FreeTimerId);
}

} // namespace
} // namespace mob
