// What the property dialog's pages work on, handed in by the program that owns it: the
// history and its options, the list window, the placement record, the key lists, the
// hotkeys, the user commands, the hook, the message box and the commands the dialog runs.
#pragma once

#include <cstdint>

#include "base/types.h"
#include "clip/cliplist.h"
#include "dialogs/screen.h"
#include "keys/hotkeys.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "place/hooklib.h"
#include "place/windowsystem.h"
#include "place/wndpos.h"
#include "ui/controls.h"

namespace mob {

class IDialogHost {
  public:
    virtual ~IDialogHost() = default;
    // Each none while it does not exist (before start-up, after shut-down).
    virtual TClipList* History() = 0;
    virtual THistoryOptions& HistoryOptions() = 0;
    virtual TForm* ListWindow() = 0;
    virtual TListBox* HistoryBox() = 0;
    virtual TKeyList* Keys() = 0;
    virtual TUsrCmdList* UserCommands() = 0;
    virtual TSmartHotkeyList* Hotkeys() = 0;
    virtual IHookLib* Hook() = 0;
    virtual TWndPos& Placement() = 0;
    // The screen the dialog centres itself on.
    virtual IScreen& Screen() = 0;
    // The window system the dialog brings windows to the front through.
    virtual IWindowSystem& Windows() = 0;
    virtual void ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) = 0;
    // One of the numbered commands, as the list window runs it.
    virtual void RunCommand(std::int32_t number) = 0;
};

} // namespace mob
