// MobCtl: a small helper for the run script, standing in for the user's hand on Linux.
//   MobCtl running   exit code 0 when Mobrey runs (its single-instance mutex exists; unlike
//                    a window, it is found from any Wine desktop)
//   MobCtl wait      waits until Mobrey has finished starting
//   MobCtl show      shows the list window and brings it to the front
//   MobCtl close     closes the list window as the exit item does, and waits for the end
//   MobCtl copy TEXT puts TEXT on the clipboard as another program's copy
#include <windows.h>

#include <cstring>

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
    if (std::strcmp(verb, "copy") == 0) return argc > 2 && CopyText(argv[2]) ? 0 : 1;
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
