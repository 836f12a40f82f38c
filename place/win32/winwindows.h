// The window system over user32: z-order walk, visibility, foreground and topmost state,
// window styles, enabled and cloaked state and rectangles, system metrics and monitors.
#pragma once

#include "place/windowsystem.h"

namespace mob::win {

class TWinWindowSystem : public IWindowSystem {
  public:
    Hwnd NextInZOrder(Hwnd wnd) override;
    bool IsVisible(Hwnd wnd) override;
    Hwnd ForegroundWindow() override;
    bool SetForeground(Hwnd wnd) override;
    void SetTopmost(Hwnd wnd, bool topmost) override;
    std::uint32_t Style(Hwnd wnd) override;
    std::uint32_t ExStyle(Hwnd wnd) override;
    bool IsEnabled(Hwnd wnd) override;
    bool IsCloaked(Hwnd wnd) override;
    bool IsTrayStandIn(Hwnd wnd) override;
    bool WindowRect(Hwnd wnd, TRect& rect) override;
    bool IsIconic(Hwnd wnd) override;
    int SystemMetric(TMetric metric) override;
    bool MeetsMonitor(const TRect& rect) override;
    TRect NearestWorkArea(const TRect& rect) override;

  private:
    // The compositor's DwmGetWindowAttribute, looked up at the first question; none where
    // there is no such function.
    void* dwmGetWindowAttribute_ = nullptr;
    bool dwmLookedUp_ = false;
};

} // namespace mob::win
