// The program's dialogs as a user's tool sees them from outside: the windows of their
// classes, their controls found by class and caption (or, for the list boxes and edits that
// have none, by their order on the page), the pages of the tab control, buttons pressed with
// their own click message, rows clicked and text typed as the hand does it.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/listwindow_support.h"

namespace mob::e2e {

inline constexpr const wchar_t* PropertyFormClass = L"TPropertyForm";
inline constexpr const wchar_t* AboutFormClass = L"TAboutForm";

// The dialogs' pages, in the tab control's order.
inline constexpr int KeysPage = 0;
inline constexpr int WindowPage = 1;
inline constexpr int EditPage = 2;
inline constexpr int DetailPage = 3;
inline constexpr const wchar_t* PageCaptions[] = {L"キー割当て", L"ｳｨﾝﾄﾞｳ", L"編集", L"詳細"};
inline constexpr int PageCount = 4;

// The key list's positions of some keys: the list holds the key table in its order.
inline constexpr int KeyRowNone = 0;
inline constexpr int KeyRowOf(char letterOrDigit) {
    return letterOrDigit >= 'A' ? 33 + (letterOrDigit - 'A') : 23 + (letterOrDigit - '0');
}
inline constexpr int KeyRowF11 = 85;

// A window's descendants, parents before their children, siblings in creation order.
inline void CollectDescendants(HWND parent, std::vector<HWND>& found) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        found.push_back(c);
        CollectDescendants(c, found);
    }
}

inline bool IsClass(HWND wnd, const wchar_t* cls) {
    return _wcsicmp(ClassOf(wnd).c_str(), cls) == 0;
}

// One of the program's dialogs, seen from outside.
class DialogView {
  public:
    DialogView() = default;
    explicit DialogView(HWND wnd) : wnd_(wnd) {}

    HWND Wnd() const { return wnd_; }
    bool Shown() const { return wnd_ && IsWindowVisible(wnd_); }

    // The n-th control of this class and caption under the parent (the dialog when none).
    HWND Control(const wchar_t* cls, const std::wstring& caption, int nth = 0,
                 HWND parent = nullptr) const {
        for (HWND c : Descendants(parent))
            if (IsClass(c, cls) && TextOf(c) == caption && nth-- == 0) return c;
        return nullptr;
    }
    HWND Button(const std::wstring& caption, int nth = 0, HWND parent = nullptr) const {
        return Control(L"Button", caption, nth, parent);
    }
    // The controls of a class under the parent, in creation order.
    std::vector<HWND> OfClass(const wchar_t* cls, HWND parent = nullptr) const {
        std::vector<HWND> found;
        for (HWND c : Descendants(parent))
            if (IsClass(c, cls)) found.push_back(c);
        return found;
    }
    HWND Nth(const wchar_t* cls, size_t n, HWND parent = nullptr) const {
        std::vector<HWND> found = OfClass(cls, parent);
        return n < found.size() ? found[n] : nullptr;
    }

