/*
 * Checks which window gets the foreground when the list window gives up the focus. A test lays out
 * a fake z-order from top to bottom with Stack, calls ReturnFocus, and reads the fake's foreground
 * window and recorded calls. NextVisibleWindow is tried on such stacks as well, to show what a
 * plain downward walk finds. Rounds of a loop share one fake, so recorded calls are cleared before
 * a check that there are none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "place/focus.h"
#include "support/fakes.h"
#include "support/fakewindows.h"

namespace mob {
namespace {

using test::FakeHwnd;
using test::FakeWindowSystem;

// The names give only the roles in the tests; a handle carries no state, so Minimized is an
// ordinary visible window unless Stack is told more about it.
const Hwnd ListWnd = FakeHwnd(1);
const Hwnd Editor = FakeHwnd(2);
const Hwnd OtherTopmost = FakeHwnd(3);
const Hwnd Hidden1 = FakeHwnd(4);
const Hwnd Hidden2 = FakeHwnd(5);
const Hwnd Minimized = FakeHwnd(6);

class FocusTest : public ::testing::Test {
  protected:
    FakeWindowSystem Windows;
};

TEST_F(FocusTest, TheVisibleWindowDirectlyBelowBecomesTheForegroundWindow) {
    Windows.Stack({{ListWnd}, {Editor}, {Minimized}});
    Windows.Foreground = ListWnd;
    ReturnFocus(Windows, ListWnd, false);
    EXPECT_EQ(Windows.Foreground, Editor);
    EXPECT_TRUE(Windows.TopmostCalls.empty()) << "front display off leaves the z-order alone";
    EXPECT_EQ(Windows.Order.front().Handle, ListWnd) << "the list window is not moved";
}

TEST_F(FocusTest, HiddenWindowsAreSkippedAndAMinimizedOneIsChosen) {
    // A minimized window keeps its visible style.
    Windows.Stack({{ListWnd}, {Hidden1, false}, {Hidden2, false}, {Minimized, true}, {Editor}});
    EXPECT_EQ(NextVisibleWindow(Windows, ListWnd), Minimized);
    ReturnFocus(Windows, ListWnd, false);
    EXPECT_EQ(Windows.Foreground, Minimized);
}

TEST_F(FocusTest, WithFrontDisplayAnotherProgramsTopmostWindowIsPassedOver) {
    Windows.Stack({{ListWnd, true, true}, {OtherTopmost, true, true}, {Editor}, {Minimized}});
    ASSERT_EQ(NextVisibleWindow(Windows, ListWnd), OtherTopmost) << "what a plain walk would find";

    ReturnFocus(Windows, ListWnd, true);
    EXPECT_EQ(Windows.Foreground, Editor);
    EXPECT_TRUE(Windows.Topmost(ListWnd)) << "the list window stays on top";
    // Exactly two changes, off and then on: without its topmost state the list window drops behind
    // OtherTopmost, so the next window below it is Editor, and the second call puts it back on
    // top.
    ASSERT_EQ(Windows.TopmostCalls.size(), 2u);
    EXPECT_FALSE(Windows.TopmostCalls[0].topmost);
    EXPECT_TRUE(Windows.TopmostCalls[1].topmost);
    EXPECT_EQ(Windows.TopmostCalls[1].wnd, ListWnd);
}

TEST_F(FocusTest, WithNoVisibleWindowBelowNothingIsActivated) {
    for (bool frontDisplay : {false, true}) {
        SCOPED_TRACE(frontDisplay);
        // OtherTopmost is visible but lies above, which shows that the walk goes downward only and
        // does not start again from the top.
        Windows.Stack(
            {{OtherTopmost, true, true}, {ListWnd, true, frontDisplay}, {Hidden1, false}});
        Windows.Foreground = ListWnd;
        Windows.ForegroundCalls.clear();
        Windows.TopmostCalls.clear();
        EXPECT_EQ(NextVisibleWindow(Windows, ListWnd), nullptr);
        ReturnFocus(Windows, ListWnd, frontDisplay);
        EXPECT_TRUE(Windows.ForegroundCalls.empty());
        EXPECT_EQ(Windows.Foreground, ListWnd);
        // The topmost state is taken off and restored even when the search finds nothing, hence
        // two calls with front display and none without.
        EXPECT_EQ(Windows.TopmostCalls.size(), frontDisplay ? 2u : 0u);
        EXPECT_EQ(Windows.Topmost(ListWnd), frontDisplay);
    }
}

// Windows the system's own window switcher passes over lie between the list window and the
// window the user came from; the walk passes over them too, alone or all together.
TEST_F(FocusTest, WindowsTheUserCannotSwitchToArePassedOver) {
    using Make = std::function<void(FakeWindowSystem::Window&)>;
    // Each entry spoils one property of a default window, so a window passed over is passed over
    // for that reason alone.
    const struct {
        std::string what;
        Make make;
    } kinds[] = {
        {"hidden", [](auto& w) { w.Visible = false; }},
        {"cloaked", [](auto& w) { w.Cloaked = true; }},
        {"the notification icons' stand-in", [](auto& w) { w.TrayStandIn = true; }},
        {"a tool window", [](auto& w) { w.ExStyle = 0x00000080; }},
        {"a tool window among other extended styles",
         [](auto& w) { w.ExStyle = 0x00040000 | 0x00000080 | 0x00000100; }},
        {"taking no activation", [](auto& w) { w.ExStyle = 0x08000000; }},
        {"disabled", [](auto& w) { w.Enabled = false; }},
        {"of no size",
         [](auto& w) {
             w.Rect = {-32000, -32000, -32000, -32000};
         }},
        {"of no height",
         [](auto& w) {
             w.Rect = {100, 100, 740, 100};
         }},
        {"upside down",
         [](auto& w) {
             // The height is 100 - 580 = -480, so a check for exactly 0 would let this one
             // through.
             w.Rect = {100, 580, 740, 100};
         }},
        {"with a rectangle that cannot be read", [](auto& w) { w.RectReadable = false; }},
    };
    const Hwnd Between = FakeHwnd(7);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (bool frontDisplay : {false, true}) {
            SCOPED_TRACE(frontDisplay);
            FakeWindowSystem::Window between{Between};
            kind.make(between);
            Windows.Stack({{ListWnd, true, frontDisplay}, between, {Editor}});
            Windows.Foreground = ListWnd;
            ReturnFocus(Windows, ListWnd, frontDisplay);
            EXPECT_EQ(Windows.Foreground, Editor);
            EXPECT_EQ(Windows.Topmost(ListWnd), frontDisplay);

            // With nothing else below, the focus stays where it is.
            Windows.Stack({{ListWnd, true, frontDisplay}, between});
            Windows.Foreground = ListWnd;
            // Drops the activation of Editor recorded above, so that only calls from the next
            // ReturnFocus count.
            Windows.ForegroundCalls.clear();
            EXPECT_EQ(NextVisibleWindow(Windows, ListWnd), nullptr);
            ReturnFocus(Windows, ListWnd, frontDisplay);
            EXPECT_TRUE(Windows.ForegroundCalls.empty());
            EXPECT_EQ(Windows.Foreground, ListWnd);
        }
    }

    // All of them stacked, the first ordinary window below them is the one.
    std::vector<FakeWindowSystem::Window> order{{ListWnd}};
    // Ids 10 to 20 for the eleven kinds stay clear of handles 1 to 7.
    std::uintptr_t id = 10;
    for (const auto& kind : kinds) {
        order.push_back({FakeHwnd(id++)});
        kind.make(order.back());
    }
    // Placed at -32000 like the window of no size, but 160 wide and 31 high (-31840 + 32000 and
    // -31969 + 32000), so the size decides and not the place off the screen.
    order.push_back({Minimized, true, false, 0, {-32000, -32000, -31840, -31969}, true});
    order.push_back({Editor});
    Windows.Stack(order);
    EXPECT_EQ(NextVisibleWindow(Windows, ListWnd), Minimized);
}

} // namespace
} // namespace mob
