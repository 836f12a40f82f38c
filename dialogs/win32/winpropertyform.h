// The property dialog's window, "TPropertyForm": its three pages and buttons as standard
// controls, with the controls by name for the pages' rules.
#pragma once

#include <windows.h>

#include "dialogs/propertycontrols.h"
#include "dialogs/win32/windialogform.h"

namespace mob::win {

class TPropertyFormWindow : public TWinDialogForm {
  public:
    // Created hidden, owned by the application's hidden window.
    TPropertyFormWindow(HINSTANCE instance, HWND owner);
    TPropertyControls& Controls() { return controls_; }

  private:
    TPropertyControls controls_;
};

} // namespace mob::win
