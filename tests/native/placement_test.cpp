#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "place/placement.h"
#include "place/wndpos.h"
#include "support/fakes.h"
#include "support/fakewindows.h"
#include "support/memui.h"

namespace mob {

// Bounds in a failure message as a user reads them.
void PrintTo(const TBounds& b, std::ostream* os) {
    *os << "(" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << ")";
}

namespace {

using test::FakeHwnd;
using test::FakeWindowSystem;

const Hwnd ListWnd = FakeHwnd(1);
const Hwnd Editor = FakeHwnd(2);
const Hwnd Browser = FakeHwnd(3);
const Hwnd Dialog = FakeHwnd(4);

// Ordinary application windows carry more bits than the five that matter (visible,
// clipping); a dialog has a title bar and system menu but no sizing frame or boxes.
constexpr std::uint32_t AppStyle = 0x16CF0000;
constexpr std::uint32_t DialogStyle = 0x94C80000;

const TRect EditorRect{100, 50, 500, 350};
const TRect BrowserRect{300, 200, 900, 700};
const TBounds Start{10, 20, 131, 205};

WParam W(Hwnd wnd) {
    return reinterpret_cast<WParam>(wnd);
}

class PlacementTest : public ::testing::Test {
  protected:
    PlacementTest() : Form(Focus, ListWnd) {
        Windows.Metrics = {{TMetric::CyFrame, 4},
                           {TMetric::CyCaption, 19},
                           {TMetric::CyMenu, 19},
                           {TMetric::CxHThumb, 16}};
        Windows.Monitors = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};
        // The list window is itself an ordinary captioned, resizable window.
        Windows.Put(ListWnd).Style = AppStyle;
        Windows.Put(Editor) = {Editor, true, false, AppStyle, EditorRect};
        Windows.Put(Browser) = {Browser, true, false, AppStyle, BrowserRect};
        Windows.Put(Dialog) = {Dialog, true, false, DialogStyle, {200, 200, 400, 300}};
        SetBounds(Start);
    }

    // The placement over this test's record and last foreground window.
    void PlaceAgainst(TForm& listWindow, const TRect& target) {
        mob::PlaceAgainst(Windows, listWindow, target, WndPos);
    }
    void OnHookWindow(TForm& listWindow, WParam wParam) {
        mob::OnHookWindow(Windows, listWindow, wParam, WndPos);
    }
    void OnHookForeground(TForm& listWindow) {
        mob::OnHookForeground(Windows, listWindow, WndPos, LastForeground);
    }

    void SetBounds(const TBounds& b) {
        Form.SetLeft(b.Left);
        Form.SetTop(b.Top);
        Form.SetWidth(b.Width);
        Form.SetHeight(b.Height);
    }
    void Use(std::uint16_t pos, std::uint16_t scale, std::uint16_t correct, std::int32_t dx = 0,
             std::int32_t dy = 0) {
        WndPos.Pos = pos;
        WndPos.Scale = scale;
        WndPos.Correct = correct;
        WndPos.PosX = dx;
        WndPos.PosY = dy;
    }
    TBounds Bounds() const { return Form.Bounds(); }

