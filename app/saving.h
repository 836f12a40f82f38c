// The program's saves at exit, at the end of the Windows session and by the save command:
// every file and stored option, in order. Each save is a step that can run again when it
// failed, and a failed save is always told: which file and why.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/saveoutcome.h"
#include "base/types.h"

namespace mob {

enum class SaveOrder {
    Exit,    // the saved list before the history, as the exit frees them
    Command, // the history before the saved list
};

class TProgram;

class TSaveRun {
  public:
    TSaveRun(TProgram& program, SaveOrder order);
    // Runs the steps that have not succeeded yet (the first time: all of them) and returns
    // what they left undone. A file that could not be read and is kept aside on the way is
    // told as the step that kept it aside ends.
    TSaveOutcome Run();

  private:
    struct TStep {
        std::string Name; // what the user is told of when the step fails unexpectedly
        std::function<TSaveOutcome()> Save;
        bool Done = false;
        bool List = false; // a list file: once both are written the journal starts again
        // Steps next to each other with the same number are one step of the order, their
        // files written at once where the files allow it (their flushes then overlap).
        int Together = 0;
    };
    static TSaveOutcome Attempt(TStep& step);
    // Steps [first, last), one after the other or at once.
    void RunGroup(std::size_t first, std::size_t last, TSaveOutcome& outcome);
    TProgram& program_;
    std::vector<TStep> steps_;
};

// The messages of a failed save: the files and why, and what the user can do.
Utf8Text SaveFailedAtExitText(const TSaveOutcome& outcome);
Utf8Text SaveFailedAtSessionEndText(const TSaveOutcome& outcome);

} // namespace mob
