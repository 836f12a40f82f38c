// What the list-window tests need beyond the history tests: the key file as a user's earlier
// run left it, the user's hand (keys and mouse clicks sent as input to the window in front),
// the rows' selection and caret, the menus the program opens, and a probe that reads those
// menus' items inside the program, where they live.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/history_support.h"
#include "e2e/probe/menuprobe.h"

namespace mob::e2e {

inline constexpr const wchar_t* MenuWindowClass = L"#32768";

// The shift state of a key record, and the modifiers held for a key or a click.
inline constexpr std::uint8_t NoShift = 0;
inline constexpr std::uint8_t ShiftKey = 1;
inline constexpr std::uint8_t AltKey = 2;
inline constexpr std::uint8_t CtrlKey = 4;

// ---- data files ----

struct Binding {
    std::int32_t Command;
    std::uint16_t Key;
    std::uint8_t Shift;
};

// The key-binding file: 7 bytes a record, command (32-bit), key code (16-bit), shift state,
// little-endian.
inline std::string KeyFileOf(const std::vector<Binding>& bindings) {
    std::string bytes;
    for (const Binding& b : bindings) {
        const auto command = static_cast<std::uint32_t>(b.Command);
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((command >> shift) & 0xFF);
        bytes += static_cast<char>(b.Key & 0xFF);
        bytes += static_cast<char>(b.Key >> 8);
        bytes += static_cast<char>(b.Shift);
    }
    return bytes;
}

inline std::wstring WideOf(const std::string& ansi) {
    if (ansi.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
    return wide;
}

// ---- the user's hand ----

namespace input {

inline bool IsExtended(WORD vk) {
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    default:
        return false;
    }
}

inline INPUT Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

inline INPUT Mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

// The events between the modifiers' presses and their releases, as the hand makes them.
inline std::vector<INPUT> Held(std::uint8_t modifiers, const std::vector<INPUT>& inner) {
    std::vector<INPUT> events;
    if (modifiers & CtrlKey) events.push_back(Key(VK_CONTROL, false));
    if (modifiers & ShiftKey) events.push_back(Key(VK_SHIFT, false));
    events.insert(events.end(), inner.begin(), inner.end());
    if (modifiers & ShiftKey) events.push_back(Key(VK_SHIFT, true));
    if (modifiers & CtrlKey) events.push_back(Key(VK_CONTROL, true));
    return events;
}

inline bool Send(std::vector<INPUT> events) {
    const auto n = static_cast<UINT>(events.size());
    return SendInput(n, events.data(), sizeof(INPUT)) == n;
}

} // namespace input

// Characters typed as an input method hands them to the window in front (KEYEVENTF_UNICODE),
// each pressed and released.
inline bool TypeUnicode(const std::wstring& text) {
    std::vector<INPUT> events;
    for (wchar_t c : text)
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = static_cast<WORD>(c);
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            events.push_back(in);
        }
    return input::Send(events);
}

// One key pressed and released with the modifiers held, to whatever window is in front.
inline bool PressKey(WORD vk, std::uint8_t modifiers = NoShift) {
    return input::Send(input::Held(modifiers, {input::Key(vk, false), input::Key(vk, true)}));
}

// Left clicks at a screen point, one or two (a double-click), with the modifiers held.
inline bool ClickAt(POINT p, std::uint8_t modifiers = NoShift, int clicks = 1) {
    if (!SetCursorPos(p.x, p.y)) return false;
    std::vector<INPUT> inner;
    for (int i = 0; i < clicks; ++i) {
        inner.push_back(input::Mouse(MOUSEEVENTF_LEFTDOWN));
        inner.push_back(input::Mouse(MOUSEEVENTF_LEFTUP));
    }
    return input::Send(input::Held(modifiers, inner));
}

// ---- the list boxes ----

