// The list window over in-memory controls, with its start-up bounds but without the rest
// of start-up: enough for the stored options.
#pragma once

#include "support/program.h"

namespace mob::test {

class PlaceTest : public ProgramTest {
  protected:
    PlaceTest() {
        FormWnd.SetLeft(150);
        FormWnd.SetTop(150);
        MainForm = new TMainForm(Prog, FormWnd, ClipBox, Memo, ReserveBox);
    }
};

} // namespace mob::test
