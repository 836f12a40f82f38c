// Test-side Win32 helpers, shared by the Win32 integration and the end-to-end tests: windows
// of the test's own, a message pump that waits for an observable state, the clipboard as
// another program writes it, a clipboard viewer in a thread of its own, and child processes
// that never outlive a test.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mob::test::win {

// Every wait for a state is bounded by this; generous, since a loaded machine is slow.
inline constexpr DWORD WaitBoundMs = 20000;

// Handles the messages already waiting for this thread, sent and posted, without waiting.
inline void PumpPending() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// Keeps this thread's windows answering until done() holds or the bound has passed; returns
// done()'s last answer.
template <class Done> bool PumpUntil(Done done, DWORD boundMs = WaitBoundMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpPending();
        if (done()) return true;
        if (GetTickCount() - start > boundMs) return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Waits for a kernel object while this thread keeps answering its messages.
inline bool WaitPumping(HANDLE object, DWORD boundMs = WaitBoundMs) {
    return PumpUntil([&] { return WaitForSingleObject(object, 0) == WAIT_OBJECT_0; }, boundMs);
}

// One counter for the order of events across the test's threads.
inline std::atomic<int> EventCounter{0};
inline int NextEvent() {
    return ++EventCounter;
}

// A hidden top-level window of the test's own in the calling thread. The handler sees every
// message first; returning true answers it with the result it set.
class TestWindow {
  public:
    using Handler = std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>;

    explicit TestWindow(Handler handler = {}, DWORD style = WS_OVERLAPPED,
                        const wchar_t* title = L"Mobrey test")
        : handler_(std::move(handler)) {
        static const wchar_t* cls = L"MobreyTestWindow";
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = cls;
        RegisterClassW(&wc); // a repeated registration fails harmlessly
        wnd_ = CreateWindowExW(0, cls, title, style, 100, 100, 300, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), this);
    }
    ~TestWindow() {
        if (wnd_) DestroyWindow(wnd_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Wnd() const { return wnd_; }

  private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(wnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (message == WM_NCDESTROY && self) {
            SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
            self->wnd_ = nullptr;
        } else if (self && self->handler_) {
            LRESULT result = 0;
            if (self->handler_(message, wParam, lParam, result)) return result;
        }
        return DefWindowProcW(wnd, message, wParam, lParam);
    }
    Handler handler_;
    HWND wnd_ = nullptr;
};

// A viewer that vanished without leaving the chain (a test that crashed) leaves the system
// pointing at a dead window; a test then starts from an empty chain.
inline void ClearStaleViewer() {
    HWND head = GetClipboardViewer();
    if (!head || IsWindow(head)) return;
    TestWindow temp;
    SetClipboardViewer(temp.Wnd());
    ChangeClipboardChain(temp.Wnd(), nullptr);
}

// Opens the clipboard for a window, waiting while somebody else has it open; closes it again.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND owner, DWORD boundMs = WaitBoundMs) {
        open_ = PumpUntil([&] { return OpenClipboard(owner) != FALSE; }, boundMs);
    }
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return open_; }

  private:
    bool open_ = false;
};

struct ClipData {
    UINT Format;
    std::string Bytes; // the block exactly, terminator included where there is one
};

// One copy as another program makes it: the clipboard emptied and these formats put there.
inline bool PutOnClipboard(HWND owner, const std::vector<ClipData>& formats) {
    OpenedClipboard clip(owner);
    if (!clip.IsOpen() || !EmptyClipboard()) return false;
    for (const ClipData& d : formats) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, d.Bytes.size() ? d.Bytes.size() : 1);
        if (!block) return false;
        if (void* p = GlobalLock(block)) {
            if (!d.Bytes.empty()) memcpy(p, d.Bytes.data(), d.Bytes.size());
            GlobalUnlock(block);
        }
        if (!SetClipboardData(d.Format, block)) {
            GlobalFree(block);
            return false;
        }
    }
    return true;
}

// CF_TEXT with its terminating 0 byte.
inline bool CopyText(HWND owner, const std::string& ansi) {
    return PutOnClipboard(owner, {{CF_TEXT, ansi + '\0'}});
}

// The block of one format as it lies on the clipboard, or none.
inline std::optional<std::string> ClipboardBlock(HWND owner, UINT format) {
    OpenedClipboard clip(owner);
    if (!clip.IsOpen()) return std::nullopt;
    HANDLE data = GetClipboardData(format);
    if (!data) return std::nullopt;
    const char* p = static_cast<const char*>(GlobalLock(data));
    if (!p) return std::nullopt;
    std::string bytes(p, GlobalSize(data));
    GlobalUnlock(data);
    return bytes;
}

