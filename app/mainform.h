// The list window's life: creation of every program-wide object, the invisible start, the
// rule that minimize and close only hide, and the ordered save-and-free at the end.
#pragma once

#include <functional>

#include "app/globals.h"
#include "ui/controls.h"

namespace mob {

inline constexpr int ParkedLeft = 10000;

// Runs a step that reads or writes the registry. A refused or mistyped value is shown to the
// user and counts as missing; the program goes on, so a bad registry entry never keeps it
// from starting or costs the user the history at exit.
void ReportingRegistryErrors(const std::function<void()>& step);

class TMainForm {
  public:
    TMainForm(TForm& form, TListBox& clipListBox, TMemo& memo1, TListBox& reserveListBox);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Builds every program-wide object, in order, and parks the window off screen.
    void FormCreate();
    // The first appearance: asks for the hide-at-start.
    void FormShow();
    // Saves and frees everything; closing is never refused.
    void FormCloseQuery(bool& canClose);

    // The form's messages, before the window's default handling. Handled means the message
    // is answered here and goes no further.
    LResult WndProc(UInt message, WParam wParam, LParam lParam, bool& handled);

    // True once the save-and-free has run (by closing or by the end of the Windows session).
    bool ShutDown() const { return shutDown_; }

    TForm& Form;
    TListBox& ClipListBox;
    TMemo& Memo1;
    TListBox& ReserveListBox;
    std::int32_t SavedLeft = 0;

  private:
    void HideAtStart();
    void HideWindows();
    void FreeObjects();
    bool shutDown_ = false;
};

} // namespace mob
