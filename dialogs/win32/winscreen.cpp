/*
 * Reads the primary screen's size afresh on each call, keeping no copy.
 */
#include "dialogs/win32/winscreen.h"

#include <windows.h>

namespace mob::win {

int TWinScreen::Width() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TWinScreen::Height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

} // namespace mob::win
