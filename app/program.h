// The one object that owns what the program holds: the platform's services it is handed,
// the forms, the two lists and their viewer, the journal, the key lists, the hotkeys, the
// user commands and the options. Start-up (TMainForm::FormCreate) creates its parts in a
// fixed order and shut-down frees them in a fixed order (DeleteObjects); the forms, the
// dialogs and the commands are handed the object and find everything through it.
#pragma once

#include <cstdint>

#include "app/application.h"
#include "app/platform.h"
#include "base/types.h"
#include "clip/cliplist.h"
#include "clip/cliptext.h"
#include "clip/journal.h"
#include "dialogs/dialoghost.h"
#include "place/hooklib.h"
#include "place/wndpos.h"
#include "ui/controls.h"

namespace mob {

class TMainForm;
class TTaskTray;
class TSmartHotkeyList1;

class TProgram : public IDialogHost {
  public:
    TProgram() = default;
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;
    // Whatever shut-down has not freed yet (a start-up cut short, a test) goes with it.
    ~TProgram() override { DeleteObjects(); }

    // The platform's services, handed in by the entry point before start-up.
    IApplication* Application = nullptr;
    IHookLib* HookLib = nullptr;
    TPlatform Platform;

    // The forms: the list window, and the property dialog's and about box's windows once
    // they exist.
    TMainForm* MainForm = nullptr;
    TForm* PropertyForm = nullptr;
    TForm* AboutForm = nullptr;

    // Made by start-up, freed by shut-down; none before and after.
    TJournal* Journal = nullptr;
    TClipText* ClipText = nullptr;
    TClipList* ClipList = nullptr; // the history, recorded into by ClipVw
    TClipVw1* ClipVw = nullptr;
    TReserveList* ReserveList = nullptr;
    TSmartHotkeyList1* HotkeyList = nullptr;
    TUsrCmdList* UsrCmdList = nullptr;
    TTaskTray* TaskTray = nullptr;
    TKeyList* KeyList = nullptr;

    // The history's options: loaded at start-up, edited by the property dialog, saved with
    // the history.
    THistoryOptions Options;
    // The placement record, and the foreground window that the last foreground report saw.
    TWndPos WndPos;
    Hwnd LastForeground = nullptr;

    // 0 when the history list box was the shown list the last time a command ran with a
    // list shown, 1 for the saved list box.
    std::int16_t LastList = 0;
    // The captions of the list menu's two items that change with the shown list.
    Utf8Text mnuChangeListBoxCaption = "保存リストを表示(&G)";
    Utf8Text mnuAddToListCaption = "保存リストへ追加(&R)";

    // The rows of both lists that are still to come after start-up, the history's first.
    bool RowsToCome() const;
    // Shows up to so many more of them; false once every row is shown.
    bool ShowMoreRows(int rows);
    // Every row at once, for whatever reads or changes rows or shows the window: it then
    // sees the lists whole, as if they had been shown at start-up in one go.
    void ShowAllRows();

    // Frees what start-up made, in the shut-down's order; the journal last, so that what it
    // still has queued is written before it goes.
    void DeleteObjects();

    // What the dialogs work on.
    TClipList* History() override { return ClipList; }
    THistoryOptions& HistoryOptions() override { return Options; }
    TForm* ListWindow() override;
    TListBox* HistoryBox() override;
    TKeyList* Keys() override { return KeyList; }
    TUsrCmdList* UserCommands() override { return UsrCmdList; }
    TSmartHotkeyList* Hotkeys() override;
    IHookLib* Hook() override { return HookLib; }
    TWndPos& Placement() override { return WndPos; }
    IScreen& Screen() override { return *Platform.Screen; }
    IWindowSystem& Windows() override { return *Platform.WindowSystem; }
    void ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) override;
    void RunCommand(std::int32_t number) override;
    IRegistry& UserRegistry() override;
    Utf8Text ProgramPath() override;
    void SetTextLimit(std::size_t bytes) override;
    std::size_t LongestText() override;
};

} // namespace mob
