// The program's own work on the clipboard (a write, a read for a command), one job after the
// other in the order asked for. Another program may hold the clipboard open for a moment;
// the program has one thread, and a wait there would leave its windows unanswered and, with
// placement on, every 64-bit program's activation stalled behind its hook. So a job that
// finds the clipboard held is tried again from a timer of the shared window, and what was
// asked for after it (the return to the previous window after a copy) waits its turn.
#pragma once

#include <deque>
#include <functional>

#include "base/bwindow.h"

namespace mob {

class TClipJobs : public TBWindow {
  public:
    enum class TTry { Done, Busy };
    // One try of a job. On the last one the clipboard has been waited for long enough: the
    // job ends then, whatever it finds.
    using TJob = std::function<TTry(bool lastTry)>;

    // How often and how long a held clipboard is tried again: about two seconds in all,
    // time enough for a program that holds it while it renders a large copy.
    static constexpr UInt RetryPauseMs = 40;
    static constexpr int RetryTries = 50;

    explicit TClipJobs(IHiddenWindowHost& host) : TBWindow(host) {}
    ~TClipJobs() override;

    // Tried at once when nothing waits before it, else once the jobs before it are done. A
    // job asked for by a job that runs goes right after it, before those already waiting.
    void Run(TJob job);
    // Runs once every job asked for so far is done; at once when none waits.
    void Then(std::function<void()> then);
    // Jobs are still to be done.
    bool Pending() const { return !jobs_.empty(); }

    LResult WndProc(Hwnd wnd, UInt message, WParam wParam, LParam lParam, bool& handled) override;

  private:
    // Runs the jobs from the first until one finds the clipboard held or none is left.
    void Work(bool fromTimer);
    std::deque<TJob> jobs_;
    bool running_ = false;
    std::size_t insertAt_ = 0;
    int triesLeft_ = RetryTries;
    bool timerRunning_ = false;
};

} // namespace mob
