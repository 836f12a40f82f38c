// The window system over user32: z-order walk, visibility, foreground and topmost state.
#pragma once

#include "place/windows.h"

namespace mob::win {

class TWinWindowSystem : public IWindowSystem {
  public:
    Hwnd NextInZOrder(Hwnd wnd) override;
    bool IsVisible(Hwnd wnd) override;
    Hwnd ForegroundWindow() override;
    bool SetForeground(Hwnd wnd) override;
    void SetTopmost(Hwnd wnd, bool topmost) override;
};

} // namespace mob::win
