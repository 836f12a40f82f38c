#include "res/forms.h"

namespace mob::res {

namespace {
constexpr FontSpec kPGothic{"ＭＳ Ｐゴシック", -12, false};

constexpr ControlSpec kMainControls[] = {
    {"ClipListBox", ControlKind::ListBox, ControlAlign::Client, true, true, 12, false, kPGothic},
    // Bottom-aligned as designed; start-up makes it fill the client area.
    {"Memo1", ControlKind::Memo, ControlAlign::Bottom, false, false, 0, false, kPGothic},
    // The history's font: a bold made up from the Gothic, which has no bold of its own,
    // breaks the strokes of its small characters apart.
    {"ReserveListBox", ControlKind::ListBox, ControlAlign::Client, false, true, 12, false,
     kPGothic},
};

constexpr FormSpec kMainForm{"TMainForm", "Mobrey", 938, 145, 131, 205, kPGothic, kMainControls};
} // namespace

const FormSpec& MainFormSpec() { return kMainForm; }

} // namespace mob::res
