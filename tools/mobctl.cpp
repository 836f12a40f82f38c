// MobCtl: a small helper for the run script, standing in for the user's hand on Linux.
//   MobCtl running   exit code 0 when Mobrey runs (its single-instance mutex exists; unlike
//                    a window, it is found from any Wine desktop)
//   MobCtl wait      waits until Mobrey has finished starting
//   MobCtl show      shows the list window and brings it to the front
//   MobCtl rows      writes the history's rows as shown, newest first, one a line, in UTF-8
//   MobCtl copy N    puts history entry N (0 the newest) on the clipboard, as a double-click
//                    on its row does, and waits until the clipboard has changed
//   MobCtl close     closes the list window as the exit item does, and waits for the end
//   MobCtl put TEXT  puts TEXT on the clipboard as another program's copy
//   MobCtl message [SECONDS]
//                    writes the text of the message box that Mobrey shows (on a virtual
//                    display nobody sees it), waiting up to SECONDS (10) for one
// The list window is found on whichever Wine desktop of this window station it is. When the
// tool cannot do what it was asked, it says why on stderr and ends with its own exit code:
//   1 the action failed, 2 an unknown command, 3 Mobrey is not running, 4 it runs but its
//   list window cannot be reached from here.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

enum ExitCode { Done = 0, Failed = 1, UnknownCommand = 2, NotRunning = 3, Unreachable = 4 };

std::string Utf8Of(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n,
                            nullptr, nullptr);
    return utf8;
}

// A line on stderr. A console gets the text as UTF-16 (it converts for the terminal); a pipe or
// a file gets UTF-8, as the shell that reads it expects.
void Tell(const std::wstring& text) {
    const std::wstring line = L"MobCtl: " + text + L"\n";
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!err || err == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(err, &mode)) {
        WriteConsoleW(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    const std::string utf8 = Utf8Of(line);
    WriteFile(err, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

bool Running() {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"_MOBREY_200");
    if (!mutex) return false;
    CloseHandle(mutex);
    return true;
}

BOOL CALLBACK CollectDesktop(LPWSTR name, LPARAM names) {
    reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(name);
    return TRUE;
}

// Windows are found only on the calling thread's desktop, and Mobrey may run on another one
// (the run script starts it in a Wine desktop window of its own when the display has no
// window manager). This thread owns no window, so it may move to the desktop that holds the
// list window; every later call then reaches it.
HWND FindMainForm() {
    if (HWND wnd = FindWindowW(L"TMainForm", nullptr)) return wnd;
    std::vector<std::wstring> names;
    HWINSTA station = GetProcessWindowStation();
    if (!station || !EnumDesktopsW(station, CollectDesktop, reinterpret_cast<LPARAM>(&names)))
        return nullptr;
    HDESK home = GetThreadDesktop(GetCurrentThreadId());
    for (const std::wstring& name : names) {
        HDESK desk = OpenDesktopW(name.c_str(), 0, FALSE, GENERIC_ALL);
        if (!desk) continue;
        if (desk != home && SetThreadDesktop(desk)) {
            if (HWND wnd = FindWindowW(L"TMainForm", nullptr)) return wnd; // stays open
            SetThreadDesktop(home);
        }
        CloseDesktop(desk);
    }
    return nullptr;
}

std::wstring TextOf(HWND wnd) {
    DWORD_PTR len = 0, got = 0;
    if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &len)) return {};
    std::wstring text(len + 1, L'\0');
    if (!SendMessageTimeoutW(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, 5000, &got))
        return {};
    text.resize(got);
    return text;
}

struct TMessageSearch {
    DWORD Pid;
    std::wstring Text;
};