    HWND Tabs() const { return Nth(WC_TABCONTROLW, 0); }
    // A page: the dialog's child window that carries the tab's caption.
    HWND Page(int page) const {
        for (HWND c = GetWindow(wnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (!IsClass(c, L"Button") && TextOf(c) == PageCaptions[page]) return c;
        return nullptr;
    }
    // The page the tab control shows; -1 when it does not answer.
    int ActivePage() const {
        DWORD_PTR page = 0;
        if (!SendMessageTimeoutW(Tabs(), TCM_GETCURSEL, 0, 0, SMTO_NORMAL, test::win::WaitBoundMs,
                                 &page))
            return -1;
        return static_cast<int>(static_cast<LRESULT>(page));
    }
    std::vector<bool> ShownPages() const {
        std::vector<bool> shown;
        for (int i = 0; i < PageCount; ++i)
            shown.push_back(Showing(Page(i)));
        return shown;
    }

  private:
    std::vector<HWND> Descendants(HWND parent) const {
        std::vector<HWND> found;
        CollectDescendants(parent ? parent : wnd_, found);
        return found;
    }
    HWND wnd_ = nullptr;
};

// ---- the controls' states ----

// The rows of a list box of the dialog as UTF-8.
inline std::vector<std::string> RowsOf(HWND list) {
    std::vector<std::string> rows;
    for (const std::string& ansi : Rows(list).value_or(std::vector<std::string>{"<no answer>"}))
        rows.push_back(Utf8(WideOf(ansi)));
    return rows;
}

inline std::optional<bool> Checked(HWND button) {
    DWORD_PTR state = 0;
    if (!button || !SendMessageTimeoutW(button, BM_GETCHECK, 0, 0, SMTO_NORMAL,
                                        test::win::WaitBoundMs, &state))
        return std::nullopt;
    return state == BST_CHECKED;
}

inline std::optional<int> ChosenRow(HWND list) {
    LRESULT row = 0;
    if (!list || !AskRow(list, LB_GETCURSEL, 0, 0, row)) return std::nullopt;
    return static_cast<int>(row);
}

inline bool Topmost(HWND wnd) {
    return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The top left corner that centres a window of this outer size on the screen: each half
// rounded to the nearest integer on its own, a half to the even neighbour.
inline POINT CentredCorner(const RECT& r) {
    auto half = [](int n) { return static_cast<int>(std::nearbyint(n / 2.0)); };
    return POINT{half(GetSystemMetrics(SM_CXSCREEN)) - half(r.right - r.left),
                 half(GetSystemMetrics(SM_CYSCREEN)) - half(r.bottom - r.top)};
}

// ---- the user's hand on the controls ----

// A push button, check box or radio button clicked as the mouse clicks it, and handled by
// the time this returns.
inline bool Click(HWND button) {
    DWORD_PTR ignored = 0;
    return button && SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL,
                                         test::win::WaitBoundMs, &ignored) != 0;
}

// The same click for a button whose handler may put up a message box and wait for it.
inline bool ClickLater(HWND button) {
    return button && PostMessageW(button, BM_CLICK, 0, 0);
}

// Lets the program finish with what it was doing and read the display's events it has.
// Wine's X11 driver in the program reports the pointer's moves on the display as moves of
// its own, also those that SetCursorPos of the test made, and when the program was busy it
// reports them late: a move to where the last click was, arriving between the next click's
// button events, would drag a list box's choice there. Two round trips: after the first
// answer the program waits for more and reads its display's events on the way.
inline bool LetTheProgramCatchUp(HWND programWindow) {
    for (int i = 0; i < 2; ++i) {
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(programWindow, WM_NULL, 0, 0, SMTO_NORMAL, test::win::WaitBoundMs,
                                 &ignored))
            return false;
    }
    return true;
}

// A left click at a screen point of a program's window, each button event carrying the
// point itself.
inline bool ClickProgramAt(HWND programWindow, POINT p) {
    if (!LetTheProgramCatchUp(programWindow) || !SetCursorPos(p.x, p.y)) return false;
    INPUT at = input::Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    at.mi.dx = MulDiv(p.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    at.mi.dy = MulDiv(p.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    INPUT down = at, up = at;
    down.mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    up.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    return input::Send({down, up});
}

// Scrolls the row into sight as the scroll bar would, then clicks it with the mouse.
inline bool ClickListRow(HWND list, int row) {
    LRESULT ignored = 0;
    if (!AskRow(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0, ignored)) return false;
    std::optional<RECT> r = RowRect(list, row);
    return r && ClickProgramAt(list, CentreOf(*r));
}

// Text as typed on the keyboard: letters in lower case and digits as they are, any other
// character with the key (and Shift) that the keyboard layout gives it; false for one it has
// no key for.
inline bool TypeText(const std::string& text) {
    std::vector<INPUT> events;
    for (char c : text) {
        WORD vk = static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        bool shifted = false;
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            const SHORT scan = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(c)));
            if (scan == -1 || (scan & 0x0600)) return false; // no key, or one with Ctrl or Alt
            vk = static_cast<WORD>(scan & 0xFF);
            shifted = (scan & 0x0100) != 0;
        }
        if (shifted) events.push_back(input::Key(VK_SHIFT, false));
        events.push_back(input::Key(vk, false));
        events.push_back(input::Key(vk, true));
        if (shifted) events.push_back(input::Key(VK_SHIFT, true));
    }
    return input::Send(events);
}

