// The property dialog's window, "TPropertyForm": its three pages and buttons as standard
// controls, made from the layout; the pages' rules find them by their names.
#pragma once

#include <windows.h>

#include "dialogs/win32/windialogform.h"

namespace mob::win {

class TPropertyFormWindow : public TWinDialogForm {
  public:
    // Created hidden, owned by the application's hidden window; what fails in its window
    // procedures is told to faults.
    TPropertyFormWindow(HINSTANCE instance, HWND owner, IFaultReporter* faults = nullptr);
};

} // namespace mob::win