BOOL CALLBACK FindMessage(HWND wnd, LPARAM param) {
    auto& search = *reinterpret_cast<TMessageSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    if (owner != search.Pid || !IsWindowVisible(wnd) || std::wcscmp(cls, L"#32770") != 0)
        return TRUE;
    for (HWND c = GetWindow(wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        GetClassNameW(c, cls, 16);
        if (_wcsicmp(cls, L"Static") == 0) search.Text += TextOf(c);
    }
    return search.Text.empty();
}

// The message of a message box that the process shows: the texts of its static controls.
std::wstring ShownMessage(DWORD pid) {
    TMessageSearch search{pid, {}};
    EnumWindows(FindMessage, reinterpret_cast<LPARAM>(&search));
    return search.Text;
}

// A line on stdout, in UTF-8.
void WriteLine(const std::wstring& text) {
    const std::string utf8 = Utf8Of(text) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// Why the list window was not found, said once.
int NotFound() {
    if (!Running()) {
        Tell(L"Mobrey は起動していません (Mobrey is not running in this Wine prefix)");
        return NotRunning;
    }
    Tell(L"Mobrey は起動していますが、一覧ウィンドウに届きません (Mobrey runs, but its list "
         L"window cannot be reached from this Wine desktop)");
    return Unreachable;
}

// The process of a window, for waiting on it; none when it cannot be opened.
HANDLE ProcessOf(HWND wnd, DWORD access) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    return pid ? OpenProcess(access, FALSE, pid) : nullptr;
}

bool Started(HWND wnd) {
    // The form is parked far to the right until its hide-at-start has run. Hidden at a small
    // Left it also is just after its creation, before it was parked: the program has finished
    // starting only once its message loop has run dry.
    RECT r{};
    if (!GetWindowRect(wnd, &r) || r.left >= 10000 || IsWindowVisible(wnd)) return false;
    HANDLE process = ProcessOf(wnd, SYNCHRONIZE | PROCESS_QUERY_INFORMATION);
    if (!process) return false;
    bool idle = WaitForInputIdle(process, 0) == 0;
    CloseHandle(process);
    return idle;
}

// As any program copies: its own window owns the clipboard (with none, SetClipboardData
// fails), and the text is in the ANSI code page, as the command line came.
bool CopyText(const char* text) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (!owner) return false;
    bool opened = false;
    for (int i = 0; i < 100 && !(opened = OpenClipboard(owner)); ++i)
        Sleep(20); // another program has it open
    bool copied = false;
    if (opened) {
        EmptyClipboard();
        std::size_t size = std::strlen(text) + 1;
        if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
            std::memcpy(GlobalLock(block), text, size);
            GlobalUnlock(block);
            copied = SetClipboardData(CF_TEXT, block) != nullptr;
            if (!copied) GlobalFree(block);
        }
        CloseClipboard();
    }
    DestroyWindow(owner);
    return copied;
}

} // namespace

