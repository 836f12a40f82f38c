#include "dialogs/propertyform.h"

#include "dialogs/screen.h"
#include "keys/keycodes.h"
#include "place/hookstate.h"
#include "place/windowsystem.h"

namespace mob {

TPropertyFormControls::TPropertyFormControls(TDialogControls& d)
    : Form(d.DialogForm()), btnOk(d.Control<TButton>("btnOk")),
      btnCancel(d.Control<TButton>("btnCancel")), btnSave(d.Control<TButton>("btnSave")) {}

TPropertyForm::TPropertyForm(TDialogControls& dialog, TCommandTable commands, IDialogHost& host)
    : c_(dialog), host_(host), keys_(dialog, commands, host), window_(dialog, WindowPage, host),
      edit_(dialog, EditPage, host), detail_(dialog, DetailPage, host) {
    c_.btnOk.OnClick = [this] { btnOkClick(); };
    c_.btnCancel.OnClick = [this] { btnCancelClick(); };
    c_.btnSave.OnClick = [this] { btnSaveClick(); };
}

void TPropertyForm::FormCreate() {
    keys_.FormCreate();
}

void TPropertyForm::FormShow() {
    CentreOnScreen(host_.Screen(), c_.Form);
    keys_.FormShow();
    FillPages();
}

void TPropertyForm::FillPages() {
    if (!host_.History()) return;
    edit_.Fill();
    window_.Fill();
    detail_.Fill();
}

void TPropertyForm::FormHide() {
    if (!host_.ListWindow()) return;
    host_.Windows().SetTopmost(host_.ListWindow()->Handle(), host_.Placement().ForeGround != 0);
}

void TPropertyForm::FormKeyDown(std::uint16_t& key, std::uint8_t shift) {
    if (key == vk::Return) {
        key = 0;
        // A push button with the focus is pressed, as a dialog's Enter does everywhere.
        if (c_.btnCancel.Focused())
            btnCancelClick();
        else if (c_.btnSave.Focused())
            btnSaveClick();
        else if (!detail_.PressReturn())
            btnOkClick();
    } else if (key == vk::Escape) {
        key = 0;
        btnCancelClick();
    }
}

bool TPropertyForm::ApplyPages(TWndPos& before) {
    if (!host_.History() || !host_.ListWindow()) return false;
    // Every box is read before anything changes, so a wrong one costs nothing.
    if (!edit_.Read() || !window_.Read() || !detail_.Read()) return false;
    before = host_.Placement();
    edit_.Apply();
    window_.Apply();
    detail_.Apply();
    return true;
}

void TPropertyForm::SwitchHook() {
    if (!host_.Hook() || !host_.ListWindow()) return;
    const THookSwitch result =
        mob::SwitchHook(*host_.Hook(), host_.Placement().Pos != 0, host_.ListWindow()->Handle());
    // A failed removal is told over the dialog the user is looking at.
    if (const char* failure = HookSwitchFailureText(result))
        host_.ShowMessage(result == THookSwitch::UninstallFailed ? c_.Form.Handle() : nullptr,
                          Utf8Text(failure), Utf8Text(HookErrorCaption));
}

void TPropertyForm::btnOkClick() {
    TWndPos before;
    if (!ApplyPages(before)) return;
    c_.Form.SetVisible(false);
    SwitchHook();
    if (PlacementChanged(before, host_.Placement())) {
        host_.Windows().SetForeground(host_.ListWindow()->Handle());
        host_.RunCommand(3);
    }
}

void TPropertyForm::btnCancelClick() {
    c_.Form.SetVisible(false);
}

void TPropertyForm::btnSaveClick() {
    TWndPos before;
    if (!ApplyPages(before)) return;
    SwitchHook();
    host_.RunCommand(10);
    // What the pages show is what is now stored: a box the settings do not keep (a title
    // bar box under an unchecked 位置補正, " +5" for 5) shows what counts.
    FillPages();
}

} // namespace mob
