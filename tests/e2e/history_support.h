// What the history tests look at from outside: the files left in the folder, the stored
// options, the rows of the main form's list boxes, message boxes of the program, and copies
// as other programs make them (a bitmap, a private copy, a clipboard held open right after
// the change).
#pragma once

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace mob::e2e {

inline constexpr const wchar_t* PositionKeyPath = L"Software\\Brellick\\MOBREY\\2.0\\Position";
inline constexpr const wchar_t* ClipOptionKeyPath = L"Software\\Brellick\\MOBREY\\2.0\\ClipOption";
inline constexpr const wchar_t* MessageBoxClass = L"#32770";

// ---- files ----

inline std::optional<std::string> FileBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return bytes;
}

inline bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
              put == bytes.size();
    return CloseHandle(file) && ok;
}

inline bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::wstring> NamesIn(const std::wstring& dir) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// A file held open by the test with no sharing at all: nobody else can open, read, rename
// or replace it until it is let go.
class LockedFile {
  public:
    explicit LockedFile(const std::wstring& path)
        : file_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~LockedFile() { Release(); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool Held() const { return file_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held()) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE file_;
};

// ---- registry ----

struct StoredValue {
    DWORD Type = REG_NONE;
    std::string Bytes;
};

inline std::optional<StoredValue> ReadStored(const wchar_t* key, const wchar_t* name) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) != ERROR_SUCCESS)
        return std::nullopt;
    StoredValue v;
    DWORD size = 0;
    std::optional<StoredValue> result;
    if (RegQueryValueExW(k, name, nullptr, &v.Type, nullptr, &size) == ERROR_SUCCESS) {
        v.Bytes.resize(size);
        if (RegQueryValueExW(k, name, nullptr, &v.Type, reinterpret_cast<BYTE*>(v.Bytes.data()),
                             &size) == ERROR_SUCCESS) {
            v.Bytes.resize(size);
            result = v;
        }
    }
    RegCloseKey(k);
    return result;
}

inline bool Store(const wchar_t* key, const wchar_t* name, DWORD type, const std::string& bytes) {
    HKEY k = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool ok = RegSetValueExW(k, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
    RegCloseKey(k);
    return ok;
}

inline std::string DwordBytes(DWORD value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

inline StoredValue Dword(DWORD value) {
    return StoredValue{REG_DWORD, DwordBytes(value)};
}

inline bool operator==(const StoredValue& a, const StoredValue& b) {
    return a.Type == b.Type && a.Bytes == b.Bytes;
}

inline void PrintTo(const StoredValue& v, std::ostream* os) {
    *os << "type " << v.Type << ", " << ::testing::PrintToString(v.Bytes);
}

// ---- the main form's list boxes ----

struct FormViews {
    HWND ClipListBox = nullptr;
    HWND Memo = nullptr;
    HWND ReserveListBox = nullptr;
};

inline std::wstring ClassOf(HWND wnd) {
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    return cls;
}

inline std::vector<HWND> ChildrenOf(HWND form) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(form, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

// The form's first children in creation order: the history list box, the memo, the saved
// list box (the search's controls come after them). None when the form does not have these.
inline std::optional<FormViews> ViewsOf(HWND form) {
    const std::vector<HWND> children = ChildrenOf(form);
    if (children.size() < 3 || _wcsicmp(ClassOf(children[0]).c_str(), L"LISTBOX") != 0 ||
        _wcsicmp(ClassOf(children[1]).c_str(), L"EDIT") != 0 ||
        _wcsicmp(ClassOf(children[2]).c_str(), L"LISTBOX") != 0)
        return std::nullopt;
    return FormViews{children[0], children[1], children[2]};
}

// The search's controls, the form's next children: the box typed into, the count under it,
// the list box of the entries found.
struct SearchViews {
    HWND Box = nullptr;
    HWND Count = nullptr;
    HWND Found = nullptr;
};

inline std::optional<SearchViews> SearchViewsOf(HWND form) {
    const std::vector<HWND> children = ChildrenOf(form);
    if (children.size() != 6 || _wcsicmp(ClassOf(children[3]).c_str(), L"EDIT") != 0 ||
        _wcsicmp(ClassOf(children[4]).c_str(), L"STATIC") != 0 ||
        _wcsicmp(ClassOf(children[5]).c_str(), L"LISTBOX") != 0)
        return std::nullopt;
    return SearchViews{children[3], children[4], children[5]};
}

inline bool AskRow(HWND box, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutW(box, message, wParam, lParam, SMTO_NORMAL, WaitBoundMs, &r))
        return false;
    result = static_cast<LRESULT>(r);
    return true;
}

// Another process's rows come back as UTF-16; the program's entries are their ANSI bytes.
inline std::optional<std::vector<std::string>> Rows(HWND box) {
    LRESULT count = 0;
    if (!AskRow(box, LB_GETCOUNT, 0, 0, count) || count < 0) return std::nullopt;
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        LRESULT len = 0;
        if (!AskRow(box, LB_GETTEXTLEN, i, 0, len) || len < 0) return std::nullopt;
        std::wstring wide(static_cast<size_t>(len) + 1, L'\0');
        LRESULT got = 0;
        if (!AskRow(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()), got) || got < 0)
            return std::nullopt;
        wide.resize(static_cast<size_t>(got));
        std::string ansi;
        if (!wide.empty()) {
            int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, nullptr, nullptr);
            ansi.resize(static_cast<size_t>(n));
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                                n, nullptr, nullptr);
        }
        rows.push_back(ansi);
    }
    return rows;
}

