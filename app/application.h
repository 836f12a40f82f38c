// The application object: what the program asks of its process-wide platform besides its
// own windows (the hidden window that carries the task-bar button, message boxes, help).
#pragma once

#include <memory>

#include "clip/cliptext.h"
#include "ui/types.h"

namespace mob {

class IApplication {
  public:
    virtual ~IApplication() = default;
    virtual void SetMainFormIcon() = 0;
    virtual void SetHelpFile(const Utf8Text& file) = 0;
    virtual void HelpQuit() = 0;
    virtual void HelpContents() = 0;
    // Hides the application's own top-level window, the one that carries the task-bar button.
    virtual void HideAppWindow() = 0;
    // A message box with an OK button; owner none for a box of its own.
    virtual void ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) = 0;
    virtual std::unique_ptr<TClipText> NewClipText(Hwnd wnd) = 0;
};

} // namespace mob
