// The window the user came from is found in the z-order: the first window below the list
// window that the user could switch to.
#pragma once

#include "base/types.h"

namespace mob {

Hwnd NextVisibleWindow(Hwnd wnd);
void ReturnFocus(Hwnd wnd, bool frontDisplay);

} // namespace mob
