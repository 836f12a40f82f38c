#include <gtest/gtest.h>

#include <windows.h>

#include "place/focus.h"
#include "place/win32/winwindows.h"
#include "win32/testwin.h"

namespace mob {
namespace {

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
    WinWindowsTest() { SetWindowSystem(&Windows); }
    ~WinWindowsTest() override { SetWindowSystem(nullptr); }
    win::TWinWindowSystem Windows;
};

TEST_F(WinWindowsTest, TheWalkPassesOverHiddenWindowsAndTakesAMinimizedOne) {
    ShownWindow list(SW_SHOWNOACTIVATE), hidden(SW_HIDE), minimized(SW_SHOWMINNOACTIVE),
        hidden2(SW_HIDE), editor(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(list.Get() && hidden.Get() && minimized.Get() && hidden2.Get() && editor.Get());
    StackInOrder({list.Get(), hidden.Get(), editor.Get()});
    ASSERT_EQ(GetWindow(list.Get(), GW_HWNDNEXT), hidden.Get());
    EXPECT_EQ(NextVisibleWindow(list.Get()), editor.Get());

    StackInOrder({list.Get(), hidden.Get(), hidden2.Get(), minimized.Get(), editor.Get()});
    ASSERT_TRUE(IsIconic(minimized.Get()));
    EXPECT_EQ(NextVisibleWindow(list.Get()), minimized.Get());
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
    ASSERT_EQ(NextVisibleWindow(list.Get()), otherTopmost.Get());

    ReturnFocus(list.Get(), true);
    EXPECT_TRUE(IsTopmost(list.Get())) << "the list window stays on top";
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor.Get(); }));

    Windows.SetTopmost(list.Get(), false);
    EXPECT_FALSE(IsTopmost(list.Get()));
}

} // namespace
} // namespace mob
