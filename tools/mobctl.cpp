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
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND FindMainForm() {
    return FindWindowW(L"TMainForm", nullptr);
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
    if (std::strcmp(verb, "running") == 0) {
        HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"_MOBREY_200");
        if (!mutex) return 1;
        CloseHandle(mutex);
        return 0;
    }
    if (std::strcmp(verb, "put") == 0) return argc > 2 && CopyText(argv[2]) ? 0 : 1;
    HWND wnd = FindMainForm();
    if (std::strcmp(verb, "wait") == 0) {
        for (int i = 0; i < 300; ++i, Sleep(50)) {
            wnd = FindMainForm();
            if (wnd && Started(wnd)) return 0;
        }
        return 1;
    }
    if (!wnd) return 1;
    if (std::strcmp(verb, "show") == 0) {
        ShowWindow(wnd, SW_SHOW);
        SetForegroundWindow(wnd);
        return 0;
    }
    if (std::strcmp(verb, "rows") == 0) {
        // The bytes as they are: a text-mode stdout would end each line with CR LF.
        _setmode(_fileno(stdout), _O_BINARY);
        HWND history = GetWindow(wnd, GW_CHILD);
        DWORD_PTR count = 0;
        if (!history || !SendMessageTimeoutW(history, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count))
            return 1;
        for (DWORD_PTR row = 0; row < count; ++row) {
            DWORD_PTR len = 0, got = 0;
            if (!SendMessageTimeoutW(history, LB_GETTEXTLEN, row, 0, SMTO_NORMAL, 5000, &len) ||
                static_cast<LONG_PTR>(len) < 0)
                return 1;
            std::wstring text(len + 1, L'\0');
            if (!SendMessageTimeoutW(history, LB_GETTEXT, row,
                                     reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000,
                                     &got) ||
                static_cast<LONG_PTR>(got) < 0)
                return 1;
            text.resize(got);
            std::string utf8(text.size() * 3 + 1, '\0');
            int n =
                WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
            utf8.resize(n > 0 ? static_cast<size_t>(n) : 0);
            utf8.push_back('\n');
            std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        }
        return 0;
    }
    if (std::strcmp(verb, "copy") == 0 && argc > 2) {
        // The history is the form's first child; a double-click on a row reaches the form
        // as the list box's LBN_DBLCLK and copies the selection.
        HWND history = GetWindow(wnd, GW_CHILD);
        const int row = std::atoi(argv[2]);
        DWORD_PTR count = 0;
        if (!history ||
            !SendMessageTimeoutW(history, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count) ||
            row < 0 || static_cast<DWORD_PTR>(row) >= count)
            return 1;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(history, LB_SETSEL, FALSE, -1, SMTO_NORMAL, 5000, &ignored);
        SendMessageTimeoutW(history, LB_SETSEL, TRUE, row, SMTO_NORMAL, 5000, &ignored);
        const DWORD before = GetClipboardSequenceNumber();
        PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(history), LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(history));
        for (int i = 0; i < 200; ++i, Sleep(50))
            if (GetClipboardSequenceNumber() != before) return 0;
        return 1;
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
        return ended ? 0 : 1;
    }
    return 2;
}
