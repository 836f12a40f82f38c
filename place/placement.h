// The list window follows the window that becomes active: beside one of its sides or inside
// one of its corners, optionally as wide or as high, by the placement record. It is only
// moved and sized here, shown or hidden, never shown or activated.
#pragma once

#include <cstdint>

#include "place/windowsystem.h"
#include "place/wndpos.h"
#include "ui/controls.h"

namespace mob {

// What a window must have for the list window to follow it: title bar, system menu, sizing
// frame, minimize and maximize boxes. Dialog boxes and tool windows lack some of these.
inline constexpr std::uint32_t PlaceableStyle = 0x00CF0000;

// Moves and sizes the list window against the rectangle by the placement record and the
// system's frame, title bar, menu bar and scroll-bar metrics, as four changes: Left, Top,
// Width, Height.
void PlaceAgainst(IWindowSystem& windows, TForm& listWindow, const TRect& target, const TWndPos& wndPos);

// The hook library's reports, both answered with 0. The window one names the window to
// follow in wParam; the foreground one asks the system which window is in front and
// passes over a repeat of the last one seen (lastForeground, none at start, which it
// updates).
void OnHookWindow(IWindowSystem& windows, TForm& listWindow, WParam wParam, const TWndPos& wndPos);
void OnHookForeground(IWindowSystem& windows, TForm& listWindow, const TWndPos& wndPos,
                      Hwnd& lastForeground);

// Bounds that lie on no monitor at all (a monitor unplugged since they were stored) moved
// into the work area of the nearest monitor; any other bounds unchanged.
TBounds KeepOnSomeMonitor(IWindowSystem& windows, const TBounds& bounds);

} // namespace mob