// A row's rectangle in screen coordinates; none when the box does not answer.
inline std::optional<RECT> RowRect(HWND box, int row) {
    RECT r{};
    LRESULT result = 0;
    if (!AskRow(box, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r),
                result) ||
        result == LB_ERR)
        return std::nullopt;
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline POINT CentreOf(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct Selection {
    std::vector<int> Rows; // the selected rows, top first
    int Caret = -1;

    friend bool operator==(const Selection&, const Selection&) = default;
};

inline void PrintTo(const Selection& s, std::ostream* os) {
    *os << "rows " << ::testing::PrintToString(s.Rows) << ", caret " << s.Caret;
}

inline std::optional<Selection> SelectionOf(HWND box) {
    LRESULT count = 0, caret = 0;
    if (!AskRow(box, LB_GETCOUNT, 0, 0, count) || !AskRow(box, LB_GETCARETINDEX, 0, 0, caret))
        return std::nullopt;
    Selection s;
    s.Caret = static_cast<int>(caret);
    for (int i = 0; i < count; ++i) {
        LRESULT selected = 0;
        if (!AskRow(box, LB_GETSEL, static_cast<WPARAM>(i), 0, selected)) return std::nullopt;
        if (selected > 0) s.Rows.push_back(i);
    }
    return s;
}

// Waits until the selection is this one; the selection last seen either way.
inline Selection WaitSelection(HWND box, const Selection& expected) {
    Selection seen;
    PumpUntil([&] {
        seen = SelectionOf(box).value_or(Selection{{}, -99});
        return seen == expected;
    });
    return seen;
}

// Which of the form's views is up, by the control's own visibility (the form itself may be
// hidden).
inline bool Showing(HWND control) {
    return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The window that has the keyboard focus in another program's thread.
inline HWND FocusOf(HWND wnd) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// ---- menus ----

// The program's shown menu windows.
inline std::vector<HWND> MenusOf(DWORD pid) {
    std::vector<HWND> shown;
    for (HWND wnd : test::win::WindowsOf(pid, MenuWindowClass))
        if (IsWindowVisible(wnd)) shown.push_back(wnd);
    return shown;
}

// Waits until exactly this many menu windows are shown.
inline bool WaitMenuCount(DWORD pid, size_t count) {
    return PumpUntil([&] { return MenusOf(pid).size() == count; });
}

// Waits until one menu window is shown, and no other; that one, or none.
inline HWND WaitOneMenu(DWORD pid) {
    HWND menu = nullptr;
    PumpUntil([&] {
        std::vector<HWND> shown = MenusOf(pid);
        menu = shown.size() == 1 ? shown.front() : nullptr;
        return menu != nullptr;
    });
    return menu;
}

// ---- the tray icon, as a user works it ----

// Without a system tray Wine shows the icons in a small window of its own, each icon a child
// window of it.
inline constexpr const wchar_t* StandaloneTrayClass = L"__winex11_standalone_tray";
inline constexpr const wchar_t* TrayIconClass = L"__winex11_tray_icon";

// The program's icon on screen, once it is shown: the newest icon in Wine's tray window (the
// icons line up from the left), or that window itself if it shows its icon without a child.
inline std::optional<RECT> TrayIconRect() {
    HWND tray = FindWindowW(StandaloneTrayClass, nullptr);
    if (!tray || !IsWindowVisible(tray)) return std::nullopt;
    std::optional<RECT> found;
    for (HWND icon = FindWindowExW(tray, nullptr, TrayIconClass, nullptr); icon;
         icon = FindWindowExW(tray, icon, TrayIconClass, nullptr)) {
        RECT r{};
        if (IsWindowVisible(icon) && GetWindowRect(icon, &r) && (!found || r.left > found->left))
            found = r;
    }
    if (!found) {
        RECT r{};
        if (!GetWindowRect(tray, &r)) return std::nullopt;
        found = r;
    }
    return found;
}

// The middle of the icon, once it is on screen; none if it never shows.
inline std::optional<POINT> TrayIconPoint() {
    std::optional<RECT> r;
    PumpUntil([&] { return (r = TrayIconRect()).has_value(); });
    if (!r) return std::nullopt;
    return POINT{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
}

// Clicks on the icon with the real mouse: once, or twice in a row (a double-click).
inline bool ClickTrayIcon(int clicks = 1) {
    std::optional<POINT> p = TrayIconPoint();
    return p && ClickAt(*p, NoShift, clicks);
}

// A click on the tray icon: its menu, once it is the only one shown.
inline HWND OpenTrayMenu(Mobrey& m) {
    EXPECT_TRUE(MenusOf(m.Pid()).empty());
    if (!ClickTrayIcon()) {
        ADD_FAILURE() << "the tray icon is not on screen";
        return nullptr;
    }
    return WaitOneMenu(m.Pid());
}

// Pumps until the double-click time has passed since a click at this tick count, and a
// little more (extra ms): a click's menu would have come by then.
inline void WaitPastADoubleClick(DWORD clickedAt, DWORD extra = 0) {
    const DWORD wait = GetDoubleClickTime() + 250 + extra;
    PumpUntil([&] { return GetTickCount() - clickedAt > wait; });
}

// As a user calls the list window up: a double-click on the tray icon shows it in front, with
// the keys going to the view it shows, and no menu comes after it.
inline void ShowInFront(Mobrey& m) {
    HWND form = m.Form();
    ASSERT_TRUE(MenusOf(m.Pid()).empty());
    const DWORD clickedAt = GetTickCount();
    ASSERT_TRUE(ClickTrayIcon(2)) << "the tray icon is not on screen";
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form) && GetForegroundWindow() == form; }))
        << "a double-click on the tray icon did not show the window in front; shown "
        << IsWindowVisible(form) << ", in front is " << Narrow(Describe(GetForegroundWindow()));
    ASSERT_TRUE(PumpUntil([&] {
        HWND focus = FocusOf(form);
        return focus && GetParent(focus) == form && IsWindowVisible(focus);
    })) << "the keys do not go to the shown view but to "
        << Narrow(Describe(FocusOf(form)));
    // Under Wine a key pressed at once after the double-click can still be lost, while the
    // activation of the tray's own window settles; a hand takes longer than this anyway.
    WaitPastADoubleClick(clickedAt);
    ASSERT_TRUE(MenusOf(m.Pid()).empty()) << "the double-click opened the tray menu";
    ASSERT_EQ(GetForegroundWindow(), form) << "the window did not stay in front";
}

