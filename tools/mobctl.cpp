// MobCtl: a small helper for the run script, standing in for the user's hand on Linux.
//   MobCtl running   exit code 0 when Mobrey runs (its single-instance mutex exists; unlike
//                    a window, it is found from any Wine desktop)
//   MobCtl wait      waits until Mobrey has finished starting
//   MobCtl show      shows the list window and brings it to the front
//   MobCtl close     closes the list window as the exit item does, and waits for the end
#include <windows.h>

#include <cstring>

namespace {

HWND FindMainForm() { return FindWindowW(L"TMainForm", nullptr); }

bool Started(HWND wnd) {
    RECT r{};
    // The form is parked far to the right until its hide-at-start has run.
    return GetWindowRect(wnd, &r) && r.left < 10000 && !IsWindowVisible(wnd);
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
        PostMessageW(wnd, WM_CLOSE, 0, 0);
        for (int i = 0; i < 200 && IsWindow(wnd); ++i) Sleep(50);
        return IsWindow(wnd) ? 1 : 0;
    }
    return 2;
}
