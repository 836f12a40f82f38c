// The system's hotkey table in memory. A combination is held by one registration at a
// time, as the real table keeps it: a combination that another program (Taken) or an
// earlier registration holds is refused. Every call is recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "keys/hotkeyreg.h"

namespace mob::test {

class FakeHotkeys : public IHotkeyRegistrar {
  public:
    struct Registration {
        Hwnd wnd;
        std::int32_t id;
        std::uint32_t modifiers;
        std::uint16_t code;
        bool operator==(const Registration&) const = default;
    };
    struct Call {
        bool registering; // false: an unregistration (modifiers and code then 0)
        Registration what;
        bool operator==(const Call&) const = default;
    };

    bool Register(Hwnd wnd, std::int32_t id, std::uint32_t modifiers, std::uint16_t code) override {
        Calls.push_back({true, {wnd, id, modifiers, code}});
        if (Holds(modifiers, code)) return false;
        Active.push_back({wnd, id, modifiers, code});
        return true;
    }
    bool Unregister(Hwnd wnd, std::int32_t id) override {
        Calls.push_back({false, {wnd, id, 0, 0}});
        auto it = std::find_if(Active.begin(), Active.end(),
                               [&](const Registration& r) { return r.wnd == wnd && r.id == id; });
        if (it == Active.end()) return false;
        Active.erase(it);
        return true;
    }

    // Whether anyone holds the combination.
    bool Holds(std::uint32_t modifiers, std::uint16_t code) const {
        auto same = [&](const auto& r) { return r.modifiers == modifiers && r.code == code; };
        return std::any_of(Active.begin(), Active.end(), same) ||
               std::any_of(Taken.begin(), Taken.end(), same);
    }
    // The registrations made, in call order, without the unregistrations.
    std::vector<Registration> Registered() const {
        std::vector<Registration> out;
        for (const Call& c : Calls)
            if (c.registering) out.push_back(c.what);
        return out;
    }
    std::vector<std::int32_t> Unregistered() const {
        std::vector<std::int32_t> out;
        for (const Call& c : Calls)
            if (!c.registering) out.push_back(c.what.id);
        return out;
    }

    struct Combination {
        std::uint32_t modifiers;
        std::uint16_t code;
    };
    // Combinations that other programs hold.
    std::vector<Combination> Taken;
    std::vector<Registration> Active;
    std::vector<Call> Calls;
};

} // namespace mob::test
