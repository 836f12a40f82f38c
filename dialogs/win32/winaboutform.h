// The about box's window, "TAboutForm".
#pragma once

#include <windows.h>

#include "dialogs/win32/windialogform.h"

namespace mob::win {

class TAboutFormWindow : public TWinDialogForm {
  public:
    // Created hidden, owned by the application's hidden window.
    TAboutFormWindow(HINSTANCE instance, HWND owner, IFaultReporter* faults = nullptr);
};

} // namespace mob::win
