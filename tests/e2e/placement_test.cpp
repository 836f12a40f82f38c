// The list window follows the window that becomes active, by the placement the user stored:
// hidden or shown, it moves and sizes itself against another program's window beside a side
// or inside a corner, matched in width or height and corrected for the frame, title bar,
// menu bar and scroll bars by the system's own metrics, without showing itself or taking
// the activation, and stays on top only when asked to.
#include <iterator>
#include <ostream>

#include "e2e/keys_support.h"

namespace mob::e2e {
namespace {

using test::win::TestWindow;

struct Bounds {
    int Left, Top, Right, Bottom;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

void PrintTo(const Bounds& b, std::ostream* os) {
    *os << "(" << b.Left << ", " << b.Top << ")-(" << b.Right << ", " << b.Bottom << ")";
}

Bounds BoundsOf(HWND wnd) {
    RECT r{};
    if (!GetWindowRect(wnd, &r)) return Bounds{-1, -1, -1, -1};
    return Bounds{r.left, r.top, r.right, r.bottom};
}

bool Topmost(HWND wnd) {
    return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The window placed against, and what the placement needs to know of the system: the
// frame, title bar, menu bar and scroll-bar sizes.
struct Against {
    int L = 100, T = 50, R = 500, B = 350;
    int F = GetSystemMetrics(SM_CYFRAME);
    int C = GetSystemMetrics(SM_CYCAPTION);
    int M = GetSystemMetrics(SM_CYMENU);
    int S = GetSystemMetrics(SM_CXHTHUMB);
    // The list window's size before.
    int W = 0, H = 0;
};

struct Case {
    const char* What;
    Placement Stored;
    Bounds (*Expected)(const Against& a);
};

// The bounds as the placement rules give them, edge by edge.
const Case Cases[] = {
    {"right of it, as it is",
     {2, 0, 0, 0, 0, 0},
     [](const Against& a) {
         return Bounds{a.R, a.T, a.R + a.W, a.T + a.H};
     }},
    {"left of it as high, below its title and menu bars",
     {1, 2, 3, 0, 0, 0},
     [](const Against& a) {
         return Bounds{a.L - a.W, a.T + a.C + a.M, a.L, a.B};
     }},
    {"below it as wide, on top",
     {4, 1, 0, 0, 0, 1},
     [](const Against& a) {
         return Bounds{a.L, a.B, a.R, a.B + a.H};
     }},
    {"its client area from the top left corner",
     {5, 3, 7, 0, 0, 0},
     [](const Against& a) {
         return Bounds{a.L + a.F, a.T + a.F + a.C + a.M, a.R - a.F - a.S, a.B - a.F - a.S};
     }},
    // Positive offsets move the edges outward, negative ones inward.
    {"from the bottom right corner, 5 wider and 2 narrower on each side",
     {8, 3, 15, 5, -2, 0},
     [](const Against& a) {
         return Bounds{a.L + a.F - 5, a.T + a.F + a.C + a.M + 2, a.R - a.F - a.S + 5,
                       a.B - a.F - a.S - 2};
     }},
};

class PlacementTest : public MobreyTest {};

// Under Wine a thread calls a system hook only once it knows of it, and it learns of hooks
// only with a message it takes from its queue: one posted to itself and taken, and the
// hook that the program installed since is called on this thread's next activation.
bool LearnOfNewHooks() {
    constexpr UINT message = WM_APP + 7;
    MSG m;
    return PostThreadMessageW(GetCurrentThreadId(), message, 0, 0) &&
           PeekMessageW(&m, nullptr, message, message, PM_REMOVE);
}

TEST_F(PlacementTest, TheListWindowFollowsTheActivatedWindowByTheStoredPlacement) {
    Against a;
    TestWindow target({}, WS_OVERLAPPEDWINDOW, L"another program");
    ASSERT_TRUE(SetWindowPos(target.Wnd(), nullptr, a.L, a.T, a.R - a.L, a.B - a.T,
                             SWP_NOZORDER | SWP_NOACTIVATE));
    ShowWindow(target.Wnd(), SW_SHOWNA);
    ASSERT_EQ(BoundsOf(target.Wnd()), (Bounds{a.L, a.T, a.R, a.B}));
    // A dialog-like window elsewhere, which the list window must not follow.
    TestWindow dialog({}, WS_POPUP | WS_CAPTION | WS_SYSMENU, L"a dialog");
    SetWindowPos(dialog.Wnd(), nullptr, 600, 400, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dialog.Wnd(), SW_SHOWNA);
    auto activate = [](HWND wnd) {
        SetForegroundWindow(wnd);
        return PumpUntil([&] { return GetForegroundWindow() == wnd; });
    };

    for (const Case& c : Cases) {
        SCOPED_TRACE(c.What);
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
        ASSERT_TRUE(Store(PositionKeyPath, L"WndPos", REG_BINARY, WndPosBytes(c.Stored)));
        ASSERT_TRUE(activate(dialog.Wnd()));
        Mobrey& m = Start();
        ASSERT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
        ASSERT_EQ(ShownMessageBox(m.Pid()), nullptr) << Utf8(MessageOf(ShownMessageBox(m.Pid())));
        const HWND form = m.Form();
        const Bounds before = BoundsOf(form);
        ASSERT_FALSE(Topmost(form));
        a.W = before.Right - before.Left;
        a.H = before.Bottom - before.Top;
        const Bounds expected = c.Expected(a);

        ASSERT_TRUE(LearnOfNewHooks());
        ASSERT_TRUE(activate(target.Wnd()));
        EXPECT_TRUE(PumpUntil([&] { return BoundsOf(form) == expected; }))
            << "before " << ::testing::PrintToString(before) << "; F " << a.F << ", C " << a.C
            << ", M " << a.M << ", S " << a.S << "; now "
            << ::testing::PrintToString(BoundsOf(form)) << ", expected "
            << ::testing::PrintToString(expected);
        // Answered, it has finished with the report.
        ASSERT_TRUE(m.Answers());
        EXPECT_FALSE(IsWindowVisible(form)) << "the placement showed the window";
        EXPECT_EQ(Topmost(form), c.Stored.ForeGround != 0);

        // Once (a shown window costs seconds to close under Wine): the program hears of the
        // next activation before it hears of a show posted after it, so once shown it has
        // passed the dialog over, and it shows where it was placed. Shown, it follows the
        // window again without taking the activation from it.
        if (&c == &Cases[std::size(Cases) - 1]) {
            ASSERT_TRUE(activate(dialog.Wnd()));
            ASSERT_TRUE(ClickTrayIcon(2)) << "the tray icon is not on screen";
            // Shown in front: until it is, the show's own activation may still come after
            // the activations below and take the foreground from them.
            ASSERT_TRUE(PumpUntil([&] {
                return IsWindowVisible(form) != FALSE && GetForegroundWindow() == form;
            }));
            ASSERT_TRUE(m.Answers());
            EXPECT_EQ(BoundsOf(form), expected) << "it followed a window without a sizing frame";

            Against moved = a;
            moved.L += 250, moved.T += 150, moved.R += 250, moved.B += 150;
            ASSERT_TRUE(SetWindowPos(target.Wnd(), nullptr, moved.L, moved.T, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
            ASSERT_TRUE(activate(dialog.Wnd()));
            ASSERT_TRUE(activate(target.Wnd()));
            const Bounds followed = c.Expected(moved);
            EXPECT_TRUE(PumpUntil([&] { return BoundsOf(form) == followed; }))
                << "shown, it is at " << ::testing::PrintToString(BoundsOf(form)) << ", not at "
                << ::testing::PrintToString(followed);
            ASSERT_TRUE(m.Answers());
            EXPECT_TRUE(IsWindowVisible(form));
            EXPECT_EQ(GetForegroundWindow(), target.Wnd())
                << "in front is " << Narrow(Describe(GetForegroundWindow()));
        }
        ASSERT_EQ(m.Close(), 0u);
    }
}

} // namespace
} // namespace mob::e2e
