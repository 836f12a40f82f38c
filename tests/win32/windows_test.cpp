#include <gtest/gtest.h>

#include <windows.h>

#include "place/focus.h"
#include "place/placement.h"
#include "place/win32/winwindows.h"
#include "place/wndpos.h"
#include "ui/win32/winui.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::ChildProcess;
using test::win::PumpUntil;
using test::win::TestWindow;

// A shown top-level window of the test's own. A popup rather than a captioned window: under
// Wine without a window manager, taking down a captioned window waits seconds for a state
// change that never comes.
class ShownWindow : public TestWindow {
  public:
    explicit ShownWindow(int showCommand) : TestWindow({}, WS_POPUP | WS_BORDER) {
        if (Wnd() && showCommand != SW_HIDE) ShowWindow(Wnd(), showCommand);
    }
    HWND Get() const { return Wnd(); }
};

// Puts the windows directly one below the other, the first on top of all ordinary windows.
void StackInOrder(std::initializer_list<HWND> windows) {
    HWND above = HWND_TOP;
    for (HWND w : windows) {
        SetWindowPos(w, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = w;
    }
}

class WinWindowsTest : public ::testing::Test {
  protected:
    win::TWinWindowSystem Windows;
};

TEST_F(WinWindowsTest, TheWalkPassesOverHiddenWindowsAndTakesAMinimizedOne) {
    ShownWindow list(SW_SHOWNOACTIVATE), hidden(SW_HIDE), minimized(SW_SHOWMINNOACTIVE),
        hidden2(SW_HIDE), editor(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(list.Get() && hidden.Get() && minimized.Get() && hidden2.Get() && editor.Get());
    StackInOrder({list.Get(), hidden.Get(), editor.Get()});
    ASSERT_EQ(GetWindow(list.Get(), GW_HWNDNEXT), hidden.Get());
    EXPECT_EQ(NextVisibleWindow(Windows, list.Get()), editor.Get());

    StackInOrder({list.Get(), hidden.Get(), hidden2.Get(), minimized.Get(), editor.Get()});
    ASSERT_TRUE(IsIconic(minimized.Get()));
    EXPECT_EQ(NextVisibleWindow(Windows, list.Get()), minimized.Get());
}

// Windows the user cannot switch to, of the real API: a tool window, one that takes no
// activation, a disabled one and one of no size. Under Wine there is no compositor to cloak
// windows, or none that says so: nothing counts as cloaked.
TEST_F(WinWindowsTest, TheWalkPassesOverWindowsTheUserCannotSwitchTo) {
    ShownWindow list(SW_SHOWNOACTIVATE), disabled(SW_SHOWNOACTIVATE), empty(SW_SHOWNOACTIVATE),
        editor(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(list.Get() && disabled.Get() && empty.Get() && editor.Get());
    auto shownWithExStyle = [](DWORD exStyle) {
        HWND w = CreateWindowExW(exStyle, L"STATIC", L"", WS_POPUP | WS_BORDER, 100, 100, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (w) ShowWindow(w, SW_SHOWNOACTIVATE);
        return w;
    };
    HWND tool = shownWithExStyle(WS_EX_TOOLWINDOW), noActivate = shownWithExStyle(WS_EX_NOACTIVATE);
    ASSERT_TRUE(tool && noActivate);
    EnableWindow(disabled.Get(), FALSE);
    SetWindowPos(empty.Get(), nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);

    EXPECT_NE(Windows.ExStyle(tool) & ExToolWindow, 0u);
    EXPECT_NE(Windows.ExStyle(noActivate) & ExNoActivate, 0u);
    EXPECT_EQ(Windows.ExStyle(editor.Get()) & (ExToolWindow | ExNoActivate), 0u);
    EXPECT_FALSE(Windows.IsEnabled(disabled.Get()));
    EXPECT_TRUE(Windows.IsEnabled(editor.Get()));
    for (HWND w : {list.Get(), tool, editor.Get()})
        EXPECT_FALSE(Windows.IsCloaked(w));

    StackInOrder({list.Get(), tool, noActivate, disabled.Get(), empty.Get(), editor.Get()});
    ASSERT_EQ(GetWindow(list.Get(), GW_HWNDNEXT), tool);
    EXPECT_EQ(NextVisibleWindow(Windows, list.Get()), editor.Get());
    DestroyWindow(tool);
    DestroyWindow(noActivate);
}

bool IsTopmost(HWND w) {
    return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

TEST_F(WinWindowsTest, AFrontDisplayListWindowHandsTheFocusToTheOrdinaryWindowBelow) {
    ShownWindow list(SW_SHOWNOACTIVATE), otherTopmost(SW_SHOWNOACTIVATE), editor(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(list.Get() && otherTopmost.Get() && editor.Get());
    SetWindowPos(editor.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Windows.SetTopmost(otherTopmost.Get(), true);
    Windows.SetTopmost(list.Get(), true);
    ASSERT_TRUE(IsTopmost(list.Get()));
    ASSERT_EQ(NextVisibleWindow(Windows, list.Get()), otherTopmost.Get());

    ReturnFocus(Windows, list.Get(), true);
    EXPECT_TRUE(IsTopmost(list.Get())) << "the list window stays on top";
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor.Get(); }));

    Windows.SetTopmost(list.Get(), false);
    EXPECT_FALSE(IsTopmost(list.Get()));
}

TEST_F(WinWindowsTest, StyleRectangleAndMinimizedStateAreTheWindowsOwn) {
    // Hidden, never shown: a captioned window only slows Wine down once it has been shown.
    TestWindow app({}, WS_OVERLAPPEDWINDOW);
    TestWindow dialog({}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    ShownWindow shown(SW_SHOWNOACTIVATE), minimized(SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(app.Wnd() && dialog.Wnd() && shown.Get() && minimized.Get());

    EXPECT_EQ(Windows.Style(app.Wnd()) & PlaceableStyle, PlaceableStyle);
    EXPECT_NE(Windows.Style(dialog.Wnd()) & PlaceableStyle, PlaceableStyle);
    EXPECT_NE(Windows.Style(dialog.Wnd()) & WS_CAPTION, 0u);

    SetWindowPos(shown.Get(), nullptr, 120, 80, 250, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    TRect r;
    ASSERT_TRUE(Windows.WindowRect(shown.Get(), r));
    EXPECT_EQ(r, (TRect{120, 80, 370, 230}));
    EXPECT_FALSE(Windows.IsIconic(shown.Get()));
    EXPECT_TRUE(Windows.IsIconic(minimized.Get()));
    EXPECT_TRUE(Windows.IsVisible(minimized.Get()));

    HWND gone = nullptr;
    {
        ShownWindow temp(SW_HIDE);
        gone = temp.Get();
    }
    EXPECT_FALSE(Windows.WindowRect(gone, r));
    EXPECT_EQ(Windows.Style(gone), 0u);
}

TEST_F(WinWindowsTest, TheMetricsAreTheSystemsOwnAndPositive) {
    const struct {
        TMetric metric;
        int index;
    } metrics[] = {{TMetric::CyFrame, SM_CYFRAME},
                   {TMetric::CyCaption, SM_CYCAPTION},
                   {TMetric::CyMenu, SM_CYMENU},
                   {TMetric::CxHThumb, SM_CXHTHUMB}};
    for (const auto& m : metrics) {
        SCOPED_TRACE(m.index);
        EXPECT_GT(Windows.SystemMetric(m.metric), 0);
        EXPECT_EQ(Windows.SystemMetric(m.metric), GetSystemMetrics(m.index));
    }
}

TEST_F(WinWindowsTest, TheMonitorsAreThoseOfTheRealScreen) {
    RECT primaryWork{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &primaryWork, 0));
    const TRect work{primaryWork.left, primaryWork.top, primaryWork.right, primaryWork.bottom};
    ASSERT_GT(work.Right - work.Left, 0);
    ASSERT_GT(work.Bottom - work.Top, 0);
    const int right = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);

    EXPECT_TRUE(Windows.MeetsMonitor({10, 10, 20, 20}));
    EXPECT_TRUE(Windows.MeetsMonitor({-50, 10, 50, 60})) << "partly off screen";
    EXPECT_TRUE(Windows.MeetsMonitor({0, 0, 1, 1}));
    EXPECT_FALSE(Windows.MeetsMonitor({right + 1000, 10, right + 1100, 60}));
    EXPECT_FALSE(Windows.MeetsMonitor({-32000, -32000, -31840, -31969}));

    EXPECT_EQ(Windows.NearestWorkArea({10, 10, 20, 20}), work);
    // Far above the top left of the primary monitor, which is nearest there.
    EXPECT_EQ(Windows.NearestWorkArea({-32000, -32000, -31840, -31969}), work);

    // Stored bounds far off screen come back onto it; bounds on it stay.
    const TBounds lost = KeepOnSomeMonitor(Windows, {right + 5000, 150, 131, 205});
    EXPECT_TRUE(Windows.MeetsMonitor(
        {lost.Left, lost.Top, lost.Left + lost.Width, lost.Top + lost.Height}));
    EXPECT_EQ(lost.Width, 131);
    EXPECT_EQ(KeepOnSomeMonitor(Windows, {150, 150, 131, 205}), (TBounds{150, 150, 131, 205}));
}

// Another program's ordinary window, shown and activated. Ended by termination: a closed
// captioned window makes Wine wait for a window manager that a virtual display lacks.
class PeerWindow {
  public:
    PeerWindow() { started_ = process_.Start(test::win::ExePath(), L"--peer-window", L""); }
    HWND Wnd() {
        if (!wnd_ && started_)
            wnd_ = test::win::WindowOf(process_.Pid(), test::win::PeerWindowClass);
        return wnd_;
    }

  private:
    ChildProcess process_;
    bool started_ = false;
    HWND wnd_ = nullptr;
};

TEST_F(WinWindowsTest, TheHiddenListWindowMovesAgainstAnotherProgramsWindowWithoutShowing) {
    ShownWindow listWnd(SW_HIDE);
    ASSERT_TRUE(listWnd.Get());
    win::TWinForm form(listWnd.Get());
    PeerWindow peer;
    ASSERT_TRUE(PumpUntil([&] { return peer.Wnd() && IsWindowVisible(peer.Wnd()); }));
    RECT r{};
    ASSERT_TRUE(GetWindowRect(peer.Wnd(), &r));
    const int frame = GetSystemMetrics(SM_CYFRAME);

    // Inside the top left corner, as large as the window inside its frame.
    TWndPos wndPos;
    wndPos.Pos = 5;
    wndPos.Scale = 3;
    wndPos.ForeGround = 1;
    OnHookWindow(Windows, form, reinterpret_cast<WParam>(peer.Wnd()), wndPos);

    EXPECT_EQ(form.Bounds(), (TBounds{r.left + frame, r.top + frame, r.right - r.left - 2 * frame,
                                      r.bottom - r.top - 2 * frame}));
    EXPECT_FALSE(IsWindowVisible(listWnd.Get())) << "placed, not shown";
    EXPECT_NE(GetForegroundWindow(), listWnd.Get()) << "placed, not activated";
    EXPECT_TRUE(IsTopmost(listWnd.Get()));
}

} // namespace
} // namespace mob
