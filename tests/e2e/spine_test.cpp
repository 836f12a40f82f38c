// The program's life seen from outside: one instance only, an invisible start without a
// task-bar button, a well-behaved member of the clipboard viewer chain, and a window that
// minimize and close only hide.
#include "e2e/history_support.h"

#include <set>

namespace mob::e2e {
namespace {

using test::win::ViewerThread;
using test::win::WindowsOf;

bool HasVisibleWindow(DWORD pid) {
    for (HWND wnd : WindowsOf(pid))
        if (IsWindowVisible(wnd)) return true;
    return false;
}

TEST_F(MobreyTest, ASecondStartEndsSilentlyAndTheFirstKeepsRunning) {
    Mobrey& first = Start();
    ASSERT_TRUE(first.WaitReady());

    Mobrey& second = Start();
    bool secondShowedAWindow = false;
    ASSERT_TRUE(PumpUntil([&] {
        secondShowedAWindow = secondShowedAWindow || HasVisibleWindow(second.Pid());
        return !second.Running();
    })) << "the second start did not end";
    EXPECT_FALSE(secondShowedAWindow) << "no window and no message box";
    EXPECT_EQ(second.Process.WaitExit(), 0u);

    EXPECT_TRUE(first.Running());
    EXPECT_EQ(AllMainForms(), std::vector<HWND>{first.Form()});
    EXPECT_TRUE(first.Answers());
    EXPECT_EQ(first.Close(), 0u);
}

TEST_F(MobreyTest, TwoStartsAtTheSameMomentLeaveExactlyOneThatRecordsCopies) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Both created held and let go together: neither has run a line before the other.
        Mobrey& a = Start(false);
        Mobrey& b = Start(false);
        a.Process.Resume();
        b.Process.Resume();
        ASSERT_TRUE(PumpUntil([&] { return !a.Running() || !b.Running(); })) << "both kept running";
        Mobrey& survivor = a.Running() ? a : b;
        Mobrey& ended = a.Running() ? b : a;
        EXPECT_EQ(ended.Process.WaitExit(), 0u);
        ASSERT_TRUE(survivor.WaitReady()) << "neither of the two started";
        EXPECT_EQ(AllMainForms(), std::vector<HWND>{survivor.Form()});
        EXPECT_FALSE(ended.Running());
        // The one left works: it answers and records what another program copies.
        EXPECT_TRUE(survivor.Answers());
        const std::optional<FormViews> views = ViewsOf(survivor.Form());
        ASSERT_TRUE(views);
        const std::string text = "copied after two starts, round " + std::to_string(round);
        Copy(text);
        EXPECT_EQ(WaitRows(views->ClipListBox, {text}), std::vector<std::string>{text});
        ASSERT_EQ(survivor.Close(), 0u);
        DeleteFileW(In(L"Text.200").c_str());
    }
}

TEST_F(MobreyTest, StartingShowsNothingOnScreenAndLeavesNoTaskBarButton) {
    Mobrey& m = Start();
    std::set<std::wstring> seenOnScreen;
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND wnd : WindowsOf(m.Pid()))
            if (IsWindowVisible(wnd) && OnScreen(wnd)) seenOnScreen.insert(Describe(wnd));
        return !m.Running() || m.Ready();
    }));
    ASSERT_TRUE(m.Running());
    for (const std::wstring& seen : seenOnScreen)
        ADD_FAILURE() << "on screen: " << Narrow(seen);

    EXPECT_TRUE(TaskBarWindows(m.Pid()).empty());
    // The form itself gets no button when it is shown later: it is owned by a hidden window
    // and does not ask for one.
    HWND form = m.Form();
    HWND owner = GetWindow(form, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_FALSE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    // Called up, it appears where start-up put it back (the default place on a first run),
    // still without a button.
    ShowWindow(form, SW_SHOWNA);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form) != FALSE; }));
    RECT r{};
    GetWindowRect(form, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 150);
    EXPECT_TRUE(OnScreen(form));
    EXPECT_TRUE(TaskBarWindows(m.Pid()).empty());
}

TEST_F(MobreyTest, ViewersAroundItGetEveryChangeWhileItRunsAndAfterItHasEnded) {
    ViewerThread below; // joined before Mobrey
    Mobrey& m = Start();
    ASSERT_TRUE(m.WaitReady());
    const HWND shared = m.SharedWindow();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GetClipboardViewer(), shared);
    ViewerThread above; // joined after Mobrey
    ASSERT_EQ(above.Next(), shared);

    auto everyoneGets = [&](const char* what, int changes) {
        const int a = above.Draws(), b = below.Draws();
        for (int i = 1; i <= changes; ++i) {
            Copy(what);
            ASSERT_TRUE(PumpUntil([&] { return above.Draws() == a + i && below.Draws() == b + i; }))
                << what << ": change " << i << " did not reach every viewer";
        }
    };
    everyoneGets("while Mobrey runs", 3);

    EXPECT_EQ(m.Close(), 0u);
    EXPECT_FALSE(IsWindow(shared)) << "the shared hidden window outlived the program";
    // Leaving, Mobrey told the chain which viewer follows it.
    EXPECT_EQ(above.Next(), below.Wnd());
    everyoneGets("after Mobrey has ended", 2);
}

TEST_F(MobreyTest, AHungViewerBelowDoesNotStopMobreyAnswering) {
    ViewerThread hung(ViewerThread::Mode::HangsAfterJoining);
    Mobrey& m = Start();
    ASSERT_TRUE(m.WaitReady());
    ASSERT_EQ(GetClipboardViewer(), m.SharedWindow());

    for (int i = 0; i < 3; ++i)
        Copy("while the viewer below hangs");
    EXPECT_TRUE(m.Answers());
    // A thread stuck in a send to the hung viewer would still answer sent messages, but it
    // would never get to a posted one: the exit.
    EXPECT_EQ(m.Close(), 0u) << "Mobrey is stuck passing notifications to the hung viewer";
}

TEST_F(MobreyTest, MinimizeAndCloseFromTheSystemMenuOnlyHide) {
    Mobrey& m = Start();
    ASSERT_TRUE(m.WaitReady());
    HWND form = m.Form();
    const HWND shared = m.SharedWindow();
    for (WPARAM command : {WPARAM{SC_MINIMIZE}, WPARAM{SC_CLOSE}}) {
        SCOPED_TRACE(command == SC_MINIMIZE ? "minimize" : "close");
        ShowWindow(form, SW_SHOWNA);
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form) != FALSE; }));
        DWORD_PTR result = 0;
        ASSERT_NE(
            SendMessageTimeoutW(form, WM_SYSCOMMAND, command, 0, SMTO_NORMAL, WaitBoundMs, &result),
            0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(form); })) << "still shown";
        EXPECT_FALSE(IsIconic(form)) << "hidden, not minimized";
        EXPECT_TRUE(m.Running());
        EXPECT_TRUE(m.Answers());
    }
    // Still resident and still watching the clipboard.
    EXPECT_TRUE(IsWindow(shared));
    EXPECT_EQ(GetClipboardViewer(), shared);
    EXPECT_EQ(m.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
