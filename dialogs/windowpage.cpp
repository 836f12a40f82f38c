/*
 * Moves the window placement settings between the host's TWndPos record and the dialog page's
 * controls. Fill shows the record. Read then validates the two offsets into members, and Apply
 * writes the record from those members and the controls, so Apply must follow a Read that returned
 * true. The correction boxes are packed into one bit field, Correct, which Fill unpacks and Apply
 * rebuilds, so both must agree on its bits.
 */
#include "dialogs/windowpage.h"

#include <initializer_list>
#include <string>

#include "dialogs/numberbox.h"
#include "dialogs/radiochoice.h"

namespace mob {

namespace {

// Fill and Apply share this list, and only a button's place in it ties the button to the stored
// number. Reordering it would change the meaning of saved settings.
TChoice<9> PosChoice(const TWindowPageControls& c) {
    return {&c.rbtPosNone, &c.rbtLeft,       &c.rbtRight,    &c.rbtTop,        &c.rbtBottom,
            &c.rbtLeftTop, &c.rbtLeftBottom, &c.rbtRightTop, &c.rbtRightBottom};
}
TChoice<4> ScaleChoice(const TWindowPageControls& c) {
    return {&c.rbtScaleNone, &c.rbtWidth, &c.rbtHeight, &c.rbtBoth};
}

} // namespace

TWindowPageControls::TWindowPageControls(TDialogControls& d)
    : Form(d.DialogForm()), PageControl1(d.Control<TPageControl>("PageControl1")),
      rbtTop(d.Control<TCheckable>("rbtTop")), rbtLeftTop(d.Control<TCheckable>("rbtLeftTop")),
      rbtRightTop(d.Control<TCheckable>("rbtRightTop")), rbtLeft(d.Control<TCheckable>("rbtLeft")),
      rbtRight(d.Control<TCheckable>("rbtRight")),
      rbtLeftBottom(d.Control<TCheckable>("rbtLeftBottom")),
      rbtRightBottom(d.Control<TCheckable>("rbtRightBottom")),
      rbtBottom(d.Control<TCheckable>("rbtBottom")),
      rbtPosNone(d.Control<TCheckable>("rbtPosNone")), rbtWidth(d.Control<TCheckable>("rbtWidth")),
      rbtHeight(d.Control<TCheckable>("rbtHeight")), rbtBoth(d.Control<TCheckable>("rbtBoth")),
      rbtScaleNone(d.Control<TCheckable>("rbtScaleNone")),
      chkCorrect(d.Control<TCheckable>("chkCorrect")),
      chkTitlebar(d.Control<TCheckable>("chkTitlebar")),
      chkTitlebarMenu(d.Control<TCheckable>("chkTitlebarMenu")),
      Label1(d.Control<TLabel>("Label1")), chkScrollbar(d.Control<TCheckable>("chkScrollbar")),
      chkAndmore(d.Control<TCheckable>("chkAndmore")), Label2(d.Control<TLabel>("Label2")),
      edtPosX(d.Control<TEdit>("edtPosX")), Label3(d.Control<TLabel>("Label3")),
      edtPosY(d.Control<TEdit>("edtPosY")), chkForeGround(d.Control<TCheckable>("chkForeGround")) {}

TWindowPage::TWindowPage(TDialogControls& dialog, int index, IDialogHost& host)
    : c_(dialog), host_(host), index_(index) {
    // The handlers capture this, so the page must outlive any click on these controls.
    c_.chkCorrect.OnClick = [this] { chkCorrectClick(); };
    c_.chkTitlebar.OnClick = [this] { chkTitlebarClick(); };
    c_.chkTitlebarMenu.OnClick = [this] { chkTitlebarMenuClick(); };
}

void TWindowPage::Fill() {
    const TWndPos& pos = host_.Placement();
    // The enabled states follow the box even when the state set below does not change it.
    chkCorrectClick();
    ShowChoice(PosChoice(c_), pos.Pos);
    ShowChoice(ScaleChoice(c_), pos.Scale);

    // Bits: 1 title bar, 1 and 2 together title bar with menu, 4 scroll bar, 8 offsets. For
    // example, 7 checks chkTitlebarMenu and chkScrollbar but leaves chkTitlebar off.
    const std::uint16_t correct = pos.Correct;
    c_.chkCorrect.SetChecked(correct != 0);
    c_.chkTitlebar.SetChecked((correct & 1) != 0);
    // 3 contains bit 1, so the line above has just checked chkTitlebar; it is cleared again
    // because the two boxes exclude each other.
    if ((correct & 3) == 3) {
        c_.chkTitlebar.SetChecked(false);
        c_.chkTitlebarMenu.SetChecked(true);
    } else {
        c_.chkTitlebarMenu.SetChecked(false);
    }
    c_.chkScrollbar.SetChecked((correct & 4) != 0);
    c_.chkAndmore.SetChecked((correct & 8) != 0);

    c_.edtPosX.SetText(NumberText(pos.PosX));
    c_.edtPosY.SetText(NumberText(pos.PosY));
    c_.chkForeGround.SetChecked(pos.ForeGround != 0);
}

void TWindowPage::chkCorrectClick() {
    const bool on = c_.chkCorrect.Checked();
    // The boxes are only disabled and keep their checks, so Read and Apply must test chkCorrect
    // before using them.
    for (TEnablable* control : std::initializer_list<TEnablable*>{
             &c_.chkTitlebar, &c_.chkTitlebarMenu, &c_.chkScrollbar, &c_.chkAndmore, &c_.edtPosX,
             &c_.edtPosY, &c_.Label1, &c_.Label2, &c_.Label3})
        control->SetEnabled(on);
}

void TWindowPage::chkTitlebarClick() {
    // Only checking a box clears its partner; unchecking leaves it alone, so both may be off.
    if (c_.chkTitlebar.Checked()) c_.chkTitlebarMenu.SetChecked(false);
}

void TWindowPage::chkTitlebarMenuClick() {
    if (c_.chkTitlebarMenu.Checked()) c_.chkTitlebar.SetChecked(false);
}

bool TWindowPage::Read() {
    // The offsets count only with both boxes above them on.
    offsets_ = c_.chkCorrect.Checked() && c_.chkAndmore.Checked();
    // When x is refused, y is not looked at, so a single box is reported at a time.
    return !offsets_ || (ReadNumberBox(host_, c_.edtPosX, c_.Form, c_.PageControl1, index_,
                                       "横方向(x) には", OffsetMin, OffsetMax, posX_) &&
                         ReadNumberBox(host_, c_.edtPosY, c_.Form, c_.PageControl1, index_,
                                       "縦方向(y) には", OffsetMin, OffsetMax, posY_));
}

void TWindowPage::Apply() {
    TWndPos& pos = host_.Placement();
    // A group with nothing checked keeps the stored value it could not show.
    int choice = 0;
    if (CheckedChoice(ScaleChoice(c_), choice)) pos.Scale = static_cast<std::uint16_t>(choice);
    if (c_.chkCorrect.Checked()) {
        std::uint16_t correct = 0;
        if (c_.chkTitlebar.Checked()) correct |= 1;
        // The menu box sets bit 1 as well: with the scroll bar and offsets the result is 3 + 4 + 8
        // = 15.
        if (c_.chkTitlebarMenu.Checked()) correct |= 3;
        if (c_.chkScrollbar.Checked()) correct |= 4;
        // Without offsets the record keeps its former PosX and PosY, and only bit 8 stays clear.
        if (offsets_) {
            pos.PosX = posX_;
            pos.PosY = posY_;
            correct |= 8;
        }
        pos.Correct = correct;
    } else {
        pos.Correct = 0;
    }
    if (CheckedChoice(PosChoice(c_), choice)) pos.Pos = static_cast<std::uint16_t>(choice);
    pos.ForeGround = c_.chkForeGround.Checked() ? 1 : 0;
}

// The offsets are compared even when bit 8 is clear in both records.
bool PlacementChanged(const TWndPos& a, const TWndPos& b) {
    return a.Pos != b.Pos || a.Scale != b.Scale || a.Correct != b.Correct || a.PosX != b.PosX ||
           a.PosY != b.PosY || (a.ForeGround != 0) != (b.ForeGround != 0);
}

} // namespace mob
