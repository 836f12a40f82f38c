/*
 * Enter, Esc and the OK button all end in btnOKClick, which hides the form without destroying it,
 * ready for another show.
 */
#include "dialogs/aboutform.h"

#include "dialogs/screen.h"
#include "keys/keycodes.h"

namespace mob {

TAboutControls::TAboutControls(TDialogControls& d)
    : Form(d.DialogForm()), btnOK(d.Control<TButton>("btnOK")) {}

TAboutForm::TAboutForm(TDialogControls& dialog, IScreen& screen)
    : c_(dialog), screen_(screen) {
    c_.btnOK.OnClick = [this] { btnOKClick(); };
}

void TAboutForm::FormShow() {
    CentreOnScreen(screen_, c_.Form);
}

void TAboutForm::FormKeyDown(std::uint16_t& key, std::uint8_t shift) {
    // The shift state is not looked at, so Shift+Enter closes the box too.
    if (key != vk::Return && key != vk::Escape) return;
    key = 0;
    btnOKClick();
}

void TAboutForm::btnOKClick() {
    c_.Form.SetVisible(false);
}

} // namespace mob
