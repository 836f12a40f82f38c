// The least a clipboard history can do, as the latency probe's baseline: read Text.200 of
// the current folder whole, fill one list box with every entry at once, join the clipboard
// viewer chain, put each new text at the top, and write Text.200 at exit. Nothing else: no
// tray icon, no hotkeys, no settings, no exact texts.
#include <windows.h>

#include <deque>
#include <string>

namespace {

constexpr const wchar_t* BareClass = L"TBareHistory";
constexpr const wchar_t* HistoryFile = L"Text.200";
constexpr const wchar_t* HistoryTemp = L"Text.200.bare-tmp";
constexpr int ListBoxId = 1;

std::deque<std::string> Entries; // newest first, as in the file
HWND ListBox = nullptr;
HWND NextViewer = nullptr;

std::string ReadWhole(const wchar_t* path) {
    std::string bytes;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) got = 0;
        bytes.resize(got);
    }
    CloseHandle(file);
    return bytes;
}

// Each entry's bytes and a 0 byte; a cut last entry still counts.
void ParseEntries(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\0', at);
        if (end == std::string::npos) end = bytes.size();
        Entries.emplace_back(bytes, at, end - at);
        at = end + 1;
    }
}

// One write to a file beside the target, then one rename over it.
void WriteWhole() {
    std::string bytes;
    size_t total = 0;
    for (const std::string& e : Entries)
        total += e.size() + 1;
    bytes.reserve(total);
    for (const std::string& e : Entries) {
        bytes += e;
        bytes += '\0';
    }
    HANDLE file = CreateFileW(HistoryTemp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
        put == bytes.size();
    if (CloseHandle(file) && ok)
        MoveFileExW(HistoryTemp, HistoryFile, MOVEFILE_REPLACE_EXISTING);
    else
        DeleteFileW(HistoryTemp);
}

// Every row at once, without a repaint per row. Wine's list box grows its storage a few rows
// at a time and gives a reservation back at the next row, so room is asked for every 1,024
// rows: a plain fill of 100,000 rows would otherwise cost a third more.
void FillListBox() {
    SendMessageW(ListBox, WM_SETREDRAW, FALSE, 0);
    size_t row = 0;
    for (const std::string& e : Entries) {
        if (row++ % 1024 == 0) SendMessageW(ListBox, LB_INITSTORAGE, 1024, 0);
        SendMessageA(ListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
    }
    SendMessageW(ListBox, WM_SETREDRAW, TRUE, 0);
}

// The clipboard's CF_TEXT at the top, unless it is the newest entry already.
void RecordClipboard(HWND wnd) {
    if (!OpenClipboard(wnd)) return;
    std::string text;
    bool got = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            text.assign(p, strnlen(p, GlobalSize(data)));
            got = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!got || text.empty() || (!Entries.empty() && Entries.front() == text)) return;
    Entries.push_front(text);
    SendMessageA(ListBox, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK BareProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        ListBox = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT |
                                      LBS_EXTENDEDSEL | LBS_NOTIFY,
                                  0, 0, 300, 400, wnd, reinterpret_cast<HMENU>(ListBoxId),
                                  GetModuleHandleW(nullptr), nullptr);
        return ListBox ? 0 : -1;
    case WM_SIZE:
        MoveWindow(ListBox, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_DRAWCLIPBOARD:
        RecordClipboard(wnd);
        if (NextViewer) SendMessageW(NextViewer, message, wParam, lParam);
        return 0;
    case WM_CHANGECBCHAIN:
        if (reinterpret_cast<HWND>(wParam) == NextViewer)
            NextViewer = reinterpret_cast<HWND>(lParam);
        else if (NextViewer)
            SendMessageW(NextViewer, message, wParam, lParam);
        return 0;
    case WM_DESTROY:
        ChangeClipboardChain(wnd, NextViewer);
        WriteWhole();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(wnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ParseEntries(ReadWhole(HistoryFile));

    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = BareClass;
    if (!RegisterClassW(&wc)) return 1;
    // Created hidden, as a resident history starts.
    HWND wnd = CreateWindowExW(0, BareClass, L"Bare history", WS_OVERLAPPEDWINDOW, 100, 100, 320,
                               480, nullptr, nullptr, instance, nullptr);
    if (!wnd) return 1;
    FillListBox();
    NextViewer = SetClipboardViewer(wnd);

    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return static_cast<int>(m.wParam);
}
