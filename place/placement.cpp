#include "place/placement.h"

#include <algorithm>
#include <climits>

#include "place/wndpos.h"

namespace mob {

namespace {

using I64 = std::int64_t;

// The offsets are stored as the user gave them but used only within what a screen can
// hold, so that a stray value cannot overflow the arithmetic.
constexpr I64 OffsetLimit = 32767;

I64 Offset(std::int32_t stored) {
    return std::clamp<I64>(stored, -OffsetLimit, OffsetLimit);
}

int Saturated(I64 v) {
    return static_cast<int>(std::clamp<I64>(v, INT_MIN, INT_MAX));
}

struct TBox {
    I64 X, Y, W, H;
};

// Slides a box that lies on no monitor into the nearest work area, keeping its size; one
// larger than the work area starts at the area's left or top edge. A box partly on screen
// stays where it is.
void BringOntoMonitor(IWindowSystem& windows, TBox& b) {
    // An empty box counts as its top left pixel.
    TRect r{Saturated(b.X), Saturated(b.Y), Saturated(b.X + std::max<I64>(b.W, 1)),
            Saturated(b.Y + std::max<I64>(b.H, 1))};
    if (windows.MeetsMonitor(r)) return;
    TRect work = windows.NearestWorkArea(r);
    auto fit = [](I64 pos, I64 size, I64 lo, I64 hi) {
        size = std::max<I64>(size, 1);
        return size >= hi - lo ? lo : std::clamp(pos, lo, hi - size);
    };
    b.X = fit(b.X, b.W, work.Left, work.Right);
    b.Y = fit(b.Y, b.H, work.Top, work.Bottom);
}

TBox Placed(IWindowSystem& windows, const TRect& target, const TBounds& current,
            const TWndPos& pos) {
    const I64 F = windows.SystemMetric(TMetric::CyFrame);
    const I64 C = windows.SystemMetric(TMetric::CyCaption);
    const I64 M = windows.SystemMetric(TMetric::CyMenu);
    const I64 S = windows.SystemMetric(TMetric::CxHThumb);
    const I64 L = target.Left, T = target.Top, Rt = target.Right, B = target.Bottom;
    const bool title = pos.Correct & 1, menu = pos.Correct & 2, scroll = pos.Correct & 4,
               offsets = pos.Correct & 8;
    const I64 dx = Offset(pos.PosX), dy = Offset(pos.PosY);
    const int mode = pos.Pos;
    const bool corner = mode >= 5 && mode <= 8;

    TBox b{current.Left, current.Top, current.Width, current.Height};
    if (pos.Scale & 1) {
        b.W = Rt - L;
        if (corner) {
            b.W -= 2 * F;
            if (offsets) b.W += 2 * dx;
        }
        if (scroll) b.W -= S;
    }
    if (pos.Scale & 2) {
        b.H = B - T;
        if (corner) {
            b.H -= 2 * F;
            if (offsets) b.H += 2 * dy;
        }
        if (title) b.H -= C;
        if (menu) b.H -= M;
        if (scroll) b.H -= S;
    }
    b.W = std::max<I64>(b.W, 0);
    b.H = std::max<I64>(b.H, 0);

    switch (mode) {
    case 1:
        b.X = L - b.W;
        break;
    case 2:
        b.X = Rt;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        b.X = L;
        break;
    case 7:
    case 8:
        b.X = Rt - b.W;
        break;
    default:
        break; // no placement: the window keeps its place
    }
    if (mode == 5 || mode == 6) {
        b.X += F;
        if (offsets) b.X -= dx;
    } else if (mode == 7 || mode == 8) {
        b.X -= F;
        if (offsets) b.X += dx;
        if (scroll) b.X -= S;
    }

    switch (mode) {
    case 1:
    case 2:
    case 5:
    case 7:
        b.Y = T;
        break;
    case 3:
        b.Y = T - b.H;
        break;
    case 4:
        b.Y = B;
        break;
    case 6:
    case 8:
        b.Y = B - b.H;
        break;
    default:
        break;
    }
    if (mode == 5 || mode == 7) {
        b.Y += F;
        if (offsets) b.Y -= dy;
    } else if (mode == 6 || mode == 8) {
        b.Y -= F;
        if (offsets) b.Y += dy;
    }
    if (mode == 1 || mode == 2 || mode == 5 || mode == 7) {
        if (title) b.Y += C;
        if (menu) b.Y += M;
    } else if (mode == 6 || mode == 8) {
        if (scroll) b.Y -= S;
    }
    return b;
}

bool Qualifies(IWindowSystem& windows, Hwnd wnd) {
    return (windows.Style(wnd) & PlaceableStyle) == PlaceableStyle;
}

void PlaceAgainstWindow(IWindowSystem& windows, TForm& listWindow, Hwnd target,
                        const TWndPos& wndPos) {
    if (!Qualifies(windows, target)) return;
    TRect r;
    if (!windows.WindowRect(target, r)) return;
    if (target == listWindow.Handle()) return;
    // A minimized window's rectangle is a small box far off screen; a hidden, cloaked,
    // disabled or tool window is not one the user works in, and an empty one would give
    // the list window no size.
    if (windows.IsIconic(target) || !IsSwitchTarget(windows, target)) return;
    PlaceAgainst(windows, listWindow, r, wndPos);
    if (wndPos.ForeGround) windows.SetTopmost(listWindow.Handle(), true);
}

} // namespace

void PlaceAgainst(IWindowSystem& windows, TForm& listWindow, const TRect& target,
                  const TWndPos& wndPos) {
    TBox b = Placed(windows, target, listWindow.Bounds(), wndPos);
    // Beside a window at the screen's edge the list window may hang partly off screen, as
    // the user chose; only one that would be lost entirely is brought back.
    BringOntoMonitor(windows, b);
    listWindow.SetLeft(Saturated(b.X));
    listWindow.SetTop(Saturated(b.Y));
    listWindow.SetWidth(Saturated(b.W));
    listWindow.SetHeight(Saturated(b.H));
}

void OnHookWindow(IWindowSystem& windows, TForm& listWindow, WParam wParam, const TWndPos& wndPos) {
    PlaceAgainstWindow(windows, listWindow, reinterpret_cast<Hwnd>(wParam), wndPos);
}

void OnHookForeground(IWindowSystem& windows, TForm& listWindow, const TWndPos& wndPos,
                      Hwnd& lastForeground) {
    Hwnd foreground = windows.ForegroundWindow();
    if (foreground == lastForeground) return;
    // Remembered even when it does not qualify, so that its repeats cost nothing.
    lastForeground = foreground;
    PlaceAgainstWindow(windows, listWindow, foreground, wndPos);
}

TBounds KeepOnSomeMonitor(IWindowSystem& windows, const TBounds& bounds) {
    TBox b{bounds.Left, bounds.Top, bounds.Width, bounds.Height};
    BringOntoMonitor(windows, b);
    return TBounds{Saturated(b.X), Saturated(b.Y), bounds.Width, bounds.Height};
}

} // namespace mob
