// The primary screen's size from the system metrics.
#pragma once

#include "dialogs/screen.h"

namespace mob::win {

class TWinScreen : public IScreen {
  public:
    int Width() override;
    int Height() override;
};

} // namespace mob::win
