// Hotkey registration against the real system: RegisterHotKey on a window of ours, a
// combination held only once, and a key press that Wine synthesizes arriving as WM_HOTKEY,
// also on the shared hidden window through the hotkey list.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "clip/win32/winclip.h"
#include "keys/hotkeys.h"
#include "keys/keycodes.h"
#include "keys/win32/winhotkey.h"
#include "base/win32/wintext.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::PumpUntil;
using test::win::TestWindow;
using win::M;

// A combination that nothing else on a test machine holds.
constexpr UINT TestModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr UINT TestKey = VK_F11;

// The user presses the combination: modifiers down, the key down and up, modifiers up.
void PressTestKey() {
    const std::initializer_list<BYTE> modifiers = {VK_CONTROL, VK_MENU, VK_SHIFT};
    for (BYTE m : modifiers)
        keybd_event(m, 0, 0, 0);
    keybd_event(static_cast<BYTE>(TestKey), 0, 0, 0);
    keybd_event(static_cast<BYTE>(TestKey), 0, KEYEVENTF_KEYUP, 0);
    for (auto m = modifiers.end(); m != modifiers.begin();)
        keybd_event(*--m, 0, KEYEVENTF_KEYUP, 0);
}

TEST(WinHotkeys, ACombinationIsHeldOnceDeliveredAsWmHotkeyAndFreeAgainWhenGivenBack) {
    std::vector<WPARAM> pressed;
    TestWindow wnd([&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_HOTKEY) pressed.push_back(wParam);
        return false;
    });
    TestWindow other;
    ASSERT_TRUE(wnd.Wnd() && other.Wnd());
    win::TWinHotkeyRegistrar system;

    ASSERT_TRUE(system.Register(M(wnd.Wnd()), 1001, TestModifiers, TestKey));
    EXPECT_FALSE(system.Register(M(other.Wnd()), 1002, TestModifiers, TestKey))
        << "another window cannot take a combination that is held";
    EXPECT_FALSE(system.Register(M(wnd.Wnd()), 1003, TestModifiers, TestKey))
        << "nor can the same window a second time";

    PressTestKey();
    ASSERT_TRUE(PumpUntil([&] { return !pressed.empty(); }));
    EXPECT_EQ(pressed, std::vector<WPARAM>{1001});

    EXPECT_TRUE(system.Unregister(M(wnd.Wnd()), 1001));
    EXPECT_FALSE(system.Unregister(M(wnd.Wnd()), 1001)) << "nothing left to give back";
    EXPECT_TRUE(system.Register(M(other.Wnd()), 1002, TestModifiers, TestKey));
    EXPECT_TRUE(system.Unregister(M(other.Wnd()), 1002));
}

struct RecordingList : TSmartHotkeyList {
    using TSmartHotkeyList::TSmartHotkeyList;
    void OnHotkey(std::int32_t id) override { Pressed.push_back(id); }
    std::vector<std::int32_t> Pressed;
};

class WinHotkeyListTest : public ::testing::Test {
  protected:
    WinHotkeyListTest() : Host(GetModuleHandleW(nullptr)) {}
    win::THiddenWindowHost Host;
    win::TWinHotkeyRegistrar System;
};

TEST_F(WinHotkeyListTest, APressedHotkeyReachesTheListOnTheSharedHiddenWindow) {
    RecordingList list(Host, &System);
    ASSERT_TRUE(IsWindow(win::H(list.HotkeyWnd()->Handle)));
    ASSERT_TRUE(list.SetHotKey(1004, static_cast<std::uint16_t>(TestKey), 7));
    ASSERT_TRUE(list.HeadNode()->Registered);

    PressTestKey();
    EXPECT_TRUE(PumpUntil([&] { return !list.Pressed.empty(); }));
    EXPECT_EQ(list.Pressed, std::vector<std::int32_t>{1004});

    // Deleted, the combination belongs to the other programs again.
    list.DeleteHotKey(list.HeadNode());
    TestWindow other;
    EXPECT_TRUE(System.Register(M(other.Wnd()), 1, TestModifiers, TestKey));
    System.Unregister(M(other.Wnd()), 1);
}

} // namespace
} // namespace mob