    FakeWindowSystem Windows;
    TMemFocus Focus;
    TMemForm Form;
    TWndPos WndPos;
    Hwnd LastForeground = nullptr;
};

TEST_F(PlacementTest, EachModeScaleAndCorrectionGivesItsBounds) {
    struct Case {
        std::uint16_t pos, scale, correct;
        std::int32_t dx, dy;
        TBounds expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, {-31, 50, 131, 205}},   {2, 2, 3, 0, 0, {500, 88, 131, 262}},
        {3, 1, 4, 0, 0, {100, -155, 384, 205}}, {4, 0, 0, 0, 0, {100, 350, 131, 205}},
        {5, 0, 3, 0, 0, {104, 92, 131, 205}},   {8, 3, 7, 0, 0, {104, 92, 376, 238}},
        {8, 3, 15, 5, -2, {99, 94, 386, 234}},  {7, 1, 12, 3, 3, {101, 51, 382, 205}},
        {6, 2, 9, 2, 1, {102, 72, 131, 275}},   {0, 3, 0, 0, 0, {10, 20, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Pos " << c.pos << " Scale " << c.scale << " Correct "
                                        << c.correct << " dx " << c.dx << " dy " << c.dy);
        SetBounds(Start);
        Use(c.pos, c.scale, c.correct, c.dx, c.dy);
        OnHookWindow(Form, W(Editor));
        EXPECT_EQ(Bounds(), c.expected);
    }
    EXPECT_TRUE(Windows.TopmostCalls.empty()) << "front display off leaves the z-order alone";
}

TEST_F(PlacementTest, AllCornersMatchedInBothDirectionsCoverTheSameArea) {
    // The corner chosen only says where the list window is anchored; with both sizes matched
    // it fills the window inside its frame, less the corrections, plus the offsets outward.
    const std::int32_t dx = 7, dy = -3;
    for (std::uint16_t correct = 0; correct < 16; ++correct) {
        const int b1 = correct & 1, b2 = (correct >> 1) & 1, b4 = (correct >> 2) & 1,
                  b8 = (correct >> 3) & 1;
        const int left = 100 + 4 - b8 * dx, right = 500 - 4 - b4 * 16 + b8 * dx;
        const int top = 50 + 4 + b1 * 19 + b2 * 19 - b8 * dy, bottom = 350 - 4 - b4 * 16 + b8 * dy;
        for (std::uint16_t pos = 5; pos <= 8; ++pos) {
            SCOPED_TRACE(testing::Message() << "Pos " << pos << " Correct " << correct);
            SetBounds(Start);
            Use(pos, 3, correct, dx, dy);
            OnHookWindow(Form, W(Editor));
            EXPECT_EQ(Bounds(), (TBounds{left, top, right - left, bottom - top}));
        }
    }
}

TEST_F(PlacementTest, OffsetsMoveNothingBesideASide) {
    for (std::uint16_t pos : {0, 1, 2, 3, 4, 9}) {
        for (std::uint16_t scale = 0; scale < 4; ++scale) {
            SCOPED_TRACE(testing::Message() << "Pos " << pos << " Scale " << scale);
            SetBounds(Start);
            Use(pos, scale, 7);
            OnHookWindow(Form, W(Editor));
            const TBounds without = Bounds();
            SetBounds(Start);
            Use(pos, scale, 15, 40, -60);
            OnHookWindow(Form, W(Editor));
            EXPECT_EQ(Bounds(), without);
        }
    }
}

TEST_F(PlacementTest, AModeAboveEightPlacesNowhereButStillMatchesTheSize) {
    Use(9, 3, 15, 5, 5);
    OnHookWindow(Form, W(Editor));
    EXPECT_EQ(Bounds(), (TBounds{10, 20, 384, 246}));
}

TEST_F(PlacementTest, TheSameForegroundWindowIsFollowedOnceUntilAnotherComesInFront) {
    Use(2, 2, 0);
    Windows.Foreground = Editor;
    OnHookForeground(Form);
    EXPECT_EQ(Bounds(), (TBounds{500, 50, 131, 300}));
    EXPECT_EQ(LastForeground, Editor);

    // The user moved the list window away; a repeated report must not pull it back.
    SetBounds(Start);
    OnHookForeground(Form);
    EXPECT_EQ(Bounds(), Start);

    Windows.Foreground = Browser;
    OnHookForeground(Form);
    EXPECT_EQ(Bounds(), (TBounds{900, 200, 131, 500}));

    Windows.Foreground = Editor;
    OnHookForeground(Form);
    EXPECT_EQ(Bounds(), (TBounds{500, 50, 131, 300}));
}

TEST_F(PlacementTest, AForegroundWindowThatDoesNotQualifyIsStillRemembered) {
    Use(2, 2, 0);
    Windows.Foreground = Dialog;
    OnHookForeground(Form);
    EXPECT_EQ(Bounds(), Start);
    EXPECT_EQ(LastForeground, Dialog);

    // Even once it has grown a sizing frame, its repeats are passed over.
    Windows.Put(Dialog).Style = AppStyle;
    OnHookForeground(Form);
    EXPECT_EQ(Bounds(), Start);
}

TEST_F(PlacementTest, WindowsThatCannotBeFollowedChangeNothing) {
    struct Case {
        std::string what;
        Hwnd wnd;
        std::function<void(FakeWindowSystem::Window&)> make; // done to the editor
    };
    std::vector<Case> cases = {
        {"the list window itself", ListWnd, {}},
        {"a dialog box", Dialog, {}},
        {"a window that no longer exists", FakeHwnd(99), {}},
        {"a rectangle that cannot be read", Editor,
         [](FakeWindowSystem::Window& w) { w.RectReadable = false; }},
        // A minimized window keeps a small box far off screen as its rectangle.
        {"a minimized window", Editor,
         [](FakeWindowSystem::Window& w) {
             w.Iconic = true;
             w.Rect = {-32000, -32000, -31840, -31969};
         }},
        {"a hidden window", Editor, [](FakeWindowSystem::Window& w) { w.Visible = false; }},
        // Not one the user could switch to, though captioned and resizable.
        {"a cloaked window", Editor, [](FakeWindowSystem::Window& w) { w.Cloaked = true; }},
        {"a tool window", Editor, [](FakeWindowSystem::Window& w) { w.ExStyle = 0x00000080; }},
        {"a window that takes no activation", Editor,
         [](FakeWindowSystem::Window& w) { w.ExStyle = 0x08000000; }},
        {"a disabled window", Editor, [](FakeWindowSystem::Window& w) { w.Enabled = false; }},
        {"a window without width", Editor,
         [](FakeWindowSystem::Window& w) {
             w.Rect = {100, 50, 100, 350};
         }},
        {"a window with negative height", Editor,
         [](FakeWindowSystem::Window& w) {
             w.Rect = {100, 350, 500, 50};
         }},
    };
    for (std::uint32_t bit : {0x00C00000u, 0x00080000u, 0x00040000u, 0x00020000u, 0x00010000u})
        cases.push_back({"style without " + std::to_string(bit), Editor,
                         [bit](FakeWindowSystem::Window& w) { w.Style &= ~bit; }});
    // The list window's own rectangle is one it could well be placed against.
    Windows.Put(ListWnd).Rect = EditorRect;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FakeWindowSystem::Window saved = Windows.Put(Editor);
        if (c.make) c.make(Windows.Put(Editor));
        for (std::uint16_t pos : {1, 8}) {
            Use(pos, 3, 15, 5, 5);
            WndPos.ForeGround = 1;
            OnHookWindow(Form, W(c.wnd));
            EXPECT_EQ(Bounds(), Start);
            // Told as the foreground window, the same window is passed over too.
            Windows.Foreground = c.wnd;
            LastForeground = nullptr;
            OnHookForeground(Form);
            EXPECT_EQ(Bounds(), Start);
            EXPECT_EQ(LastForeground, c.wnd);
        }
        Windows.Put(Editor) = saved;
    }
    EXPECT_TRUE(Windows.TopmostCalls.empty()) << "nothing placed, nothing raised";
}