// ---- the stored placement ----

// The placement record as the registry holds it (WndPos): 20 bytes, little-endian.
struct Placement {
    std::uint16_t Pos = 0;
    std::uint16_t Scale = 0;
    std::uint16_t Correct = 0;
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::uint8_t ForeGround = 0;
};

inline std::string WndPosBytes(const Placement& p) {
    std::string b(20, '\0');
    auto put = [&](size_t at, std::uint32_t v, size_t size) {
        for (size_t i = 0; i < size; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, p.Pos, 2);
    put(2, p.Scale, 2);
    put(4, p.Correct, 2);
    put(8, static_cast<std::uint32_t>(p.PosX), 4);
    put(12, static_cast<std::uint32_t>(p.PosY), 4);
    b[16] = static_cast<char>(p.ForeGround);
    return b;
}

struct MenuRow {
    int Depth = 0; // 0 for the menu's own items, 1 for a submenu's, and so on
    std::string Caption;
    bool Separator = false;
    bool Greyed = false;
    bool Highlighted = false;
};

// A menu as lines that read well in a failure: a submenu's items indented under their item,
// "-" for a separator, greyed items marked.
inline std::vector<std::string> LinesOf(const std::vector<MenuRow>& rows) {
    std::vector<std::string> lines;
    for (const MenuRow& r : rows) {
        std::string line(static_cast<size_t>(r.Depth) * 2, ' ');
        line += r.Separator ? std::string("-") : r.Caption;
        if (r.Greyed && !r.Separator) line += " [greyed]";
        lines.push_back(line);
    }
    return lines;
}

// Loads the probe library into the thread of a window of the program and asks it for the
// items of the program's menu windows. The library stays loaded there until the program ends.
class MenuProbe {
  public:
    explicit MenuProbe(HWND programWindow) {
        mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(probe::Block), probe::BlockName);
        if (mapping_)
            block_ = static_cast<probe::Block*>(
                MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(probe::Block)));
        library_ = LoadLibraryW((test::win::ExeFolder() + L"\\" + probe::LibraryName).c_str());
        if (!library_ || !block_) return;
        auto proc = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void*>(GetProcAddress(library_, probe::HookProcName)));
        DWORD thread = GetWindowThreadProcessId(programWindow, nullptr);
        if (proc && thread) hook_ = SetWindowsHookExW(WH_CALLWNDPROC, proc, library_, thread);
    }
    ~MenuProbe() {
        if (hook_) UnhookWindowsHookEx(hook_);
        if (library_) FreeLibrary(library_);
        if (block_) UnmapViewOfFile(block_);
        if (mapping_) CloseHandle(mapping_);
    }
    MenuProbe(const MenuProbe&) = delete;
    MenuProbe& operator=(const MenuProbe&) = delete;

    bool Ready() const { return hook_ != nullptr; }

    // The items of the menu shown in this window; none when it did not answer.
    std::optional<std::vector<MenuRow>> Read(HWND menuWindow) {
        if (!Ready()) return std::nullopt;
        const LONG before = block_->Reads;
        DWORD_PTR ignored = 0;
        // The hook runs in the program's thread before the window sees the message, so the
        // block is filled once the send returns.
        if (!SendMessageTimeoutW(menuWindow, RegisterWindowMessageW(probe::ReadMenuMessage), 0, 0,
                                 SMTO_NORMAL, test::win::WaitBoundMs, &ignored) ||
            block_->Reads == before || !block_->Found)
            return std::nullopt;
        std::vector<MenuRow> rows;
        for (int i = 0; i < block_->Count; ++i) {
            const probe::Item& item = block_->Items[i];
            MenuRow r;
            r.Depth = item.Depth;
            r.Caption = Utf8(item.Caption);
            r.Separator = (item.Type & MFT_SEPARATOR) != 0;
            r.Greyed = (item.State & MFS_GRAYED) != 0;
            r.Highlighted = (item.State & MFS_HILITE) != 0;
            rows.push_back(r);
        }
        return rows;
    }

    std::vector<std::string> Lines(HWND menuWindow) {
        std::optional<std::vector<MenuRow>> rows = Read(menuWindow);
        return rows ? LinesOf(*rows) : std::vector<std::string>{"<no answer>"};
    }

    // Whether the menu's own item of this caption is highlighted, as the user's key leaves it.
    bool Highlighted(HWND menuWindow, const std::string& caption) {
        std::optional<std::vector<MenuRow>> rows = Read(menuWindow);
        if (!rows) return false;
        for (const MenuRow& r : *rows)
            if (r.Depth == 0 && r.Caption == caption) return r.Highlighted;
        return false;
    }

  private:
    HANDLE mapping_ = nullptr;
    probe::Block* block_ = nullptr;
    HMODULE library_ = nullptr;
    HHOOK hook_ = nullptr;
};

} // namespace mob::e2e
