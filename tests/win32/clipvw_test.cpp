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

class RecordingViewer : public TClipVw {
  public:
    RecordingViewer() : TClipVw(DeferJoin{}) { JoinChain(); }
    void OnClipChange() override {
        ++Changes;
        LastEvent = NextEvent();
    }
    HWND Wnd() const { return static_cast<HWND>(Handle); }
    int Changes = 0;
    int LastEvent = 0;
};

class WinClipViewerTest : public ::testing::Test {
  protected:
    WinClipViewerTest() : Host(GetModuleHandleW(nullptr)) {
        SetHiddenWindowHost(&Host);
        SetClipChain(&Chain);
        test::win::ClearStaleViewer();
    }
    ~WinClipViewerTest() override {
        SetClipChain(nullptr);
        SetHiddenWindowHost(nullptr);
    }
    // A copy by another program.
    void Copy(const char* text) { ASSERT_TRUE(CopyText(Writer.Wnd(), text)); }

    win::THiddenWindowHost Host;
    win::TClipChain Chain;
    TestWindow Writer;
};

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
    ViewerThread below;
    const int belowBefore = below.Draws();
    auto viewer = std::make_unique<RecordingViewer>();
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
        ASSERT_TRUE(PumpUntil([&] {
            return viewer->Changes == 1 + i && below.Draws() == belowBefore + i;
        })) << "change "
            << i;
        EXPECT_LT(viewer->LastEvent, below.LastDrawEvent());
    }

    // The last member closes the shared window and the viewer leaves the chain.
    viewer.reset();
    EXPECT_FALSE(IsWindow(shared));
    EXPECT_EQ(GetClipboardViewer(), below.Wnd());
    Copy("after");
    EXPECT_TRUE(PumpUntil([&] { return below.Draws() == belowBefore + 4; }));

    // A later member gets a window of its own again and joins anew.
    RecordingViewer again;
    ASSERT_TRUE(IsWindow(again.Wnd()));
    EXPECT_EQ(GetClipboardViewer(), again.Wnd());
    EXPECT_EQ(again.NextViewer, below.Wnd());
}

TEST_F(WinClipViewerTest, WhenTheNextViewerLeavesTheOneAfterItBecomesNext) {
    ViewerThread last;
    ViewerThread next;
    RecordingViewer viewer;
    ASSERT_EQ(viewer.NextViewer, next.Wnd());
    ASSERT_EQ(next.Next(), last.Wnd());

    next.Leave();
    ASSERT_TRUE(PumpUntil([&] { return next.HasLeft(); }));
    EXPECT_EQ(viewer.NextViewer, last.Wnd());

    const int lastBefore = last.Draws();
    const int nextBefore = next.Draws();
    Copy("change");
    EXPECT_TRUE(PumpUntil([&] { return last.Draws() == lastBefore + 1; }));
    EXPECT_EQ(next.Draws(), nextBefore);
}

TEST_F(WinClipViewerTest, AViewerFurtherDownLeavingIsPassedOnUnchanged) {
    ViewerThread last;
    ViewerThread next;
    RecordingViewer viewer;
    ASSERT_EQ(viewer.NextViewer, next.Wnd());

    last.Leave();
    ASSERT_TRUE(PumpUntil([&] { return last.HasLeft(); }));
    EXPECT_EQ(viewer.NextViewer, next.Wnd());
    const std::vector<ViewerThread::ChainChange> told = next.ChainChanges();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Removed, last.Wnd());
    EXPECT_EQ(told[0].Next, nullptr);
    EXPECT_EQ(next.Next(), nullptr);

    const int nextBefore = next.Draws();
    Copy("change");
    EXPECT_TRUE(PumpUntil([&] { return next.Draws() == nextBefore + 1; }));
}

TEST_F(WinClipViewerTest, AsTheLastOfTheChainItTellsNobody) {
    RecordingViewer viewer;
    ASSERT_EQ(viewer.NextViewer, nullptr);
    Copy("change");
    EXPECT_TRUE(PumpUntil([&] { return viewer.Changes == 2; }));
}

} // namespace
} // namespace mob
