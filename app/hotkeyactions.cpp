#include "app/hotkeyactions.h"

#include <algorithm>

#include "app/commands.h"
#include "app/listactions.h"
#include "app/mainform.h"
#include "app/program.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "keys/keycodes.h"
#include "place/windowsystem.h"

namespace mob {

namespace {

// The list the hotkeys step through: the shown one, or in the memo view the one last shown.
struct TStepTarget {
    TListBox& Box;
    TClipList* List;
};

TStepTarget StepTarget(TProgram& program) {
    TMainForm& form = *program.MainForm;
    bool saved = form.ReserveListBox.Visible();
    if (!saved && !form.ClipListBox.Visible()) saved = program.LastList == 1;
    if (saved) return {form.ReserveListBox, program.ReserveList};
    return {form.ClipListBox, program.ClipList};
}

} // namespace

TSmartHotkeyList1::TSmartHotkeyList1(TProgram& program)
    : TSmartHotkeyList(*program.Platform.HiddenWindowHost, program.Platform.HotkeyRegistrar),
      program_(program) {}

// The caret is moved here rather than by a key message to the list box: the box would see
// the hotkey's modifiers still held and take the key as Shift+Up or Ctrl+Down, and the list
// window's own bindings would run.
void StepAndCopy(TProgram& program, int step) {
    TMainForm& form = *program.MainForm;
    const auto divider = static_cast<std::int16_t>(program.Options.DivChr & 0xFFFF);
    // While the search shows what it found, the steps go through those rows.
    if (form.Searching() && form.Search->FoundBox.Visible()) {
        TDataListBox& found = form.Search->FoundBox;
        const int rows = found.Count();
        if (rows == 0) return;
        const int caret = found.ItemIndex();
        const int row = caret < 0 ? 0 : std::clamp(caret + step, 0, rows - 1);
        found.SetSelected(-1, false);
        found.SetSelected(row, true);
        found.SetItemIndex(row);
        CopyJoined(program, divider, true);
        return;
    }
    TStepTarget target = StepTarget(program);
    TListBox& box = target.Box;
    const int rows = box.Count();
    if (rows == 0 || !target.List) return;
    const int caret = box.ItemIndex();
    const int row = caret < 0 ? 0 : std::clamp(caret + step, 0, rows - 1);
    box.SetSelected(-1, false);
    box.SetSelected(row, true);
    box.SetItemIndex(row);
    CopyJoinedOf(program, box, *target.List, divider, true);
}

void TSmartHotkeyList1::OnHotkey(std::int32_t id) {
    DoHotkeyCommand(program_, id);
}

Utf8Text UnregisteredHotkeysMessage(const THotkeyList& list) {
    const auto missing = list.UnregisteredHotkeys();
    if (missing.empty()) return Utf8Text();
    Utf8Text text = "次のホットキーは登録できませんでした";
    for (const TBHotkey* key : missing)
        text += "\n" + KeyText(key->KeyCode, key->Shift) + "（" + CommandName(key->Key) + "）";
    return text;
}

} // namespace mob