TEST_F(PlacementTest, WithFrontDisplayEveryPlacementMakesTheListWindowTopmost) {
    Use(4, 0, 0);
    WndPos.ForeGround = 1;
    OnHookWindow(Form, W(Editor));
    Windows.Foreground = Browser;
    OnHookForeground(Form);
    OnHookForeground(Form); // a repeat: no placement, no raise
    OnHookWindow(Form, W(Dialog));
    ASSERT_EQ(Windows.TopmostCalls.size(), 2u);
    for (const auto& call : Windows.TopmostCalls) {
        EXPECT_EQ(call.wnd, ListWnd);
        EXPECT_TRUE(call.topmost);
    }
    EXPECT_EQ(Bounds(), (TBounds{300, 700, 131, 205}));

    // Any value other than 0 is on.
    WndPos.ForeGround = 0x80;
    OnHookWindow(Form, W(Editor));
    EXPECT_EQ(Windows.TopmostCalls.size(), 3u);
}

TEST_F(PlacementTest, HugeOffsetsAreUsedAsTheLargestAScreenHoldsAndStayStored) {
    Windows.Monitors = {{{-40000, -40000, 40000, 40000}, {-40000, -40000, 40000, 40000}}};
    // 32767 outward on every edge of the window inside its frame.
    Use(8, 3, 8, INT32_MAX, INT32_MAX);
    OnHookWindow(Form, W(Editor));
    EXPECT_EQ(Bounds(), (TBounds{104 - 32767, 54 - 32767, 392 + 65534, 292 + 65534}));
    EXPECT_EQ(WndPos.PosX, INT32_MAX);
    EXPECT_EQ(WndPos.PosY, INT32_MAX);

    // Inward, the list window shrinks to nothing, never below; anchored at the bottom right
    // corner, it sits 32767 left of and above it.
    SetBounds(Start);
    Use(8, 3, 8, INT32_MIN, INT32_MIN);
    OnHookWindow(Form, W(Editor));
    EXPECT_EQ(Bounds(), (TBounds{496 - 32767, 346 - 32767, 0, 0}));
    EXPECT_EQ(WndPos.PosX, INT32_MIN);

    // A target as wide as the coordinates go: sizes and places beyond them end at their
    // limits instead of wrapping round.
    Windows.Put(Editor).Rect = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    SetBounds(Start);
    Use(5, 3, 15, INT32_MAX, INT32_MIN);
    OnHookWindow(Form, W(Editor));
    EXPECT_EQ(Bounds(), (TBounds{INT_MIN, INT_MIN + 4 + 32767 + 19 + 19, INT_MAX, INT_MAX}));
}

