#include "dialogs/win32/winaboutform.h"

#include "res/dialogs.h"

namespace mob::win {

TAboutFormWindow::TAboutFormWindow(HINSTANCE instance, HWND owner)
    : TWinDialogForm(instance, owner, res::AboutFormSpec()) {}

} // namespace mob::win
