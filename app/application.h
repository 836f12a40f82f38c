// The application object: what the program asks of its process-wide platform besides its
// own windows (the hidden window that carries the task-bar button, message boxes, help).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "clip/cliptext.h"
#include "ui/menus.h"
#include "base/types.h"

namespace mob {

class IApplication {
  public:
    virtual ~IApplication() = default;
    virtual void SetMainFormIcon() = 0;
    // The application's icon (an HICON), the one the tray shows.
    virtual void* IconHandle() = 0;
    virtual void SetHelpFile(const Utf8Text& file) = 0;
    virtual void HelpQuit() = 0;
    // The help's contents: the help file set above when it lies beside the program, else the
    // HTML page beside the program in the user's browser; the user is told when neither opens.
    virtual void HelpContents() = 0;
    // Hides the application's own top-level window, the one that carries the task-bar button.
    virtual void HideAppWindow() = 0;
    // A message box with an OK button; owner none for a box of its own.
    virtual void ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) = 0;
    // A warning with the buttons 再試行 and キャンセル: true when the user chose 再試行.
    virtual bool AskRetry(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) = 0;
    // A message box with an OK button that goes by itself after a few seconds: at the end of
    // the Windows session nothing may keep the system waiting for long.
    virtual void ShowMessageBriefly(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) = 0;
    // A message that keeps nobody waiting: shown from the message loop once the message
    // being handled is done, owned by no window, so that neither the program whose copy or
    // notice is being handled nor the list window waits for the OK. A text the same as one
    // still waiting or shown is not shown twice.
    virtual void ShowNotice(const Utf8Text& text, const Utf8Text& caption) {
        ShowMessage(nullptr, text, caption);
    }
    virtual std::unique_ptr<TClipText> NewClipText(Hwnd wnd, IAnsiCase& codePage) = 0;
    // The full path of the running program file; empty when the system cannot say.
    virtual Utf8Text ProgramPath() = 0;

    // Shows a popup menu at a screen position and waits for the user's choice: the chosen
    // item's name, or empty when the menu was dismissed. A menu of the tray icon belongs to
    // the application's window, which is made the foreground window first, as the shell
    // requires, so that a click elsewhere closes the menu.
    virtual std::string TrackPopup(const TPopupMenu& menu, int x, int y, bool fromTray) = 0;
    // The mouse pointer's screen position; false when it cannot be read.
    virtual bool CursorPos(int& x, int& y) = 0;
    // The longest time between the two clicks of a double-click, in milliseconds, as the
    // user set it for the system.
    virtual UInt DoubleClickTime() = 0;
    // Which of Shift, Alt and Ctrl are down now, as a shift state (1 Shift, 2 Alt, 4 Ctrl);
    // false when the keyboard state cannot be read.
    virtual bool ModifiersDown(std::uint8_t& shift) = 0;
    // Makes the property dialog and the about box, once: when the user first asks for one,
    // or once a long history's rows are all in, so that they do not hold up the rows.
    virtual void CreateDialogs() {}
};

} // namespace mob
