#include <gtest/gtest.h>

#include "place/focus.h"
#include "support/fakes.h"
#include "support/fakewindows.h"

namespace mob {
namespace {

using test::FakeHwnd;
using test::FakeWindowSystem;

const Hwnd ListWnd = FakeHwnd(1);
const Hwnd Editor = FakeHwnd(2);
const Hwnd OtherTopmost = FakeHwnd(3);
const Hwnd Hidden1 = FakeHwnd(4);
const Hwnd Hidden2 = FakeHwnd(5);
const Hwnd Minimized = FakeHwnd(6);

class FocusTest : public ::testing::Test {
  protected:
    FocusTest() { SetWindowSystem(&Windows); }
    ~FocusTest() override { SetWindowSystem(nullptr); }
    FakeWindowSystem Windows;
};

TEST_F(FocusTest, TheVisibleWindowDirectlyBelowBecomesTheForegroundWindow) {
    Windows.Stack({{ListWnd}, {Editor}, {Minimized}});
    Windows.Foreground = ListWnd;
    ReturnFocus(ListWnd, false);
    EXPECT_EQ(Windows.Foreground, Editor);
    EXPECT_TRUE(Windows.TopmostCalls.empty()) << "front display off leaves the z-order alone";
    EXPECT_EQ(Windows.Order.front().Handle, ListWnd) << "the list window is not moved";
}

TEST_F(FocusTest, HiddenWindowsAreSkippedAndAMinimizedOneIsChosen) {
    // A minimized window keeps its visible style.
    Windows.Stack({{ListWnd}, {Hidden1, false}, {Hidden2, false}, {Minimized, true}, {Editor}});
    EXPECT_EQ(NextVisibleWindow(ListWnd), Minimized);
    ReturnFocus(ListWnd, false);
    EXPECT_EQ(Windows.Foreground, Minimized);
}

TEST_F(FocusTest, WithFrontDisplayAnotherProgramsTopmostWindowIsPassedOver) {
    Windows.Stack({{ListWnd, true, true}, {OtherTopmost, true, true}, {Editor}, {Minimized}});
    ASSERT_EQ(NextVisibleWindow(ListWnd), OtherTopmost) << "what a plain walk would find";

    ReturnFocus(ListWnd, true);
    EXPECT_EQ(Windows.Foreground, Editor);
    EXPECT_TRUE(Windows.Topmost(ListWnd)) << "the list window stays on top";
    ASSERT_EQ(Windows.TopmostCalls.size(), 2u);
    EXPECT_FALSE(Windows.TopmostCalls[0].topmost);
    EXPECT_TRUE(Windows.TopmostCalls[1].topmost);
    EXPECT_EQ(Windows.TopmostCalls[1].wnd, ListWnd);
}

TEST_F(FocusTest, WithNoVisibleWindowBelowNothingIsActivated) {
    for (bool frontDisplay : {false, true}) {
        SCOPED_TRACE(frontDisplay);
        Windows.Stack(
            {{OtherTopmost, true, true}, {ListWnd, true, frontDisplay}, {Hidden1, false}});
        Windows.Foreground = ListWnd;
        Windows.ForegroundCalls.clear();
        Windows.TopmostCalls.clear();
        EXPECT_EQ(NextVisibleWindow(ListWnd), nullptr);
        ReturnFocus(ListWnd, frontDisplay);
        EXPECT_TRUE(Windows.ForegroundCalls.empty());
        EXPECT_EQ(Windows.Foreground, ListWnd);
        EXPECT_EQ(Windows.TopmostCalls.size(), frontDisplay ? 2u : 0u);
        EXPECT_EQ(Windows.Topmost(ListWnd), frontDisplay);
    }
}

} // namespace
} // namespace mob
