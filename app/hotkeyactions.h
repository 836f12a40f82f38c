// What the six global hotkeys do in this program, and the notice of the keys that the
// system would not give us.
#pragma once

#include <cstdint>

#include "keys/hotkeys.h"
#include "ui/types.h"

namespace mob {

class TProgram;

class TSmartHotkeyList1 : public TSmartHotkeyList {
  public:
    explicit TSmartHotkeyList1(TProgram& program) : program_(program) {}
    // 1001 shows the list window in front, 1002 hides it, 1003 and 1004 step one entry up
    // or down in the shown list and copy it, 1005 and 1006 change the clipboard text's
    // case; any other identifier does nothing.
    void OnHotkey(std::int32_t id) override;

  private:
    TProgram& program_;
};

// The notice for the keys that should be registered but are not: a first line, then one
// line per key with its key text and its command's name. Empty when every key is in place.
Utf8Text UnregisteredHotkeysMessage(const THotkeyList& list);

} // namespace mob
