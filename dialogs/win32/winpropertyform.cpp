#include "dialogs/win32/winpropertyform.h"

#include "res/dialogs.h"

namespace mob::win {

TPropertyFormWindow::TPropertyFormWindow(HINSTANCE instance, HWND owner)
    : TWinDialogForm(instance, owner, res::PropertyFormSpec()) {}

} // namespace mob::win
