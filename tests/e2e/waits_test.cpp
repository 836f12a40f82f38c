// Nothing the program does waits on its one thread for another program: the case commands on
// a clipboard that the test holds open answer every message meanwhile and finish once it is
// let go of, they leave a picture alone, and a hung viewer at the head of the chain does not
// keep the program from ending.
#include "e2e/keys_support.h"
#include "e2e/pinger_support.h"

namespace mob::e2e {
namespace {

using test::win::OpenedClipboard;
using test::win::ViewerThread;

constexpr DWORD HoldMs = 600;

class WaitsTest : public ViewsTest {};

TEST_F(WaitsTest, TheCaseCommandsOnAHeldClipboardAnswerEveryMessageAndFinishOnceItIsFree) {
    // U and L change the case; M enters and leaves the memo view.
    ASSERT_TRUE(
        WriteBytes(In(L"UsrKey.200"),
                   KeyFileOf({{35, 'U', NoShift}, {36, 'L', NoShift}, {13, 'M', NoShift}})));
    // Joined before Mobrey: it hears of a change only once Mobrey has handled it.
    ViewerThread below;
    Mobrey& m = StartReady();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    const HWND box = Views.ClipListBox;

    const struct {
        WORD Key;
        std::string Before, After;
    } steps[] = {{'U', "Mixed case", "MIXED CASE"}, {'L', "Mixed Case", "mixed case"}};
    std::vector<std::string> history;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.After);
        const int copied = below.Draws();
        Copy(step.Before);
        history.insert(history.begin(), step.Before);
        ASSERT_EQ(WaitRows(box, history), history);
        ASSERT_TRUE(PumpUntil([&] { return below.Draws() > copied; }));
        PingerThread pinger(m.Form());
        const int heard = below.Draws();
        {
            // The test's own window holds the clipboard while the key is pressed, and
            // answers its messages meanwhile.
            OpenedClipboard held(Writer.Wnd());
            ASSERT_TRUE(held.IsOpen());
            ASSERT_TRUE(PressKey(step.Key));
            PumpUntil([] { return false; }, HoldMs);
            EXPECT_EQ(below.Draws(), heard) << "the clipboard changed while it was held";
        }
        EXPECT_TRUE(PumpUntil([&] { return below.Draws() > heard; }))
            << "the command did not finish once the clipboard was free";
        EXPECT_EQ(ClipboardText(Writer.Wnd()), step.After);
        pinger.Stop();
        std::printf("%s: worst answer %.1f ms over %d pings\n", step.After.c_str(),
                    pinger.WorstMs(), pinger.Pings());
        EXPECT_GT(pinger.Pings(), 10) << "the hold was over before it was measured";
        EXPECT_EQ(pinger.Unanswered(), 0);
        EXPECT_LE(pinger.WorstMs(), 50.0) << "a message waited for the answer";
        EXPECT_EQ(Rows(box), history) << "the program's own write went into the history";
    }

    {
        SCOPED_TRACE("a picture");
        ASSERT_TRUE(CopyBitmapOnly(Writer.Wnd()));
        ASSERT_TRUE(PressKey('U'));
        ASSERT_TRUE(PressKey('L'));
        // Keys are taken in order: once M has shown the memo, U and L have run.
        ASSERT_TRUE(PressKey('M'));
        ASSERT_TRUE(PumpUntil([&] { return Showing(Views.Memo); }));
        ASSERT_TRUE(PressKey('M'));
        ASSERT_TRUE(PumpUntil([&] { return Showing(box); }));
        OpenedClipboard clip(Writer.Wnd());
        ASSERT_TRUE(clip.IsOpen());
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP)) << "the picture was replaced";
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    }
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(WaitsTest, AHungViewerAtTheHeadOfTheChainDoesNotHoldUpTheExit) {
    Mobrey& m = StartReady();
    // Joined after Mobrey: the system hands Mobrey's leave to it, and it never answers.
    ViewerThread hung(ViewerThread::Mode::HangsAfterJoining);
    ASSERT_EQ(GetClipboardViewer(), hung.Wnd());
    ASSERT_EQ(hung.Next(), m.SharedWindow());
    EXPECT_TRUE(m.Answers());
    EXPECT_EQ(m.Close(), 0u) << "Mobrey is stuck leaving the chain";
}

} // namespace
} // namespace mob::e2e