inline std::wstring ClipboardUnicodeText(HWND owner) {
    std::optional<std::string> block = ClipboardBlock(owner, CF_UNICODETEXT);
    if (!block) return std::wstring();
    std::wstring text(reinterpret_cast<const wchar_t*>(block->data()), block->size() / 2);
    return text.substr(0, text.find(L'\0'));
}

// A clipboard viewer such as any other program installs, in a thread of its own with its
// own message loop. It passes every notification on and keeps the chain as a well-behaved
// viewer does. A hanging one stops answering messages once it has joined, until resumed.
// A viewer with a draw handler of its own hands each notification to it instead, in its
// thread, to pass on as it likes.
class ViewerThread {
  public:
    enum class Mode { Answering, HangsAfterJoining };
    struct ChainChange {
        HWND Removed;
        HWND Next;
    };
    // (the viewer's window, its next viewer, wParam, lParam)
    using DrawHandler = std::function<void(HWND, HWND, WPARAM, LPARAM)>;

    explicit ViewerThread(Mode mode = Mode::Answering, DrawHandler onDraw = {})
        : mode_(mode), onDraw_(std::move(onDraw)) {
        joined_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        resume_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &ViewerThread::Main, this, 0, nullptr);
        HANDLE both[] = {joined_, thread_};
        WaitForMultipleObjects(2, both, FALSE, WaitBoundMs);
    }

    ~ViewerThread() {
        Resume();
        if (HWND wnd = wnd_.load()) PostMessageW(wnd, QuitMessage, 0, 0);
        // Leaving the chain may send WM_CHANGECBCHAIN to a viewer in this thread.
        WaitPumping(thread_);
        CloseHandle(thread_);
        CloseHandle(joined_);
        CloseHandle(resume_);
    }
    ViewerThread(const ViewerThread&) = delete;
    ViewerThread& operator=(const ViewerThread&) = delete;

    HWND Wnd() const { return wnd_.load(); }
    HWND Next() const { return next_.load(); }
    int Draws() const { return draws_.load(); }
    // When the last notification arrived, by the shared event counter.
    int LastDrawEvent() const { return lastDrawEvent_.load(); }
    std::vector<ChainChange> ChainChanges() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return changes_;
    }
    // Leaves the chain from the viewer's thread; HasLeft() tells when that is done. The system
    // tells the first viewer, which may be a window of the calling thread: keep pumping.
    void Leave() { PostMessageW(wnd_.load(), LeaveMessage, 0, 0); }
    // Runs the work in the viewer's thread and waits for it, this thread pumping.
    bool Run(const std::function<void()>& work) {
        HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        Work job{&work, done};
        bool ran = PostMessageW(wnd_.load(), RunMessage, 0, reinterpret_cast<LPARAM>(&job)) &&
                   WaitPumping(done);
        CloseHandle(done);
        return ran;
    }
    bool HasLeft() const { return left_.load(); }
    void Resume() { SetEvent(resume_); }

  private:
    static constexpr UINT LeaveMessage = WM_APP + 1;
    static constexpr UINT QuitMessage = WM_APP + 2;
    static constexpr UINT RunMessage = WM_APP + 3;
    struct Work {
        const std::function<void()>* Do;
        HANDLE Done;
    };

    static DWORD WINAPI Main(void* self) {
        static_cast<ViewerThread*>(self)->Run();
        return 0;
    }

    void Run() {
        static const wchar_t* cls = L"MobreyTestViewer";
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = cls;
        RegisterClassW(&wc);
        HWND wnd = CreateWindowExW(0, cls, L"Mobrey test viewer", WS_OVERLAPPED, 0, 0, 100, 100,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), this);
        if (!wnd) return;
        wnd_ = wnd;
        next_ = SetClipboardViewer(wnd);
        SetEvent(joined_);
        if (mode_ == Mode::HangsAfterJoining) WaitForSingleObject(resume_, INFINITE);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0)
            DispatchMessageW(&m);
    }

    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(wnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<ViewerThread*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (!self) return DefWindowProcW(wnd, message, wParam, lParam);
        DWORD_PTR ignored = 0;
        switch (message) {
        case WM_DRAWCLIPBOARD:
            self->lastDrawEvent_ = NextEvent();
            ++self->draws_;
            if (self->onDraw_) {
                self->onDraw_(wnd, self->next_.load(), wParam, lParam);
            } else if (HWND next = self->next_.load())
                SendMessageTimeoutW(next, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000,
                                    &ignored);
            return 0;
        case WM_CHANGECBCHAIN: {
            {
                std::lock_guard<std::mutex> lock(self->mutex_);
                self->changes_.push_back(
                    {reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam)});
            }
            HWND next = self->next_.load();
            if (reinterpret_cast<HWND>(wParam) == next)
                self->next_ = reinterpret_cast<HWND>(lParam);
            else if (next)
                SendMessageTimeoutW(next, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000,
                                    &ignored);
            return 0;
        }
        case RunMessage: {
            auto* job = reinterpret_cast<Work*>(lParam);
            (*job->Do)();
            SetEvent(job->Done);
            return 0;
        }
        case LeaveMessage:
            if (!self->left_) ChangeClipboardChain(wnd, self->next_.load());
            self->left_ = true;
            return 0;
        case QuitMessage:
            if (!self->left_) ChangeClipboardChain(wnd, self->next_.load());
            self->left_ = true;
            DestroyWindow(wnd);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(wnd, message, wParam, lParam);
        }
    }

    Mode mode_;
    DrawHandler onDraw_;
    HANDLE joined_ = nullptr;
    HANDLE resume_ = nullptr;
    HANDLE thread_ = nullptr;
    std::atomic<HWND> wnd_{nullptr};
    std::atomic<HWND> next_{nullptr};
    std::atomic<int> draws_{0};
    std::atomic<int> lastDrawEvent_{0};
    std::atomic<bool> left_{false};
    mutable std::mutex mutex_;
    std::vector<ChainChange> changes_;
};

