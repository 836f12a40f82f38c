#include "res/forms.h"

namespace mob::res {

namespace {
constexpr FontSpec kPGothic{"ＭＳ Ｐゴシック", -12, false};

constexpr ControlSpec kMainControls[] = {
    {"ClipListBox", ControlKind::ListBox, ControlAlign::Client, true, true, 12, false, kPGothic, 0},
    // Bottom-aligned as designed; start-up makes it fill the client area.
    {"Memo1", ControlKind::Memo, ControlAlign::Bottom, false, false, 0, false, kPGothic, 0},
    // The history's font: a bold made up from the Gothic, which has no bold of its own,
    // breaks the strokes of its small characters apart.
    {"ReserveListBox", ControlKind::ListBox, ControlAlign::Client, false, true, 12, false,
     kPGothic, 0},
    // The search, shown while it is open: the query above, its count under it, and the
    // entries found in place of the list searched. Created after the three views, so that
    // they keep their places among the form's children.
    {"edtSearch", ControlKind::SearchBox, ControlAlign::Top, false, false, 0, false, kPGothic, 20},
    {"lblSearchCount", ControlKind::Label, ControlAlign::Top, false, false, 0, false, kPGothic, 16},
    {"SearchListBox", ControlKind::DataListBox, ControlAlign::Client, false, true, 12, false,
     kPGothic, 0},
};

constexpr FormSpec kMainForm{"TMainForm", "Mobrey", 938, 145, 131, 205, kPGothic, kMainControls};
} // namespace

const FormSpec& MainFormSpec() { return kMainForm; }

} // namespace mob::res
