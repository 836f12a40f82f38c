// The end-to-end harness: the real Mobrey.exe (beside this test program) started in a fresh
// folder of its own with no stored settings, watched and driven from outside as a user or
// another program would. Whatever happens in a test, no Mobrey outlives it: the next test
// needs the single-instance mutex.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32/testwin.h"

namespace mob::e2e {

using test::win::ChildProcess;
using test::win::PumpUntil;
using test::win::WaitBoundMs;

// Until its hide-at-start has run the form is parked this far to the right.
inline constexpr int ParkedLeft = 10000;
inline constexpr const wchar_t* MainFormClass = L"TMainForm";
inline constexpr const wchar_t* SharedWindowClass = L"_B_Window";
inline constexpr const wchar_t* SettingsKey = L"Software\\Brellick\\MOBREY";

inline bool MobreyMutexExists() {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"_MOBREY_200");
    if (!mutex) return false;
    CloseHandle(mutex);
    return true;
}

inline void DeleteTree(const std::wstring& dir) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = dir + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                DeleteTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(dir.c_str());
}

inline RECT ScreenRect() {
    int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

inline bool OnScreen(HWND wnd) {
    RECT r{}, screen = ScreenRect(), both{};
    return GetWindowRect(wnd, &r) && IntersectRect(&both, &r, &screen);
}

inline std::wstring Describe(HWND wnd) {
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    RECT r{};
    GetWindowRect(wnd, &r);
    return std::wstring(cls) + L" at " + std::to_wstring(r.left) + L"," + std::to_wstring(r.top);
}

inline std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The windows of a process that carry a task-bar button: visible top-level windows that
// either ask for one or are unowned and no tool windows.
inline std::vector<HWND> TaskBarWindows(DWORD pid) {
    std::vector<HWND> found;
    for (HWND wnd : test::win::WindowsOf(pid)) {
        if (!IsWindowVisible(wnd)) continue;
        LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
        bool unowned = GetWindow(wnd, GW_OWNER) == nullptr;
        if ((ex & WS_EX_APPWINDOW) || (unowned && !(ex & WS_EX_TOOLWINDOW))) found.push_back(wnd);
    }
    return found;
}

// Every main form in the session, whichever process it belongs to.
inline std::vector<HWND> AllMainForms() {
    std::vector<HWND> found;
    for (HWND wnd = FindWindowExW(nullptr, nullptr, MainFormClass, nullptr); wnd;
         wnd = FindWindowExW(nullptr, wnd, MainFormClass, nullptr))
        found.push_back(wnd);
    return found;
}

// One started Mobrey.
class Mobrey {
  public:
    ChildProcess Process;

    DWORD Pid() const { return Process.Pid(); }
    bool Running() const { return Process.Running(); }

    HWND Form() {
        if (!form_) form_ = test::win::WindowOf(Pid(), MainFormClass);
        return form_;
    }
    HWND SharedWindow() const { return test::win::WindowOf(Pid(), SharedWindowClass); }

    // Start-up has finished: the message loop has run dry once and the hide-at-start has put
    // the form back from its parking place, hidden. (Hidden at a small Left alone would also
    // match the form just created, before it was parked.)
    bool Ready() {
        HWND form = Form();
        if (!form || WaitForInputIdle(Process.Handle(), 0) != 0) return false;
        RECT r{};
        return !IsWindowVisible(form) && GetWindowRect(form, &r) && r.left < ParkedLeft;
    }
    bool WaitReady() {
        return PumpUntil([&] { return !Running() || Ready(); }) && Running();
    }

    // Answers a message within the bound: its thread is not stuck.
    bool Answers() {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(Form(), WM_NULL, 0, 0, SMTO_NORMAL, WaitBoundMs, &result) != 0;
    }

    // Closes the main form the way its exit item does; the exit code once it has ended.
    std::optional<DWORD> Close() {
        PostMessageW(Form(), WM_CLOSE, 0, 0);
        return Process.WaitExit();
    }

  private:
    HWND form_ = nullptr;
};

class MobreyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exe_ = test::win::ExeFolder() + L"\\Mobrey.exe";
        ASSERT_NE(GetFileAttributesW(exe_.c_str()), INVALID_FILE_ATTRIBUTES)
            << "Mobrey.exe is not beside the test program";
        ASSERT_TRUE(PumpUntil([] { return !MobreyMutexExists(); }))
            << "another Mobrey is running in this Wine prefix";

        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        std::wstring root = std::wstring(temp) + L"mobrey-e2e";
        CreateDirectoryW(root.c_str(), nullptr);
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Folder = root + L"\\" + std::wstring(name, name + strlen(name)) + L"-" +
                 std::to_wstring(GetCurrentProcessId());
        DeleteTree(Folder);
        ASSERT_TRUE(CreateDirectoryW(Folder.c_str(), nullptr));
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
        test::win::ClearStaleViewer();
    }

    void TearDown() override {
        started_.clear(); // ends whatever still runs
        DeleteTree(Folder);
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
    }

    // Starts Mobrey in the test's folder; the test fails if it cannot be started. Held
    // (resume false), it begins only at m.Process.Resume().
    Mobrey& Start(bool resume = true) {
        started_.push_back(std::make_unique<Mobrey>());
        Mobrey& m = *started_.back();
        EXPECT_TRUE(m.Process.Start(exe_, L"", Folder, resume))
            << "CreateProcess: " << GetLastError();
        return m;
    }

    // A file of the program's folder.
    std::wstring In(const std::wstring& name) const { return Folder + L"\\" + name; }

    // Copies as another program does, with a window of the test's own.
    void Copy(const std::string& text) { ASSERT_TRUE(test::win::CopyText(Writer.Wnd(), text)); }

    std::wstring Folder;
    test::win::TestWindow Writer;

  private:
    std::wstring exe_;
    std::deque<std::unique_ptr<Mobrey>> started_;
};

} // namespace mob::e2e
