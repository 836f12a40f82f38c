// TWinKeyInput against the real system: synthesized strokes reach the focused control of the
// window in front, the live key state follows them, and windows are told apart by process.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "keys/keycodes.h"
#include "keys/usrcmd.h"
#include "keys/win32/winkeyinput.h"
#include "base/win32/wintext.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::ChildProcess;
using test::win::PumpUntil;
using test::win::TestWindow;

class WinKeyInputTest : public ::testing::Test {
  protected:
    win::TWinKeyInput Input;
};

// A shown popup of the test's own with an edit control in it, brought to the front with
// the focus in the edit. A popup, since taking down a captioned window under Wine without a
// window manager waits seconds for a state change that never comes.
class EditWindow {
  public:
    EditWindow()
        : window_({}, WS_POPUP | WS_BORDER),
          edit_(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 200,
                                24, window_.Wnd(), nullptr, GetModuleHandleW(nullptr), nullptr)) {
        if (!window_.Wnd() || !edit_) return;
        ShowWindow(window_.Wnd(), SW_SHOW);
        SetForegroundWindow(window_.Wnd());
        SetFocus(edit_);
    }
    HWND Wnd() const { return window_.Wnd(); }
    HWND Edit() const { return edit_; }
    bool InFront() const { return GetForegroundWindow() == Wnd() && GetFocus() == edit_; }
    std::wstring Text() const {
        wchar_t text[64] = {};
        GetWindowTextW(edit_, text, 64);
        return text;
    }

  private:
    TestWindow window_;
    HWND edit_;
};

TEST_F(WinKeyInputTest, TypedStrokesReachTheFocusedEditOfTheWindowInFront) {
    EditWindow window;
    ASSERT_TRUE(window.Wnd() && window.Edit());
    ASSERT_TRUE(PumpUntil([&] { return window.InFront(); }));
    EXPECT_EQ(Input.ForegroundWindow(), window.Wnd());

    SendKeyWithShift(Input, 'A', 0);
    SendKeyWithShift(Input, 'B', 0);
    EXPECT_TRUE(PumpUntil([&] { return window.Text() == L"ab"; }))
        << "the edit holds \"" << win::Utf8FromWide(window.Text()) << "\"";
    // Shift goes down before the key and up after it.
    SendKeyWithShift(Input, 'C', ssShift);
    EXPECT_TRUE(PumpUntil([&] { return window.Text() == L"abC"; }));
    EXPECT_FALSE(Input.KeyDownNow(VK_SHIFT)) << "no modifier is left held";
}

TEST_F(WinKeyInputTest, TheLiveKeyStateFollowsSynthesizedPressAndRelease) {
    EditWindow window;
    ASSERT_TRUE(PumpUntil([&] { return window.InFront(); }));
    Input.KeyEvent(VK_CONTROL, 0, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return Input.KeyDownNow(VK_CONTROL); }));
    Input.KeyEvent(VK_CONTROL, 0, KeyEventKeyUp, 0);
    EXPECT_TRUE(PumpUntil([&] { return !Input.KeyDownNow(VK_CONTROL); }));
}

TEST_F(WinKeyInputTest, WindowsOfThisProcessAreOwnDialogsButTheListWindowIsNot) {
    TestWindow list, dialog;
    ASSERT_TRUE(list.Wnd() && dialog.Wnd());
    EXPECT_EQ(Input.WindowProcess(dialog.Wnd()), GetCurrentProcessId());
    EXPECT_EQ(Input.WindowProcess(nullptr), 0u);
    EXPECT_TRUE(Input.IsOwnDialog(dialog.Wnd(), list.Wnd()));
    EXPECT_FALSE(Input.IsOwnDialog(list.Wnd(), list.Wnd()));
    EXPECT_FALSE(Input.IsOwnDialog(nullptr, list.Wnd()));

    // Another program's window.
    ChildProcess peer;
    ASSERT_TRUE(peer.Start(test::win::ExePath(), L"--peer-window", L""));
    HWND other = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        return (other = test::win::WindowOf(peer.Pid(), test::win::PeerWindowClass)) != nullptr;
    }));
    EXPECT_EQ(Input.WindowProcess(other), peer.Pid());
    EXPECT_FALSE(Input.IsOwnDialog(other, list.Wnd()));
}

} // namespace
} // namespace mob
