// Key-stroke playback's view of the system, in memory: every keybd_event with its exact
// arguments, every Sleep and every pause between two calls from the timer, the keys held
// down, and which process owns which window. The window in front is a variable of the
// test's (usually the fake window system's), so a command that activates another window
// changes what the playback sees next.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "keys/keyinput.h"

namespace mob::test {

class FakeKeyInput : public IKeyInput {
  public:
    struct Event {
        std::uint8_t Key = 0;
        std::uint8_t Scan = 0;
        std::uint32_t Flags = 0;
        std::uintptr_t ExtraInfo = 0;
        bool operator==(const Event&) const = default;
    };
    static Event Down(std::uint8_t key) { return {key, 0, 0, 0}; }
    static Event Up(std::uint8_t key) { return {key, 0, KeyEventKeyUp, 0}; }

    explicit FakeKeyInput(Hwnd& foreground) : foreground_(foreground) {}

    // Synthesized input changes the key state as the system's does.
    void KeyEvent(std::uint8_t key, std::uint8_t scan, std::uint32_t flags,
                  std::uintptr_t extraInfo) override {
        Events.push_back({key, scan, flags, extraInfo});
        if (flags & KeyEventKeyUp)
            Held.erase(key);
        else
            Held.insert(key);
        if (OnEvent) OnEvent(Events.back());
    }
    bool KeyDownNow(std::uint8_t key) override { return Held.count(key) != 0; }
    void Sleep(std::uint32_t milliseconds) override { Sleeps.push_back(milliseconds); }
    // A pause the playing asked for passes before the timer calls it again. The user lets
    // go of every held key after ReleaseAfterPauses of them (never while < 0).
    void Pass(std::uint32_t milliseconds) {
        Pauses.push_back(milliseconds);
        if (ReleaseAfterPauses > 0 && --ReleaseAfterPauses == 0) Held.clear();
        if (OnPause) OnPause();
    }
    Hwnd ForegroundWindow() override { return foreground_; }
    std::uint32_t WindowProcess(Hwnd wnd) override {
        auto it = Processes.find(wnd);
        return it == Processes.end() ? 0 : it->second;
    }
    bool IsOwnDialog(Hwnd wnd, Hwnd listWindow) override {
        return wnd && wnd != listWindow && WindowProcess(wnd) == OwnProcess;
    }

    std::vector<Event> Events;
    std::vector<std::uint32_t> Sleeps;
    std::vector<std::uint32_t> Pauses;
    std::set<std::uint8_t> Held;
    int ReleaseAfterPauses = -1;
    std::map<Hwnd, std::uint32_t> Processes;
    std::uint32_t OwnProcess = 1;
    std::function<void(const Event&)> OnEvent;
    std::function<void()> OnPause;

  private:
    Hwnd& foreground_;
};

} // namespace mob::test
