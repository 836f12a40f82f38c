// The shared hidden window and TClipVw on the system's real clipboard viewer chain, with
// viewers of other programs (each in a thread of its own) beside it.
#include <gtest/gtest.h>

#include <memory>

#include "clip/clipvw.h"
#include "clip/win32/winclip.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::CopyText;
using test::win::NextEvent;
using test::win::PumpUntil;
using test::win::TestWindow;
using test::win::ViewerThread;

// Counts the raw notices in WndProc and the changes the base class accepts in OnClipChange, so a
// test can tell how often the system spoke from how often the viewer acted.
class RecordingViewer : public TClipVw {
  public:
    // The base is built with DeferJoin because joining brings a notice at once. Inside the base
    // constructor that notice could not reach the overrides here, and the counters would not be
    // initialised yet.
    RecordingViewer(IHiddenWindowHost& host, IClipChain& chain)
        : TClipVw(host, &chain, DeferJoin{}) {
        JoinChain();
    }
    LResult WndProc(Hwnd wnd, UInt message, WParam wParam, LParam lParam, bool& handled) override {
        // Counted before the base class sees the message, so a notice it does not take as a new
        // change still shows up here.
        if (message == WM_DRAWCLIPBOARD) ++Draws;
        if (message == WM_CLIPBOARDUPDATE) ++Updates;
        return TClipVw::WndProc(wnd, message, wParam, lParam, handled);
    }
    void OnClipChange() override {
        ++Changes;
        // Numbers the moment of handling, to be compared with the number another viewer's thread
        // took for the same copy.
        LastEvent = NextEvent();
    }
    HWND Wnd() const { return static_cast<HWND>(Handle); }
    int Changes = 0;
    int LastEvent = 0;
    // The notifications as they came: from the chain, and from the system to its listener.
    int Draws = 0;
    int Updates = 0;
};

// Host and Chain are members, so they outlive the viewers that the tests create as locals and that
// refer to them.
class WinClipViewerTest : public ::testing::Test {
  protected:
    WinClipViewerTest() : Host(GetModuleHandleW(nullptr)) {
        test::win::ClearStaleViewer();
    }
    // A copy by another program.
    void Copy(const char* text) { ASSERT_TRUE(CopyText(Writer.Wnd(), text)); }

    win::THiddenWindowHost Host;
    win::TClipChain Chain;
    TestWindow Writer;
};

// Gives an empty string if the call fails; a name longer than 63 characters is cut.
std::wstring ClassOf(HWND wnd) {
    wchar_t name[64] = {};
    GetClassNameW(wnd, name, 64);
    return name;
}

std::wstring TitleOf(HWND wnd) {
    wchar_t title[64] = {};
    GetWindowTextW(wnd, title, 64);
    return title;
}

TEST_F(WinClipViewerTest, AChangeReachesOnClipChangeFirstAndThenTheNextViewer) {
    // The newest viewer becomes the head of the chain, so the one that should come after ours has
    // to join first.
    ViewerThread below;
    const int belowBefore = below.Draws();
    auto viewer = std::make_unique<RecordingViewer>(Host, Chain);
    const HWND shared = viewer->Wnd();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(ClassOf(shared), L"_B_Window");
    EXPECT_EQ(TitleOf(shared), L"_B_Window");
    EXPECT_FALSE(IsWindowVisible(shared));
    EXPECT_EQ(GetClipboardViewer(), shared);
    EXPECT_EQ(viewer->NextViewer, below.Wnd());
    // Joining told our viewer at once, and nobody else.
    EXPECT_EQ(viewer->Changes, 1);
    EXPECT_EQ(below.Draws(), belowBefore);

    for (int i = 1; i <= 3; ++i) {
        Copy("change");
        // Changes starts at 1 from joining, so after the second copy it must be 3 while the viewer
        // below has two more draws than before.
        ASSERT_TRUE(PumpUntil([&] {
            return viewer->Changes == 1 + i && below.Draws() == belowBefore + i;
        })) << "change "
            << i;
        // The lower number came first: our viewer handled the change before it passed the notice
        // on.
        EXPECT_LT(viewer->LastEvent, below.LastDrawEvent());
    }

    // The last member closes the shared window and the viewer leaves the chain.
    viewer.reset();
    EXPECT_FALSE(IsWindow(shared));
    EXPECT_EQ(GetClipboardViewer(), below.Wnd());
    Copy("after");
    // Three copies in the loop and this one make four.
    EXPECT_TRUE(PumpUntil([&] { return below.Draws() == belowBefore + 4; }));

    // A later member gets a window of its own again and joins anew.
    RecordingViewer again(Host, Chain);
    ASSERT_TRUE(IsWindow(again.Wnd()));
    EXPECT_EQ(GetClipboardViewer(), again.Wnd());
    EXPECT_EQ(again.NextViewer, below.Wnd());
}

