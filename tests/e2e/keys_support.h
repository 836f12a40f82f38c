// What the hotkey, placement and user-command tests share: a hotkey pressed as the user
// presses it (Wine delivers a hotkey for the input it synthesizes itself), another
// program's window in front with an edit control to type into, and the clipboard's text.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/listwindow_support.h"

namespace mob::e2e {

// A key combination with the shift state of the key files.
struct Combination {
    WORD Key;
    std::uint8_t Shift;
};

// The hotkey file holds the same 7-byte records as the key-binding file.
inline std::string HotkeyFileOf(const std::vector<Binding>& hotkeys) {
    return KeyFileOf(hotkeys);
}

// A user command's file: per command its key code, its shift state, two bytes per stroke,
// then a 0.
inline std::string CommandFileOf(Combination key, const std::vector<Combination>& strokes) {
    std::string bytes{static_cast<char>(key.Key), static_cast<char>(key.Shift)};
    for (const Combination& s : strokes) {
        bytes += static_cast<char>(s.Key);
        bytes += static_cast<char>(s.Shift);
    }
    return bytes + '\0';
}

// Presses and releases the combination with keybd_event: Ctrl, Alt and Shift go down, the
// key goes down and up, the modifiers come up again in reverse order.
inline void PressCombination(Combination c) {
    std::vector<BYTE> held;
    if (c.Shift & CtrlKey) held.push_back(VK_CONTROL);
    if (c.Shift & AltKey) held.push_back(VK_MENU);
    if (c.Shift & ShiftKey) held.push_back(VK_SHIFT);
    for (BYTE m : held)
        keybd_event(m, 0, 0, 0);
    const auto key = static_cast<BYTE>(c.Key);
    const DWORD extended = input::IsExtended(c.Key) ? KEYEVENTF_EXTENDEDKEY : 0;
    keybd_event(key, 0, extended, 0);
    keybd_event(key, 0, extended | KEYEVENTF_KEYUP, 0);
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        keybd_event(*m, 0, KEYEVENTF_KEYUP, 0);
}

// The text on the clipboard up to its terminating 0 byte; "<no text>" when there is none.
inline std::string ClipboardText(HWND owner) {
    std::string block = test::win::ClipboardBlock(owner, CF_TEXT).value_or("<no text>");
    return block.substr(0, block.find('\0'));
}

// Waits until the clipboard holds this text; the text last seen either way.
inline std::string WaitClipboardText(HWND owner, const std::string& expected) {
    std::string seen;
    PumpUntil([&] { return (seen = ClipboardText(owner)) == expected; });
    return seen;
}

// Another program's main window as the user has it in front: an ordinary overlapped window
// of the test's own with an edit control that has the keyboard focus.
class EditorWindow {
  public:
    explicit EditorWindow(RECT bounds = RECT{100, 50, 500, 350})
        : frame_(
              [this](UINT message, WPARAM, LPARAM, LRESULT& result) {
                  // As every editor does: activated, it hands the focus on to its edit.
                  if (message != WM_SETFOCUS || !edit_) return false;
                  SetFocus(edit_);
                  result = 0;
                  return true;
              },
              WS_OVERLAPPEDWINDOW, L"another program") {
        HWND wnd = frame_.Wnd();
        SetWindowPos(wnd, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(wnd, &client);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0,
                                client.right, client.bottom, wnd, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    HWND Wnd() const { return frame_.Wnd(); }
    HWND Edit() const { return edit_; }

    // Shows it and brings it to the front with the focus in the edit; true once it is the
    // foreground window.
    bool BringToFront() {
        ShowWindow(Wnd(), SW_SHOW);
        SetForegroundWindow(Wnd());
        SetFocus(edit_);
        return PumpUntil([&] { return GetForegroundWindow() == Wnd(); });
    }

    std::wstring Text() const {
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
        text.resize(
            static_cast<size_t>(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
        return text;
    }

  private:
    HWND edit_ = nullptr; // before the frame, whose handler reads it
    test::win::TestWindow frame_;
};

} // namespace mob::e2e
