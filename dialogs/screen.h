// The screen the dialogs centre themselves on, and the centring itself.
#pragma once

#include "ui/controls.h"

namespace mob {

class IScreen {
  public:
    virtual ~IScreen() = default;
    // The primary screen in pixels (SM_CXSCREEN, SM_CYSCREEN).
    virtual int Width() = 0;
    virtual int Height() = 0;
};

// Half of n rounded to the nearest integer, a half to the even neighbour (5 gives 2, 7
// gives 4).
int HalfToEven(int n);

// Puts the form in the middle of the screen by its outer size. Each half is rounded on its
// own before the subtraction, so a dialog lands on the same pixel whatever it is centred by.
void CentreOnScreen(IScreen& screen, TForm& form);

} // namespace mob
