// Whether the program answers at once while something goes on: a thread of the test's that
// keeps asking one of its windows for WM_NULL.
#pragma once

#include <windows.h>

#include <atomic>

namespace mob::e2e {

// Asks a window for WM_NULL every few milliseconds from a thread of its own and keeps the
// longest wait for the answer.
class PingerThread {
  public:
    explicit PingerThread(HWND wnd) : wnd_(wnd) {
        thread_ = CreateThread(nullptr, 0, &PingerThread::Main, this, 0, nullptr);
    }
    ~PingerThread() { Stop(); }
    PingerThread(const PingerThread&) = delete;
    PingerThread& operator=(const PingerThread&) = delete;
    void Stop() {
        stop_ = true;
        if (thread_) {
            WaitForSingleObject(thread_, 30000);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
    }
    double WorstMs() const { return worstUs_.load() / 1000.0; }
    int Pings() const { return pings_.load(); }
    int Unanswered() const { return unanswered_.load(); }

  private:
    static DWORD WINAPI Main(void* self) {
        static_cast<PingerThread*>(self)->Run();
        return 0;
    }
    void Run() {
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        while (!stop_) {
            DWORD_PTR result = 0;
            QueryPerformanceCounter(&start);
            const bool answered =
                SendMessageTimeoutW(wnd_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
            QueryPerformanceCounter(&end);
            const long long us = (end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart;
            if (!answered) ++unanswered_;
            if (us > worstUs_) worstUs_ = us;
            ++pings_;
            Sleep(3);
        }
    }
    HWND wnd_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> worstUs_{0};
    std::atomic<int> pings_{0};
    std::atomic<int> unanswered_{0};
    HANDLE thread_ = nullptr;
};

} // namespace mob::e2e
