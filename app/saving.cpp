#include "app/saving.h"

#include <exception>
#include <new>

#include "app/globals.h"
#include "app/hotkeyactions.h"
#include "clip/cliplist.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "place/settings.h"

namespace mob {

TSaveRun::TSaveRun(SaveOrder order) {
    steps_.push_back({RegistryKeyName(PositionKey), [] { return SavePosition(); }});
    // The user files are written even when the defaults were read, so from the next start
    // on the user's own files are the ones read.
    steps_.push_back({UserHotkeyFileName, [] {
                          return HotkeyList ? HotkeyList->Save(UserHotkeyFileName) : TSaveOutcome();
                      }});
    steps_.push_back({UserKeyFileName,
                      [] { return KeyList ? KeyList->Save(UserKeyFileName) : TSaveOutcome(); }});
    steps_.push_back({UserCommandFileName, [] {
                          return UsrCmdList ? UsrCmdList->Save(UserCommandFileName)
                                            : TSaveOutcome();
                      }});
    TStep saved{ReserveFileName,
                [] { return ReserveList ? ReserveList->Save(ReserveFileName) : TSaveOutcome(); },
                false, true};
    TStep history{HistoryFileName,
                  [] { return ClipVw ? ClipVw->SaveHistory(HistoryFileName) : TSaveOutcome(); },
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
            result.Fail(step.Name, Utf8Text(e.what()));
        }
        step.Done = result.Ok();
        outcome.Add(result);
    }
    // Both lists are in their files: the journal's records are in them too.
    bool listsSaved = true;
    for (const TStep& step : steps_)
        if (step.List && !step.Done) listsSaved = false;
    if (listsSaved && Journal && ClipList && ReserveList) {
        try {
            Journal->Renew(ClipList->OnDisk, ReserveList->OnDisk);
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
