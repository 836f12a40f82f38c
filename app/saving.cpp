#include "app/saving.h"

#include <exception>
#include <new>
#include <thread>

#include "app/hotkeyactions.h"
#include "app/mainform.h"
#include "app/program.h"
#include "app/settings.h"
#include "base/datafile.h"
#include "clip/cliplist.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"

namespace mob {

TSaveRun::TSaveRun(TProgram& program, SaveOrder order) : program_(program) {
    TProgram& p = program;
    steps_.push_back({RegistryKeyName(PositionKey), [&p] {
                          return p.MainForm ? SavePosition(*p.Platform.Registry, p.MainForm->Form, p.WndPos)
                                            : TSaveOutcome();
                      }});
    // The user files are written even when the defaults were read, so from the next start
    // on the user's own files are the ones read.
    // The three key files are independent of each other and of everything else: written at
    // once, they cost the exit one flush to the disk instead of three.
    constexpr int KeyFiles = 1;
    steps_.push_back(
        {UserHotkeyFileName,
         [&p] { return p.HotkeyList ? p.HotkeyList->Save(*p.Platform.DataFiles, UserHotkeyFileName) : TSaveOutcome(); },
         false, false, KeyFiles});
    steps_.push_back(
        {UserKeyFileName,
         [&p] { return p.KeyList ? p.KeyList->Save(*p.Platform.DataFiles, UserKeyFileName) : TSaveOutcome(); }, false,
         false, KeyFiles});
    steps_.push_back(
        {UserCommandFileName,
         [&p] { return p.UsrCmdList ? p.UsrCmdList->Save(*p.Platform.DataFiles, UserCommandFileName) : TSaveOutcome(); },
         false, false, KeyFiles});
    TStep saved{
        ReserveFileName,
        [&p] { return p.ReserveList ? p.ReserveList->Save(*p.Platform.DataFiles, ReserveFileName) : TSaveOutcome(); },
        false, true};
    // "Text.200" with its side file, then the history options to the registry.
    TStep history{HistoryFileName,
                  [&p] {
                      if (!p.ClipVw || !p.ClipList) return TSaveOutcome();
                      TSaveOutcome outcome = p.ClipList->Save(*p.Platform.DataFiles, HistoryFileName);
                      outcome.Add(SaveClipOption(*p.Platform.Registry, p.Options));
                      return outcome;
                  },
                  false, true};
    if (order == SaveOrder::Exit) {
        steps_.push_back(std::move(saved));
        steps_.push_back(std::move(history));
    } else {
        steps_.push_back(std::move(history));
        steps_.push_back(std::move(saved));
    }
}

TSaveOutcome TSaveRun::Attempt(TStep& step) {
    TSaveOutcome result;
    // One step that cannot even be tried keeps none of the others from their save.
    try {
        result = step.Save();
    } catch (const std::bad_alloc&) {
        result.Fail(step.Name, ReasonText({WriteError::NoMemory, {}}));
    } catch (const std::exception& e) {
        result.Fail(step.Name, Utf8Text(e.what()));
    }
    return result;
}

void TSaveRun::RunGroup(std::size_t first, std::size_t last, TSaveOutcome& outcome) {
    std::vector<std::size_t> due;
    IDataFiles& files = *program_.Platform.DataFiles;
    bool together = files.Concurrent();
    for (std::size_t i = first; i < last; ++i) {
        if (steps_[i].Done) continue;
        due.push_back(i);
        // Keeping an unreadable file aside tells the user: that happens on this thread.
        if (IsMarkedUnreadable(files, steps_[i].Name)) together = false;
    }
    std::vector<TSaveOutcome> results(due.size());
    std::vector<std::thread> others;
    if (together && due.size() > 1) {
        for (std::size_t k = 1; k < due.size(); ++k) {
            try {
                others.emplace_back(
                    [this, &results, &due, k] { results[k] = Attempt(steps_[due[k]]); });
            } catch (const std::exception&) {
                break; // no thread to be had: the rest run here
            }
        }
    }
    for (std::size_t k = 0; k < due.size(); ++k) {
        if (k > 0 && k <= others.size()) continue;
        results[k] = Attempt(steps_[due[k]]);
    }
    for (std::thread& t : others)
        t.join();
    // Told in the order of the steps, whichever finished first.
    for (std::size_t k = 0; k < due.size(); ++k) {
        steps_[due[k]].Done = results[k].Ok();
        if (program_.Application)
            for (const Utf8Text& notice : results[k].KeptAside())
                program_.Application->ShowMessage(
                    program_.MainForm ? program_.MainForm->Form.Handle() : nullptr, notice,
                    "Mobrey");
        outcome.Add(results[k]);
    }
}

TSaveOutcome TSaveRun::Run() {
    TSaveOutcome outcome;
    for (std::size_t first = 0; first < steps_.size();) {
        std::size_t last = first + 1;
        while (steps_[first].Together != 0 && last < steps_.size() &&
               steps_[last].Together == steps_[first].Together)
            ++last;
        RunGroup(first, last, outcome);
        first = last;
    }
    // Both lists are in their files: the journal's records are in them too.
    bool listsSaved = true;
    for (const TStep& step : steps_)
        if (step.List && !step.Done) listsSaved = false;
    TProgram& p = program_;
    if (listsSaved && p.Journal && p.ClipList && p.ReserveList) {
        try {
            p.Journal->Renew(p.ClipList->OnDisk, p.ReserveList->OnDisk);
        } catch (const std::bad_alloc&) {
            // The old journal stays, and replays onto the saved files exactly.
        }
    }
    return outcome;
}

Utf8Text SaveFailedAtExitText(const TSaveOutcome& outcome) {
    return outcome.Text() + "\n\nこのまま終了すると、保存できなかった内容は失われます。\n"
                            "もう一度保存するには［再試行］を、保存せずに終了するには［キャンセル］"
                            "を押してください。";
}

Utf8Text SaveFailedAtSessionEndText(const TSaveOutcome& outcome) {
    return outcome.Text() + "\n\nWindows の終了のため、保存できなかった内容は失われます。";
}

} // namespace mob
