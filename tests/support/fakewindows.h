// An in-memory z-order of top-level windows, top first, on a screen of monitors. Topmost
// windows always lie above the others, as the real window manager keeps them; the fake
// records what was asked of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "place/windowsystem.h"

namespace mob::test {

class FakeWindowSystem : public IWindowSystem {
  public:
    struct Window {
        Hwnd Handle;
        bool Visible = true;
        bool Topmost = false;
        std::uint32_t Style = 0;
        // Of some size, as a window the user works in.
        TRect Rect = {100, 100, 740, 580};
        bool Iconic = false;
        bool RectReadable = true;
        std::uint32_t ExStyle = 0;
        bool Enabled = true;
        bool Cloaked = false;
        bool TrayStandIn = false;
    };
    struct Monitor {
        TRect Area;
        TRect Work;
    };
    struct TopmostCall {
        Hwnd wnd;
        bool topmost;
    };

    // Builds the z-order from the top down; topmost windows must come first.
    void Stack(std::vector<Window> windows) { Order = std::move(windows); }
    // The window of that handle, added at the bottom of the z-order when it is new.
    Window& Put(Hwnd wnd) {
        auto it = Find(wnd);
        if (it != Order.end()) return *it;
        Order.push_back({wnd});
        return Order.back();
    }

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

    std::uint32_t Style(Hwnd wnd) override {
        auto it = Find(wnd);
        return it == Order.end() ? 0 : it->Style;
    }
    std::uint32_t ExStyle(Hwnd wnd) override {
        auto it = Find(wnd);
        return it == Order.end() ? 0 : it->ExStyle;
    }
    bool IsEnabled(Hwnd wnd) override {
        auto it = Find(wnd);
        return it != Order.end() && it->Enabled;
    }
    bool IsCloaked(Hwnd wnd) override {
        auto it = Find(wnd);
        return it != Order.end() && it->Cloaked;
    }
    bool IsTrayStandIn(Hwnd wnd) override {
        auto it = Find(wnd);
        return it != Order.end() && it->TrayStandIn;
    }
    bool WindowRect(Hwnd wnd, TRect& rect) override {
        auto it = Find(wnd);
        if (it == Order.end() || !it->RectReadable) return false;
        rect = it->Rect;
        return true;
    }
    bool IsIconic(Hwnd wnd) override {
        auto it = Find(wnd);
        return it != Order.end() && it->Iconic;
    }
    int SystemMetric(TMetric metric) override { return Metrics[metric]; }
    bool MeetsMonitor(const TRect& rect) override {
        return std::any_of(Monitors.begin(), Monitors.end(),
                           [&](const Monitor& m) { return Overlap(rect, m.Area) > 0; });
    }
    // As the system chooses: the monitor with the most of the rectangle on it, or when it
    // lies on none, the one at the least distance. No monitor at all gives an empty area.
    TRect NearestWorkArea(const TRect& rect) override {
        const Monitor* best = nullptr;
        std::uint64_t bestOverlap = 0;
        double bestDistance = 0;
        for (const Monitor& m : Monitors) {
            std::uint64_t overlap = Overlap(rect, m.Area);
            double distance = Distance(rect, m.Area);
            if (!best || overlap > bestOverlap ||
                (overlap == bestOverlap && distance < bestDistance)) {
                best = &m;
                bestOverlap = overlap;
                bestDistance = distance;
            }
        }
        return best ? best->Work : TRect{};
    }

    bool Topmost(Hwnd wnd) {
        auto it = Find(wnd);
        return it != Order.end() && it->Topmost;
    }

    std::vector<Window> Order;
    // The classic metrics of a Windows desktop at 96 DPI.
    std::map<TMetric, int> Metrics{{TMetric::CyFrame, 4},
                                   {TMetric::CyCaption, 19},
                                   {TMetric::CyMenu, 19},
                                   {TMetric::CxHThumb, 16}};
    // One full-HD monitor with the task bar along its bottom edge.
    std::vector<Monitor> Monitors{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
    Hwnd Foreground = nullptr;
    bool RefuseForeground = false;
    std::vector<TopmostCall> TopmostCalls;
    std::vector<Hwnd> ForegroundCalls;

  private:
    // In 64 bits without sign: the widest two rectangles still fit.
    static std::uint64_t Overlap(const TRect& a, const TRect& b) {
        std::int64_t w = std::int64_t{std::min(a.Right, b.Right)} - std::max(a.Left, b.Left);
        std::int64_t h = std::int64_t{std::min(a.Bottom, b.Bottom)} - std::max(a.Top, b.Top);
        return w > 0 && h > 0 ? std::uint64_t(w) * std::uint64_t(h) : 0;
    }
    // Squared, so that nothing needs a square root.
    static double Distance(const TRect& a, const TRect& b) {
        auto gap = [](int lo1, int hi1, int lo2, int hi2) {
            return double(
                std::max<std::int64_t>({0, std::int64_t{lo2} - hi1, std::int64_t{lo1} - hi2}));
        };
        double dx = gap(a.Left, a.Right, b.Left, b.Right);
        double dy = gap(a.Top, a.Bottom, b.Top, b.Bottom);
        return dx * dx + dy * dy;
    }
    std::vector<Window>::iterator Find(Hwnd wnd) {
        return std::find_if(Order.begin(), Order.end(),
                            [wnd](const Window& w) { return w.Handle == wnd; });
    }
};

} // namespace mob::test
