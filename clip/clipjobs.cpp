#include "clip/clipjobs.h"

#include <utility>

namespace mob {

TClipJobs::~TClipJobs() {
    if (timerRunning_) StopTimer();
}

void TClipJobs::Run(TJob job) {
    if (running_) {
        jobs_.insert(jobs_.begin() + static_cast<std::ptrdiff_t>(insertAt_++), std::move(job));
        return;
    }
    jobs_.push_back(std::move(job));
    if (jobs_.size() == 1) Work(false);
}

void TClipJobs::Then(std::function<void()> then) {
    Run([then = std::move(then)](bool) {
        then();
        return TTry::Done;
    });
}

void TClipJobs::Work(bool fromTimer) {
    TSharedWindowUse use(Host());
    // Without the shared window there is no timer to try again from: one try is all.
    const bool canWait = Handle != nullptr;
    bool last = !canWait;
    if (fromTimer) last = --triesLeft_ <= 0;
    while (!jobs_.empty()) {
        // Taken out while it runs: the jobs it asks for go in behind it.
        TJob job = std::move(jobs_.front());
        running_ = true;
        insertAt_ = 1;
        const TTry result = job(last);
        running_ = false;
        if (result == TTry::Busy && !last) {
            jobs_.front() = std::move(job);
            if (!timerRunning_) {
                timerRunning_ = true;
                StartTimer(RetryPauseMs);
            }
            return;
        }
        jobs_.pop_front();
        // The next job finds the clipboard just let go of; its wait starts afresh.
        triesLeft_ = RetryTries;
        last = false;
    }
    if (timerRunning_) {
        timerRunning_ = false;
        StopTimer();
    }
}

LResult TClipJobs::WndProc(Hwnd, UInt message, WParam wParam, LParam, bool& handled) {
    handled = false;
    if (message == msg::Destroy) {
        // The timer goes with the window; what waits can no longer be done.
        timerRunning_ = false;
        jobs_.clear();
        Handle = nullptr;
        return 0;
    }
    if (message != msg::Timer || wParam != TimerId()) return 0;
    handled = true;
    if (running_) return 0; // a tick that came in while a job waits on another program
    if (!jobs_.empty()) {
        Work(true);
    } else if (timerRunning_) {
        timerRunning_ = false;
        StopTimer();
    }
    return 0;
}

} // namespace mob
