// A screen of a size the test chooses.
#pragma once

#include "dialogs/screen.h"

namespace mob::test {

class FakeScreen : public IScreen {
  public:
    int Width() override { return W; }
    int Height() override { return H; }
    int W = 1920;
    int H = 1080;
};

} // namespace mob::test