TEST_F(WinClipViewerTest, WhenTheNextViewerLeavesTheOneAfterItBecomesNext) {
    // Joined in reverse, which gives the chain viewer, next, last.
    ViewerThread last;
    ViewerThread next;
    RecordingViewer viewer(Host, Chain);
    ASSERT_EQ(viewer.NextViewer, next.Wnd());
    ASSERT_EQ(next.Next(), last.Wnd());

    next.Leave();
    // The removal is announced to the head of the chain, our window, so this thread must pump
    // messages while the other one leaves.
    ASSERT_TRUE(PumpUntil([&] { return next.HasLeft(); }));
    EXPECT_EQ(viewer.NextViewer, last.Wnd());

    const int lastBefore = last.Draws();
    const int nextBefore = next.Draws();
    Copy("change");
    // Once last has its notice, a link still pointing through next would have shown in next's
    // count.
    EXPECT_TRUE(PumpUntil([&] { return last.Draws() == lastBefore + 1; }));
    EXPECT_EQ(next.Draws(), nextBefore);
}

TEST_F(WinClipViewerTest, AViewerFurtherDownLeavingIsPassedOnUnchanged) {
    ViewerThread last;
    ViewerThread next;
    RecordingViewer viewer(Host, Chain);
    ASSERT_EQ(viewer.NextViewer, next.Wnd());

    last.Leave();
    ASSERT_TRUE(PumpUntil([&] { return last.HasLeft(); }));
    // The window removed is not our next viewer, so our link stays and the message travels on to
    // next, which has to drop its own link.
    EXPECT_EQ(viewer.NextViewer, next.Wnd());
    const std::vector<ViewerThread::ChainChange> told = next.ChainChanges();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Removed, last.Wnd());
    // Nobody stood after last, so the successor announced is null.
    EXPECT_EQ(told[0].Next, nullptr);
    EXPECT_EQ(next.Next(), nullptr);

    const int nextBefore = next.Draws();
    Copy("change");
    EXPECT_TRUE(PumpUntil([&] { return next.Draws() == nextBefore + 1; }));
}

TEST_F(WinClipViewerTest, AsTheLastOfTheChainItTellsNobody) {
    RecordingViewer viewer(Host, Chain);
    ASSERT_EQ(viewer.NextViewer, nullptr);
    Copy("change");
    // One change from joining and one from the copy, with a null next viewer to pass it to.
    EXPECT_TRUE(PumpUntil([&] { return viewer.Changes == 2; }));
}

TEST_F(WinClipViewerTest, TheSystemTellsOfEachChangeBothWaysAndTheViewerTakesItOnce) {
    RecordingViewer viewer(Host, Chain);
    ASSERT_TRUE(viewer.Listening) << "no clipboard format listener on this system";
    ASSERT_EQ(viewer.Updates, 0) << "listening is no change";
    const int joined = viewer.Changes, draws = viewer.Draws;
    for (int i = 1; i <= 3; ++i) {
        const std::uint32_t before = Chain.Sequence();
        Copy("change");
        EXPECT_NE(Chain.Sequence(), before) << "the sequence number tells the changes apart";
        // Waits for both notices of a copy before the next one, so that each is matched to its own
        // change.
        ASSERT_TRUE(PumpUntil([&] { return viewer.Draws == draws + i && viewer.Updates == i; }))
            << "change " << i << ": " << viewer.Draws - draws << " from the chain, "
            << viewer.Updates << " from the system";
    }
    // The condition is never true, so this pumps for the whole time and a late duplicate would be
    // counted before the checks below.
    PumpUntil([] { return false; }, 500); // whatever else might still come
    EXPECT_EQ(viewer.Updates, 3);
    EXPECT_EQ(viewer.Changes, joined + 3) << "one each, not one per way";
}

TEST_F(WinClipViewerTest, AViewerJoinedAfterItThatSwallowsEveryNoticeDoesNotSilenceIt) {
    RecordingViewer viewer(Host, Chain);
    ASSERT_TRUE(viewer.Listening);
    // The empty handler passes nothing on, and having joined last this viewer is the head, so the
    // chain's notices end with it.
    ViewerThread swallower(ViewerThread::Mode::Answering, [](HWND, HWND, WPARAM, LPARAM) {});
    ASSERT_EQ(swallower.Next(), viewer.Wnd());
    const int changes = viewer.Changes, draws = viewer.Draws, heard = swallower.Draws();
    for (int i = 1; i <= 2; ++i) {
        Copy("change");
        // The viewer above hears of it in a thread of its own; its notice on joining may
        // come in late, so it may have heard one more.
        ASSERT_TRUE(PumpUntil([&] {
            // Our viewer's count must match exactly, and it can rise only through the listener's
            // notice.
            return viewer.Changes == changes + i && swallower.Draws() >= heard + i;
        })) << "change "
            << i;
    }
    EXPECT_EQ(viewer.Draws, draws) << "the chain told nothing";
}

} // namespace
} // namespace mob
