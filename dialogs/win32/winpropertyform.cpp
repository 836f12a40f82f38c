/*
 * Builds the property dialog in the base constructor, which throws when a control cannot be
 * created.
 */
#include "dialogs/win32/winpropertyform.h"

#include "res/dialogs.h"

namespace mob::win {

TPropertyFormWindow::TPropertyFormWindow(HINSTANCE instance, HWND owner, IFaultReporter* faults)
    : TWinDialogForm(instance, owner, res::PropertyFormSpec(), faults) {}

} // namespace mob::win
