#include "dialogs/propertyform.h"

#include "app/commands.h"
#include "app/mainform.h"
#include "dialogs/screen.h"
#include "keys/keycodes.h"
#include "place/hookstate.h"
#include "place/windowsystem.h"

namespace mob {

TPropertyFormControls::TPropertyFormControls(TDialogControls& d)
    : Form(d.DialogForm()), btnOk(d.Control<TButton>("btnOk")),
      btnCancel(d.Control<TButton>("btnCancel")), btnSave(d.Control<TButton>("btnSave")) {}

TPropertyForm::TPropertyForm(TDialogControls& dialog, TCommandTable commands)
    : c_(dialog), keys_(dialog, commands), window_(dialog, WindowPage), edit_(dialog, EditPage) {
    c_.btnOk.OnClick = [this] { btnOkClick(); };
    c_.btnCancel.OnClick = [this] { btnCancelClick(); };
    c_.btnSave.OnClick = [this] { btnSaveClick(); };
}

void TPropertyForm::FormCreate() {
    keys_.FormCreate();
}

void TPropertyForm::FormShow() {
    CentreOnScreen(c_.Form);
    keys_.FormShow();
    FillPages();
}

void TPropertyForm::FillPages() {
    if (!ClipList) return;
    edit_.Fill();
    window_.Fill();
}

void TPropertyForm::FormHide() {
    if (!MainForm) return;
    WindowSystem().SetTopmost(MainForm->Form.Handle(), WndPos.ForeGround != 0);
}

void TPropertyForm::FormKeyDown(std::uint16_t& key, std::uint8_t shift) {
    if (key == vk::Return) {
        key = 0;
        // A push button with the focus is pressed, as a dialog's Enter does everywhere.
        if (c_.btnCancel.Focused())
            btnCancelClick();
        else if (c_.btnSave.Focused())
            btnSaveClick();
        else
            btnOkClick();
    } else if (key == vk::Escape) {
        key = 0;
        btnCancelClick();
    }
}

bool TPropertyForm::ApplyPages(TWndPos& before) {
    if (!ClipList || !MainForm) return false;
    // Every box is read before anything changes, so a wrong one costs nothing.
    if (!edit_.Read() || !window_.Read()) return false;
    before = WndPos;
    edit_.Apply();
    window_.Apply();
    return true;
}

void TPropertyForm::SwitchHook() {
    if (!HookLib || !MainForm) return;
    const THookSwitch result = mob::SwitchHook(*HookLib, WndPos.Pos != 0, MainForm->Form.Handle());
    // A failed removal is told over the dialog the user is looking at.
    if (const char* failure = HookSwitchFailureText(result))
        Application->ShowMessage(result == THookSwitch::UninstallFailed ? c_.Form.Handle()
                                                                        : nullptr,
                                 Utf8Text(failure), Utf8Text(HookErrorCaption));
}

void TPropertyForm::btnOkClick() {
    TWndPos before;
    if (!ApplyPages(before)) return;
    c_.Form.SetVisible(false);
    SwitchHook();
    if (PlacementChanged(before, WndPos)) {
        WindowSystem().SetForeground(MainForm->Form.Handle());
        DoCommand(3);
    }
}

void TPropertyForm::btnCancelClick() {
    c_.Form.SetVisible(false);
}

void TPropertyForm::btnSaveClick() {
    TWndPos before;
    if (!ApplyPages(before)) return;
    SwitchHook();
    DoCommand(10);
    // What the pages show is what is now stored: a box the settings do not keep (a title
    // bar box under an unchecked 位置補正, " +5" for 5) shows what counts.
    FillPages();
}

} // namespace mob
