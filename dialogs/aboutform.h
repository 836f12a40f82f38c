// The about box: the program's name and version, centred on each show, closed by its OK
// button, Enter or Esc.
#pragma once

#include <cstdint>

#include "dialogs/screen.h"
#include "ui/dialogcontrols.h"

namespace mob {

// The box's controls by their names in its layout.
struct TAboutControls {
    explicit TAboutControls(TDialogControls& dialog);

    TForm& Form;
    TButton& btnOK;
};

class TAboutForm {
  public:
    // Binds its handler to the OK button; each show centres the box on the screen.
    TAboutForm(TDialogControls& dialog, IScreen& screen);
    TAboutForm(const TAboutForm&) = delete;
    TAboutForm& operator=(const TAboutForm&) = delete;

    // Each time the box goes from hidden to shown.
    void FormShow();
    // Every key-down in the box before the focused control sees it: Enter and Esc close
    // it and are consumed (key 0).
    void FormKeyDown(std::uint16_t& key, std::uint8_t shift);
    void btnOKClick();

  private:
    TAboutControls c_;
    IScreen& screen_;
};

} // namespace mob
