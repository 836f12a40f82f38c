// The property dialog as a window: its four pages, its showing and hiding, and its OK,
// Cancel and 保存 buttons and keys. Each page has rules of its own (keypage.h, windowpage.h,
// editpage.h, detailpage.h); the key page applies every change at once, the others on OK and
// 保存.
#pragma once

#include <cstdint>

#include "dialogs/detailpage.h"
#include "dialogs/dialoghost.h"
#include "dialogs/editpage.h"
#include "dialogs/keypage.h"
#include "dialogs/windowpage.h"
#include "keys/command.h"
#include "place/wndpos.h"
#include "ui/dialogcontrols.h"

namespace mob {

// The dialog's pages, as the page control counts them.
inline constexpr int KeyPage = 0;
inline constexpr int WindowPage = 1;
inline constexpr int EditPage = 2;
inline constexpr int DetailPage = 3;

// The form's own controls by their names in the dialog's layout.
struct TPropertyFormControls {
    explicit TPropertyFormControls(TDialogControls& dialog);

    TForm& Form;
    TButton& btnOk;
    TButton& btnCancel;
    TButton& btnSave;
};

class TPropertyForm {
  public:
    // Makes the pages over the dialog's controls and binds the handlers to their events;
    // the key page lists the table's commands. Every page works on what the host holds.
    TPropertyForm(TDialogControls& dialog, TCommandTable commands, IDialogHost& host);
    TPropertyForm(const TPropertyForm&) = delete;
    TPropertyForm& operator=(const TPropertyForm&) = delete;

    // The dialog's creation, once.
    void FormCreate();
    // Each time the dialog goes from hidden to shown: centred, the key page back to normal
    // commands, the other pages filled from the settings.
    void FormShow();
    // Each time it is hidden: the list window takes the topmost state the settings ask for.
    void FormHide();
    // Every key-down in the dialog before the focused control sees it. Enter presses the
    // focused push button (and in the box of program names 追加), or presses OK
    // anywhere else; Esc cancels. Both are consumed (key 0).
    void FormKeyDown(std::uint16_t& key, std::uint8_t shift);

    // Applies the pages and hides the dialog; a number box that is not right is named and
    // keeps the dialog open with nothing applied.
    void btnOkClick();
    void btnCancelClick();
    // Applies the pages as OK does, keeps the dialog open, and saves every file and option.
    void btnSaveClick();

  private:
    void FillPages();
    // False, with the box named and focused, when a number box is not right: then nothing
    // is applied. Otherwise before holds the placement as it was.
    bool ApplyPages(TWndPos& before);
    void SwitchHook();

    TPropertyFormControls c_;
    IDialogHost& host_;
    TKeyPage keys_;
    TWindowPage window_;
    TEditPage edit_;
    TDetailPage detail_;
};

} // namespace mob