// Waits until the rows are these; the rows last seen either way.
inline std::vector<std::string> WaitRows(HWND box, const std::vector<std::string>& expected) {
    std::vector<std::string> seen;
    PumpUntil([&] {
        seen = Rows(box).value_or(std::vector<std::string>{"<no answer>"});
        return seen == expected;
    });
    return seen;
}

// A double-click on a history row, as the list box reports it to the form: the program
// copies that row alone. False when the clipboard did not change within the bound.
inline bool CopyOutRow(HWND form, HWND history, int row) {
    LRESULT ignored = 0;
    if (!AskRow(history, LB_SETSEL, FALSE, -1, ignored) ||
        !AskRow(history, LB_SETSEL, TRUE, row, ignored))
        return false;
    const DWORD before = GetClipboardSequenceNumber();
    PostMessageW(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(history), LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(history));
    return PumpUntil([&] { return GetClipboardSequenceNumber() != before; });
}

// Keeps the test's windows answering for a while, so that whatever is still on its way
// arrives before the test looks.
inline void Settle(DWORD ms = 1000) {
    PumpUntil([] { return false; }, ms);
}

// The history and saved-list format: each entry's bytes and a 0 byte, first entry first.
inline std::string EntriesFile(const std::vector<std::string>& entries) {
    std::string bytes;
    for (const std::string& e : entries)
        bytes += e + '\0';
    return bytes;
}

// ---- message boxes ----

inline std::wstring TextOf(HWND wnd) {
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, WaitBoundMs, &len))
        return std::wstring();
    std::wstring text(len + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, WaitBoundMs, &got))
        return std::wstring();
    text.resize(got);
    return text;
}

// The message of a message box: the text of its static controls that carry one.
inline std::wstring MessageOf(HWND box) {
    std::wstring message;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (_wcsicmp(ClassOf(c).c_str(), L"Static") != 0) continue;
        std::wstring text = TextOf(c);
        if (!text.empty()) message += text;
    }
    return message;
}

// A message box of the process that is up and has its message; none while there is none.
inline HWND ShownMessageBox(DWORD pid) {
    for (HWND wnd : test::win::WindowsOf(pid, MessageBoxClass))
        if (IsWindowVisible(wnd) && !MessageOf(wnd).empty()) return wnd;
    return nullptr;
}

// Waits for a message box of the process; none when the process ended or none came.
inline HWND WaitMessageBox(Mobrey& m) {
    HWND box = nullptr;
    PumpUntil([&] { return (box = ShownMessageBox(m.Pid())) != nullptr || !m.Running(); });
    return box;
}

