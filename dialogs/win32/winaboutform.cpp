/*
 * Builds the about box from its layout, which the base class keeps by reference.
 */
#include "dialogs/win32/winaboutform.h"

#include "res/dialogs.h"

namespace mob::win {

TAboutFormWindow::TAboutFormWindow(HINSTANCE instance, HWND owner, IFaultReporter* faults)
    : TWinDialogForm(instance, owner, res::AboutFormSpec(), faults) {}

} // namespace mob::win
