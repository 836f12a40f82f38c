#include "app/saving.h"

#include <exception>
#include <new>

#include "app/hotkeyactions.h"
#include "app/mainform.h"
#include "app/program.h"
#include "app/settings.h"
#include "clip/cliplist.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"

namespace mob {

TSaveRun::TSaveRun(TProgram& program, SaveOrder order) : program_(program) {
    TProgram& p = program;
    steps_.push_back({RegistryKeyName(PositionKey), [&p] {
                          return p.MainForm ? SavePosition(p.MainForm->Form, p.WndPos)
                                            : TSaveOutcome();
                      }});
    // The user files are written even when the defaults were read, so from the next start
    // on the user's own files are the ones read.
    steps_.push_back({UserHotkeyFileName, [&p] {
                          return p.HotkeyList ? p.HotkeyList->Save(UserHotkeyFileName)
                                              : TSaveOutcome();
                      }});
    steps_.push_back({UserKeyFileName, [&p] {
                          return p.KeyList ? p.KeyList->Save(UserKeyFileName) : TSaveOutcome();
                      }});
    steps_.push_back({UserCommandFileName, [&p] {
                          return p.UsrCmdList ? p.UsrCmdList->Save(UserCommandFileName)
                                              : TSaveOutcome();
                      }});
    TStep saved{
        ReserveFileName,
        [&p] { return p.ReserveList ? p.ReserveList->Save(ReserveFileName) : TSaveOutcome(); },
        false, true};
    // "Text.200" with its side file, then the history options to the registry.
    TStep history{HistoryFileName,
                  [&p] {
                      if (!p.ClipVw || !p.ClipList) return TSaveOutcome();
                      TSaveOutcome outcome = p.ClipList->Save(HistoryFileName);
                      outcome.Add(SaveClipOption(p.Options));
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

TSaveOutcome TSaveRun::Run() {
    TSaveOutcome outcome;
    for (TStep& step : steps_) {
        if (step.Done) continue;
        TSaveOutcome result;
        // One step that cannot even be tried keeps none of the others from their save.
        try {
            result = step.Save();
        } catch (const std::bad_alloc&) {
            result.Fail(step.Name, ReasonText({WriteError::NoMemory, {}}));
        } catch (const std::exception& e) {
            result.Fail(step.Name, e.what());
        }
        step.Done = result.Ok();
        if (program_.Application)
            for (const Utf8Text& notice : result.KeptAside())
                program_.Application->ShowMessage(
                    program_.MainForm ? program_.MainForm->Form.Handle() : nullptr, notice,
                    "Mobrey");
        outcome.Add(result);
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
