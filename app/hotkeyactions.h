// What the six global hotkeys do in this program, and the notice of the keys that the
// system would not give us.
#pragma once

#include <cstdint>

#include "base/types.h"
#include "keys/hotkeys.h"

namespace mob {

class TProgram;

class TSmartHotkeyList1 : public TSmartHotkeyList {
  public:
    explicit TSmartHotkeyList1(TProgram& program);
    // Runs the hotkeys' command of the identifier (the command table's 1001 to 1006); any
    // other identifier does nothing.
    void OnHotkey(std::int32_t id) override;

  private:
    TProgram& program_;
};

// One entry up (-1) or down (+1) in the shown list, or in the memo view the list last
// shown, and copies that entry alone: the hotkeys 1003 and 1004.
void StepAndCopy(TProgram& program, int step);

// The notice for the keys that should be registered but are not: a first line, then one
// line per key with its key text and its command's name. Empty when every key is in place.
Utf8Text UnregisteredHotkeysMessage(const THotkeyList& list);

} // namespace mob
