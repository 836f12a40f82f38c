// An in-memory z-order of top-level windows, top first. Topmost windows always lie above
// the others, as the real window manager keeps them; the fake records what was asked of it.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "place/windows.h"

namespace mob::test {

class FakeWindowSystem : public IWindowSystem {
  public:
    struct Window {
        Hwnd Handle;
        bool Visible = true;
        bool Topmost = false;
    };
    struct TopmostCall {
        Hwnd wnd;
        bool topmost;
    };

    // Builds the z-order from the top down; topmost windows must come first.
    void Stack(std::vector<Window> windows) { Order = std::move(windows); }

    Hwnd NextInZOrder(Hwnd wnd) override {
        auto it = Find(wnd);
        if (it == Order.end() || ++it == Order.end()) return nullptr;
        return it->Handle;
    }
    bool IsVisible(Hwnd wnd) override {
        auto it = Find(wnd);
        return it != Order.end() && it->Visible;
    }
    Hwnd ForegroundWindow() override { return Foreground; }
    bool SetForeground(Hwnd wnd) override {
        ForegroundCalls.push_back(wnd);
        if (RefuseForeground) return false;
        Foreground = wnd;
        return true;
    }
    // Either way the window goes to the top of its band: HWND_NOTOPMOST puts it above all
    // other ordinary windows, HWND_TOPMOST above all other topmost ones.
    void SetTopmost(Hwnd wnd, bool topmost) override {
        TopmostCalls.push_back({wnd, topmost});
        auto it = Find(wnd);
        if (it == Order.end()) return;
        Window w = *it;
        Order.erase(it);
        w.Topmost = topmost;
        auto band = topmost ? Order.begin()
                            : std::find_if(Order.begin(), Order.end(),
                                           [](const Window& o) { return !o.Topmost; });
        Order.insert(band, w);
    }

    bool Topmost(Hwnd wnd) {
        auto it = Find(wnd);
        return it != Order.end() && it->Topmost;
    }

    std::vector<Window> Order;
    Hwnd Foreground = nullptr;
    bool RefuseForeground = false;
    std::vector<TopmostCall> TopmostCalls;
    std::vector<Hwnd> ForegroundCalls;

  private:
    std::vector<Window>::iterator Find(Hwnd wnd) {
        return std::find_if(Order.begin(), Order.end(),
                            [wnd](const Window& w) { return w.Handle == wnd; });
    }
};

} // namespace mob::test