// A started program that never outlives the test: still running at the end, it is
// terminated.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Started held (resume false), the process runs no code of its own until Resume: two
    // of them can then begin at the same moment.
    bool Start(const std::wstring& exe, const std::wstring& args, const std::wstring& dir,
               bool resume = true) {
        Kill();
        std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                            nullptr, dir.empty() ? nullptr : dir.c_str(), &si, &pi))
            return false;
        // Even a test program that crashes takes its children with it.
        AssignProcessToJobObject(KillOnCloseJob(), pi.hProcess);
        thread_ = pi.hThread;
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
        if (resume) Resume();
        return true;
    }
    void Resume() {
        if (!thread_) return;
        ResumeThread(thread_);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    HANDLE Handle() const { return process_; }
    DWORD Pid() const { return pid_; }
    bool Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
    // The exit code once the process has ended within the bound; none while it still runs.
    std::optional<DWORD> WaitExit(DWORD boundMs = WaitBoundMs) const {
        if (!process_ || !WaitPumping(process_, boundMs)) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        return code;
    }
    void Kill() {
        Resume();
        if (!process_) return;
        if (Running()) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, WaitBoundMs);
        }
        CloseHandle(process_);
        process_ = nullptr;
        pid_ = 0;
    }

  private:
    // One job for the children of this process, ended by the system with the process.
    static HANDLE KillOnCloseJob() {
        static HANDLE job = [] {
            HANDLE j = CreateJobObjectW(nullptr, nullptr);
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            if (j)
                SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits,
                                        sizeof limits);
            return j;
        }();
        return job;
    }
    HANDLE process_ = nullptr;
    HANDLE thread_ = nullptr; // the first thread while it is held
    DWORD pid_ = 0;
};

struct WindowSearch {
    DWORD Pid;
    const wchar_t* Cls;
    std::vector<HWND> Found;
};

inline BOOL CALLBACK CollectWindow(HWND wnd, LPARAM lParam) {
    auto* s = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    if (owner != s->Pid) return TRUE;
    if (s->Cls) {
        wchar_t name[64] = {};
        GetClassNameW(wnd, name, 64);
        if (wcscmp(name, s->Cls) != 0) return TRUE;
    }
    s->Found.push_back(wnd);
    return TRUE;
}

// The top-level windows of one process, optionally of one class only.
inline std::vector<HWND> WindowsOf(DWORD pid, const wchar_t* cls = nullptr) {
    WindowSearch search{pid, cls, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

inline HWND WindowOf(DWORD pid, const wchar_t* cls) {
    std::vector<HWND> found = WindowsOf(pid, cls);
    return found.empty() ? nullptr : found.front();
}

// The second process of the tests that need another program's window: one ordinary
// overlapped window, shown and activated, until it is closed (or half a minute has passed).
inline constexpr const char* PeerWindowArg = "--peer-window";
inline constexpr const wchar_t* PeerWindowClass = L"MobreyTestPeer";

inline LRESULT CALLBACK PeerWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY || message == WM_TIMER) PostQuitMessage(0);
    return DefWindowProcW(wnd, message, wParam, lParam);
}

inline int RunPeerWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PeerWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = PeerWindowClass;
    RegisterClassW(&wc);
    HWND wnd = CreateWindowExW(0, PeerWindowClass, L"Mobrey test peer", WS_OVERLAPPEDWINDOW, 200,
                               200, 320, 240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!wnd) return 2;
    SetTimer(wnd, 1, 30000, nullptr);
    ShowWindow(wnd, SW_SHOW);
    SetForegroundWindow(wnd);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0)
        DispatchMessageW(&m);
    return 0;
}

// The folder of the running test program.
inline std::wstring ExeFolder() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/"));
}

inline std::wstring ExePath() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, n);
}

} // namespace mob::test::win