// Clicks into the edit, selects what it holds and types over it; true once it shows the
// text typed. The focus stays in the edit.
inline bool TypeInto(HWND edit, const std::string& text) {
    RECT r{};
    if (!edit || !GetWindowRect(edit, &r) || !ClickProgramAt(edit, CentreOf(r))) return false;
    if (!PumpUntil([&] { return FocusOf(edit) == edit; })) return false;
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(edit, EM_SETSEL, 0, -1, SMTO_NORMAL, test::win::WaitBoundMs,
                             &ignored) ||
        !TypeText(text))
        return false;
    const std::wstring wide(text.begin(), text.end());
    return PumpUntil([&] { return TextOf(edit) == wide; });
}

// Turns the pages with Ctrl+Tab, as the keyboard does in a property sheet, until this one
// is in front.
inline bool TurnToPage(const DialogView& dialog, int page) {
    for (int step = 0; step < PageCount; ++step) {
        if (dialog.ActivePage() == page) break;
        const int before = dialog.ActivePage();
        if (!PressKey(VK_TAB, CtrlKey)) return false;
        if (!PumpUntil([&] { return dialog.ActivePage() != before; })) return false;
    }
    return PumpUntil([&] { return dialog.ActivePage() == page && Showing(dialog.Page(page)); });
}

// A push button or check box clicked with the mouse, at its middle.
inline bool ClickWithMouse(HWND control) {
    RECT r{};
    return control && IsWindowVisible(control) && GetWindowRect(control, &r) &&
           ClickProgramAt(control, CentreOf(r));
}

// The list window in front, the key bound to the dialog pressed: the dialog once it is
// shown and in front.
inline DialogView OpenPropertiesWith(Mobrey& m, WORD key) {
    ShowInFront(m);
    if (::testing::Test::HasFatalFailure()) return DialogView();
    EXPECT_TRUE(PressKey(key));
    DialogView d(test::win::WindowOf(m.Pid(), PropertyFormClass));
    EXPECT_TRUE(PumpUntil([&] { return d.Shown() && GetForegroundWindow() == d.Wnd(); }))
        << "the bound key did not bring the dialog up in front; shown " << d.Shown()
        << ", in front is " << Narrow(Describe(GetForegroundWindow()));
    return d;
}

// A combination pressed with keybd_event, as hotkeys are pressed: Wine delivers a hotkey
// for the input it synthesizes itself.
inline void PressWithKeybdEvent(WORD key, std::uint8_t modifiers) {
    std::vector<BYTE> held;
    if (modifiers & CtrlKey) held.push_back(VK_CONTROL);
    if (modifiers & AltKey) held.push_back(VK_MENU);
    if (modifiers & ShiftKey) held.push_back(VK_SHIFT);
    for (BYTE m : held)
        keybd_event(m, 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        keybd_event(*m, 0, KEYEVENTF_KEYUP, 0);
}

// ---- key files ----

// A key file's records as (command, key code, shift state), sorted: the order of the records
// is no part of what a user assigned.
using KeyRecord = std::tuple<std::int32_t, std::uint16_t, int>;

inline std::vector<KeyRecord> RecordsOf(const std::string& bytes) {
    std::vector<KeyRecord> records;
    for (size_t at = 0; at + 7 <= bytes.size(); at += 7) {
        auto byte = [&](size_t i) {
            return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i]));
        };
        const auto command =
            static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        records.emplace_back(command, static_cast<std::uint16_t>(byte(4) | byte(5) << 8),
                             static_cast<int>(byte(6)));
    }
    std::sort(records.begin(), records.end());
    return records;
}

inline std::vector<KeyRecord> RecordsOf(const std::vector<Binding>& bindings) {
    return RecordsOf(KeyFileOf(bindings));
}

} // namespace mob::e2e
