// What the property dialog's pages work on, handed in by the program that owns it: the
// history and its options, the list window, the placement record, the key lists, the
// hotkeys, the user commands, the hook, the message box and the commands the dialog runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/registry.h"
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
    // The current user's registry, for what the system keeps there for the program.
    virtual IRegistry& UserRegistry() = 0;
    // The full path of the running program file, empty when unknown.
    virtual Utf8Text ProgramPath() = 0;
    // The longest text the lists and the clipboard's reads take from the next text on, and
    // the options' limit that is saved.
    virtual void SetTextLimit(std::size_t bytes) = 0;
    // The longest text the history and the saved list hold, in code-page bytes or UTF-16
    // units, whichever is more: a lower limit would make their files unreadable at the next
    // start.
    virtual std::size_t LongestText() = 0;
};

} // namespace mob