// Two monitors side by side; the left one has the task bar along its bottom.
const std::vector<FakeWindowSystem::Monitor> TwoMonitors = {
    {{0, 0, 1280, 1024}, {0, 0, 1280, 984}}, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}}};

TEST_F(PlacementTest, AListWindowThatWouldLieOnNoMonitorIsBroughtIntoTheNearestWorkArea) {
    Windows.Monitors = TwoMonitors;
    struct Case {
        const char* what;
        TRect target;
        std::uint16_t pos, scale;
        TBounds expected;
    };
    const Case cases[] = {
        {"right of a window at the far right edge",
         {2200, 100, 2560, 400},
         2,
         0,
         {2560 - 131, 100, 131, 205}},
        {"left of a window at the far left edge", {0, 100, 400, 400}, 1, 0, {0, 100, 131, 205}},
        {"below a window at the bottom, above the task bar",
         {100, 600, 500, 1024},
         4,
         0,
         {100, 984 - 205, 131, 205}},
        {"taller than the work area: from its top",
         {2200, -500, 2560, 1500},
         2,
         2,
         {2560 - 131, 0, 131, 2000}},
        {"right of a window at the edge between the two: on the other monitor",
         {900, 100, 1280, 400},
         2,
         0,
         {1280, 100, 131, 205}},
        {"left of a window near the left edge: partly on screen, where computed",
         {50, 100, 400, 400},
         1,
         0,
         {-81, 100, 131, 205}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBounds(Start);
        Windows.Put(Editor).Rect = c.target;
        Use(c.pos, c.scale, 0);
        OnHookWindow(Form, W(Editor));
        EXPECT_EQ(Bounds(), c.expected);
    }
}

TEST_F(PlacementTest, StoredBoundsOffEveryMonitorAreMovedOntoTheNearestOne) {
    // The right monitor was unplugged since the bounds were stored.
    Windows.Monitors = {TwoMonitors[0]};
    struct Case {
        const char* what;
        TBounds stored, expected;
    };
    const Case cases[] = {
        {"on screen", {150, 150, 131, 205}, {150, 150, 131, 205}},
        {"partly off screen", {-100, 900, 131, 205}, {-100, 900, 131, 205}},
        {"on the monitor that is gone", {1500, 150, 131, 205}, {1280 - 131, 150, 131, 205}},
        {"above and left of the screen", {-500, -900, 131, 205}, {0, 0, 131, 205}},
        {"larger than the work area", {3000, 2000, 2000, 1500}, {0, 0, 2000, 1500}},
        {"without size: its corner pixel on screen", {2000, 100, 0, 0}, {1279, 100, 0, 0}},
        {"at the limits of the coordinates",
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         {0, 0, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepOnSomeMonitor(Windows, c.stored), c.expected);
    }
}

} // namespace
} // namespace mob
