// The window system as the focus return, the placement and the commands see it.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace mob {

// A rectangle in screen pixels as the system gives it: right and bottom lie just outside.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// The system metrics the placement corrects by.
enum class TMetric {
    CyFrame,   // SM_CYFRAME, the sizing-frame thickness
    CyCaption, // SM_CYCAPTION, the title bar
    CyMenu,    // SM_CYMENU, one line of menu bar
    CxHThumb,  // SM_CXHTHUMB, the scroll-box width
};

class IWindowSystem {
  public:
    virtual ~IWindowSystem() = default;
    // GetWindow(GW_HWNDNEXT): the window below in the z-order, or none.
    virtual Hwnd NextInZOrder(Hwnd wnd) = 0;
    // IsWindowVisible: the visible style is set (minimized windows count).
    virtual bool IsVisible(Hwnd wnd) = 0;
    virtual Hwnd ForegroundWindow() = 0;
    virtual bool SetForeground(Hwnd wnd) = 0;
    // SetWindowPos(HWND_TOPMOST or HWND_NOTOPMOST, no move, no size, no activation).
    virtual void SetTopmost(Hwnd wnd, bool topmost) = 0;

    // GetWindowLong(GWL_STYLE); 0 for a window that does not exist.
    virtual std::uint32_t Style(Hwnd wnd) = 0;
    // GetWindowLong(GWL_EXSTYLE); 0 for a window that does not exist.
    virtual std::uint32_t ExStyle(Hwnd wnd) = 0;
    // IsWindowEnabled: takes mouse and keyboard input.
    virtual bool IsEnabled(Hwnd wnd) = 0;
    // Kept off screen by the desktop compositor though visible by style (a suspended app,
    // a window of another virtual desktop); false where the system has no such state.
    virtual bool IsCloaked(Hwnd wnd) = 0;
    // The small captioned window in which Wine shows the notification icons where there is
    // no system tray: visible, enabled and of some size, yet nothing the user works in.
    virtual bool IsTrayStandIn(Hwnd wnd) = 0;
    // GetWindowRect: the outer rectangle, frame included; false when it cannot be read.
    virtual bool WindowRect(Hwnd wnd, TRect& rect) = 0;
    // IsIconic: minimized.
    virtual bool IsIconic(Hwnd wnd) = 0;
    virtual int SystemMetric(TMetric metric) = 0;
    // Whether any part of the rectangle lies on some monitor.
    virtual bool MeetsMonitor(const TRect& rect) = 0;
    // The work area (the monitor without the task bar) of the monitor nearest the rectangle.
    virtual TRect NearestWorkArea(const TRect& rect) = 0;
};

// The extended styles that keep a window out of the system's window switcher.
inline constexpr std::uint32_t ExToolWindow = 0x00000080; // WS_EX_TOOLWINDOW
inline constexpr std::uint32_t ExNoActivate = 0x08000000; // WS_EX_NOACTIVATE

// Whether the user could switch to the window: visible, on screen, of some size, enabled,
// neither a tool window nor one that refuses activation, nor the notification icons'
// stand-in. The system's own window switcher passes over the others, and so does the
// program.
bool IsSwitchTarget(IWindowSystem& windows, Hwnd wnd);

} // namespace mob