int main(int argc, char** argv) {
    const char* verb = argc > 1 ? argv[1] : "";
    // Silent: its exit code is the answer.
    if (std::strcmp(verb, "running") == 0) return Running() ? Done : Failed;
    if (std::strcmp(verb, "put") == 0) {
        if (argc > 2 && CopyText(argv[2])) return Done;
        Tell(argc > 2 ? L"クリップボードに書けませんでした (could not write the clipboard)"
                      : L"put には文字列が要ります (put needs a text)");
        return Failed;
    }
    const char* verbs[] = {"wait", "show", "rows", "copy", "close", "message"};
    if (std::none_of(std::begin(verbs), std::end(verbs),
                     [&](const char* v) { return std::strcmp(verb, v) == 0; })) {
        Tell(L"使い方 (usage): MobCtl running | wait | show | rows | copy N | close | put TEXT | "
             L"message [SECONDS]");
        return UnknownCommand;
    }
    HWND wnd = FindMainForm();
    if (std::strcmp(verb, "wait") == 0) {
        for (int i = 0; i < 300; ++i, Sleep(50)) {
            if (!wnd || !IsWindow(wnd)) wnd = FindMainForm();
            if (wnd && Started(wnd)) return Done;
        }
        if (!wnd) return NotFound();
        Tell(L"Mobrey の起動が終わりませんでした (Mobrey did not finish starting)");
        return Failed;
    }
    if (!wnd) return NotFound();
    // The bytes as they are: a text-mode stdout would end each line with CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    if (std::strcmp(verb, "message") == 0) {
        const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
        DWORD pid = 0;
        GetWindowThreadProcessId(wnd, &pid);
        for (int i = 0; i <= seconds * 20; ++i, Sleep(50)) {
            const std::wstring message = ShownMessage(pid);
            if (message.empty()) continue;
            WriteLine(message);
            return Done;
        }
        Tell(L"Mobrey はメッセージを表示していません (Mobrey shows no message)");
        return Failed;
    }
    if (std::strcmp(verb, "rows") == 0) {
        HWND history = GetWindow(wnd, GW_CHILD);
        DWORD_PTR count = 0;
        if (!history ||
            !SendMessageTimeoutW(history, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count)) {
            Tell(L"履歴を読めませんでした (could not read the history)");
            return Failed;
        }
        for (DWORD_PTR row = 0; row < count; ++row) {
            DWORD_PTR len = 0, got = 0;
            if (!SendMessageTimeoutW(history, LB_GETTEXTLEN, row, 0, SMTO_NORMAL, 5000, &len) ||
                static_cast<LONG_PTR>(len) < 0)
                return Failed;
            std::wstring text(len + 1, L'\0');
            if (!SendMessageTimeoutW(history, LB_GETTEXT, row,
                                     reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000,
                                     &got) ||
                static_cast<LONG_PTR>(got) < 0)
                return Failed;
            text.resize(got);
            WriteLine(text);
        }
        return Done;
    }
    if (std::strcmp(verb, "copy") == 0) {
        // The history is the form's first child; a double-click on a row reaches the form
        // as the list box's LBN_DBLCLK and copies the selection.
        HWND history = GetWindow(wnd, GW_CHILD);
        const int row = argc > 2 ? std::atoi(argv[2]) : -1;
        DWORD_PTR count = 0;
        if (!history ||
            !SendMessageTimeoutW(history, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count)) {
            Tell(L"履歴を読めませんでした (could not read the history)");
            return Failed;
        }
        if (row < 0 || static_cast<DWORD_PTR>(row) >= count) {
            Tell(L"履歴にその番号の項目はありません: " + std::to_wstring(row) +
                 L" (the history holds " + std::to_wstring(count) + L" entries, numbered from 0)");
            return Failed;
        }
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(history, LB_SETSEL, FALSE, -1, SMTO_NORMAL, 5000, &ignored);
        SendMessageTimeoutW(history, LB_SETSEL, TRUE, row, SMTO_NORMAL, 5000, &ignored);
        const DWORD before = GetClipboardSequenceNumber();
        PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(history), LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(history));
        for (int i = 0; i < 200; ++i, Sleep(50))
            if (GetClipboardSequenceNumber() != before) return Done;
        Tell(L"クリップボードが変わりませんでした (the clipboard did not change)");
        return Failed;
    }
    if (std::strcmp(verb, "close") == 0) {
        // Until the process has ended: only then is its mutex gone and a new start possible.
        HANDLE process = ProcessOf(wnd, SYNCHRONIZE);
        PostMessageW(wnd, WM_CLOSE, 0, 0);
        bool ended = false;
        if (process) {
            ended = WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
            CloseHandle(process);
        } else {
            for (int i = 0; i < 200 && IsWindow(wnd); ++i)
                Sleep(50);
            ended = !IsWindow(wnd);
        }
        if (ended) return Done;
        Tell(L"Mobrey が終了しませんでした (Mobrey did not end)");
        return Failed;
    }
    // show
    ShowWindow(wnd, SW_SHOW);
    SetForegroundWindow(wnd);
    return Done;
}
