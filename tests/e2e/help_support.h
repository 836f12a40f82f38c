// What the help tests need: a stand-in browser (this test program started with a flag) that
// records which file the shell asked it to open, the .html file type pointed at it for the
// length of a test, and Wine's help viewer, which is how a WinHelp request shows itself.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "e2e/history_support.h"

namespace mob::e2e {

// "<this program> --record-open <record file> <opened file>": the stand-in browser.
inline constexpr const char* RecordOpenArg = "--record-open";

// Writes what the shell passed after the record file's name, one argument a line in UTF-8, to
// the record file, which appears whole or not at all.
inline int RunOpenRecorder() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return 2;
    if (argc < 3) {
        LocalFree(argv);
        return 2;
    }
    const std::wstring record = argv[2];
    std::string opened;
    for (int i = 3; i < argc; ++i)
        opened += (i > 3 ? "\n" : "") + Utf8(argv[i]);
    LocalFree(argv);
    const std::wstring temp = record + L".tmp";
    if (!WriteBytes(temp, opened)) return 3;
    return MoveFileExW(temp.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}

inline std::wstring WideOfUtf8(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// File names compare without regard to case, as the system compares them.
inline bool SamePath(const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

inline bool ContainsPath(const std::wstring& text, const std::wstring& path) {
    std::wstring t = text, p = path;
    CharLowerW(t.data());
    CharLowerW(p.data());
    return t.find(p) != std::wstring::npos;
}

// The program the shell starts for an .html file, for as long as this lives: the type points
// at a file class of the test's own with this open command (none: a class without one), and
// what the type pointed at before is put back afterwards. Wine's shell looks file types up
// under HKEY_CLASSES_ROOT alone (the user's Software\Classes is not merged in there), so that
// is where the type is set.
class HtmlFileType {
  public:
    static constexpr const wchar_t* Type = L".html";
    static constexpr const wchar_t* Class = L"MobreyTest.HelpPage";

    explicit HtmlFileType(const std::wstring& openCommand) {
        HKEY type = nullptr;
        DWORD disposition = 0;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, Type, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                            &type, &disposition) != ERROR_SUCCESS)
            return;
        typeCreated_ = disposition == REG_CREATED_NEW_KEY;
        hadClass_ = ReadDefault(type, before_);
        // Our own class there is what a test that crashed left behind: nothing to put back.
        if (hadClass_ && before_ == Class) hadClass_ = false;
        ready_ = SetDefault(type, Class);
        RegCloseKey(type);

        HKEY cls = nullptr;
        const std::wstring key =
            openCommand.empty() ? Class : std::wstring(Class) + L"\\shell\\open\\command";
        ready_ = ready_ && RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE,
                                           nullptr, &cls, nullptr) == ERROR_SUCCESS;
        if (!cls) return;
        if (!openCommand.empty()) ready_ = ready_ && SetDefault(cls, openCommand);
        RegCloseKey(cls);
    }
    ~HtmlFileType() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, Class);
        if (typeCreated_) {
            RegDeleteKeyW(HKEY_CLASSES_ROOT, Type);
            return;
        }
        HKEY type = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Type, 0, KEY_WRITE, &type) != ERROR_SUCCESS) return;
        if (hadClass_)
            SetDefault(type, before_);
        else
            RegDeleteValueW(type, nullptr);
        RegCloseKey(type);
    }
    HtmlFileType(const HtmlFileType&) = delete;
    HtmlFileType& operator=(const HtmlFileType&) = delete;

    bool Ready() const { return ready_; }

  private:
    static bool ReadDefault(HKEY key, std::wstring& value) {
        wchar_t buffer[512] = {};
        DWORD size = sizeof buffer - sizeof(wchar_t), kind = 0;
        if (RegQueryValueExW(key, nullptr, nullptr, &kind, reinterpret_cast<BYTE*>(buffer),
                             &size) != ERROR_SUCCESS ||
            kind != REG_SZ)
            return false;
        value = buffer;
        return true;
    }
    static bool SetDefault(HKEY key, const std::wstring& value) {
        return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
               ERROR_SUCCESS;
    }

    bool ready_ = false;
    bool typeCreated_ = false;
    bool hadClass_ = false;
    std::wstring before_;
};

// Wine's help viewer, started by a WinHelp request. It is another program that the request
// started, not the test's: whatever it shows is closed again when this goes.
class HelpViewer {
  public:
    static constexpr const wchar_t* WindowClass = L"MS_WINHELP";

    ~HelpViewer() { Close(); }

    // The message of the viewer's message box that names this file, once one shows; empty
    // while there is none.
    std::wstring MessageNaming(const std::wstring& file) {
        HWND viewer = FindWindowW(WindowClass, nullptr);
        if (!viewer) return std::wstring();
        GetWindowThreadProcessId(viewer, &pid_);
        for (HWND box : test::win::WindowsOf(pid_, MessageBoxClass)) {
            std::wstring message = MessageOf(box);
            if (IsWindowVisible(box) && ContainsPath(message, file)) return message;
        }
        return std::wstring();
    }

    // Its message boxes answered and its windows closed; ended if it is still there then.
    void Close() {
        if (!pid_) return;
        for (HWND box : test::win::WindowsOf(pid_, MessageBoxClass))
            PressOk(box);
        for (HWND wnd : test::win::WindowsOf(pid_, WindowClass))
            PostMessageW(wnd, WM_CLOSE, 0, 0);
        if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid_)) {
            if (!test::win::WaitPumping(process, 5000)) TerminateProcess(process, 1);
            CloseHandle(process);
        }
        pid_ = 0;
    }

  private:
    DWORD pid_ = 0;
};

} // namespace mob::e2e