// Presses the box's OK button; true once the box is gone.
inline bool PressOk(HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    return PumpUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
}

inline std::string Utf8(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

// ---- copies as other programs make them ----

inline bool CopyBitmapOnly(HWND owner) {
    test::win::OpenedClipboard clip(owner);
    if (!clip.IsOpen() || !EmptyClipboard()) return false;
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    if (!bitmap) return false;
    if (!SetClipboardData(CF_BITMAP, bitmap)) {
        DeleteObject(bitmap);
        return false;
    }
    return true;
}

// A text with one mark of a private copy, both put there in one opening of the clipboard.
inline bool CopyMarked(HWND owner, const std::string& text, const wchar_t* mark,
                       const std::string& markData) {
    UINT format = RegisterClipboardFormatW(mark);
    return format && test::win::PutOnClipboard(owner, {{CF_TEXT, text + '\0'}, {format, markData}});
}

// A clipboard viewer that joins the chain after the program, so that it hears of a change
// first. Armed, it opens the clipboard for a window of its own as soon as it hears of the
// next change, passes the notification on without waiting for it, and closes the
// clipboard again after the hold. CopyAndHold makes the change itself: the system tells the
// first viewer of it inside the holder's own CloseClipboard, so the clipboard is held again
// before the program, told by the system as well, can have opened it.
class ClipboardHolderThread {
  public:
    explicit ClipboardHolderThread(DWORD holdMs)
        : holdMs_(holdMs),
          viewer_(test::win::ViewerThread::Mode::Answering,
                  [this](HWND wnd, HWND next, WPARAM w, LPARAM l) { OnDraw(wnd, next, w, l); }) {}
    ClipboardHolderThread(const ClipboardHolderThread&) = delete;
    ClipboardHolderThread& operator=(const ClipboardHolderThread&) = delete;

    HWND Wnd() const { return viewer_.Wnd(); }
    HWND Next() const { return viewer_.Next(); }
    bool CopyAndHold(const std::string& text) {
        armed_ = true;
        bool copied = false;
        return viewer_.Run([&] { copied = test::win::CopyText(viewer_.Wnd(), text); }) && copied;
    }
    // Holds that opened the clipboard and have closed it again.
    int Holds() const { return holds_.load(); }
    // Holds that were armed but could not open the clipboard.
    int FailedHolds() const { return failedHolds_.load(); }

  private:
    void OnDraw(HWND wnd, HWND next, WPARAM wParam, LPARAM lParam) {
        if (!armed_.exchange(false)) {
            DWORD_PTR ignored = 0;
            if (next)
                SendMessageTimeoutW(next, WM_DRAWCLIPBOARD, wParam, lParam, SMTO_ABORTIFHUNG, 5000,
                                    &ignored);
            return;
        }
        const bool opened = OpenClipboard(wnd) != FALSE;
        if (next) SendNotifyMessageW(next, WM_DRAWCLIPBOARD, wParam, lParam);
        if (!opened) {
            ++failedHolds_;
            return;
        }
        Sleep(holdMs_);
        CloseClipboard();
        ++holds_;
    }

    DWORD holdMs_;
    std::atomic<bool> armed_{false};
    std::atomic<int> holds_{0};
    std::atomic<int> failedHolds_{0};
    // Last, so that it stops before the state its handler uses goes.
    test::win::ViewerThread viewer_;
};

// A test of the started program that looks into its window: its three views once it is up.
class ViewsTest : public MobreyTest {
  protected:
    // Starts Mobrey and waits until it is up; its views are then in Views.
    Mobrey& StartReady() {
        Mobrey& m = Start();
        EXPECT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
        FindViews(m);
        return m;
    }

    void FindViews(Mobrey& m) {
        std::optional<FormViews> views = ViewsOf(m.Form());
        EXPECT_TRUE(views) << "the main form has not its list box, memo and list box";
        if (views) Views = *views;
    }

    FormViews Views;
};

} // namespace mob::e2e
