// The property dialog's key assignment page (キー割当て): the list-window bindings of the
// normal commands, the global hotkeys, the user commands' keys and their key strokes, chosen
// with four radio buttons and edited with the key list and three modifier check boxes.
// Every change goes into the live lists at once; OK and Cancel have nothing to apply here.
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/dialoghost.h"
#include "keys/command.h"
#include "ui/dialogcontrols.h"

namespace mob {

class TBHotkey;
class TKeyNode;
class TUsrCmdNode;

// The page's controls by their names in the dialog's layout.
struct TKeyPageControls {
    explicit TKeyPageControls(TDialogControls& dialog);

    TForm& Form;
    // GroupBox1 "ｺﾏﾝﾄﾞの種類"
    TCheckable& rbtNormal;
    TCheckable& rbtHotkey;
    TCheckable& rbtUsrCmd;
    TCheckable& rbtStroke;
    TChoiceList& lstCommands;
    TChoiceList& lstStroke;
    TChoiceList& lstKeys;
    TCheckable& chkCtrl;
    TCheckable& chkAlt;
    TCheckable& chkShift;
};

class TKeyPage {
  public:
    // Which list the page edits; none until the dialog's first show checks a radio button.
    enum class TMode { None, Normal, Hotkey, UsrCmd, Stroke };

    // Binds the page's handlers to the controls' events. The command lists show the
    // table's commands of each kind in its order; the lists they edit are the host's.
    TKeyPage(TDialogControls& dialog, TCommandTable commands, IDialogHost& host);
    TKeyPage(const TKeyPage&) = delete;
    TKeyPage& operator=(const TKeyPage&) = delete;

    // The dialog's creation: fills the key list with the key table's names.
    void FormCreate();
    // Each show of the dialog: back to the normal commands.
    void FormShow();

    TMode Mode() const { return mode_; }

    // Mode switches; each does nothing when its mode is already the page's.
    void rbtNormalClick();
    void rbtHotkeyClick();
    void rbtUsrCmdClick();
    void rbtStrokeClick();
    // Show the selected entry's assignment in the key list and the check boxes.
    void lstCommandsClick();
    void lstStrokeClick();
    // Apply the key list's key with the check boxes' modifiers to the selected entry.
    void lstKeysClick();
    void chkCtrlClick();
    void chkAltClick();
    void chkShiftClick();
    // Delete removes the selected entry's assignment.
    void lstCommandsKeyDown(std::uint16_t& key, std::uint8_t shift);
    void lstStrokeKeyDown(std::uint16_t& key, std::uint8_t shift);

    void FillNormalCommands();
    void FillHotkeyCommands();
    void FillUserCommands();
    void FillStrokes();
    // After a stroke changed: its line shows the new key, the same line stays selected.
    void RefillStrokesKeepingRow();
    void HideStrokeList();
    void ShowKeyInUse();

    // False while the page itself sets the check boxes to show an assignment: their click
    // events then come from the page, not the user, and must not apply a key.
    bool KeyEditEnabled = true;

  private:
    // The selected row of a list, or -1 when none is or it lies past the end.
    static int SelectedRow(const TChoiceList& list);
    // The user command at the selected row in the user-command and strokes modes; none for
    // the row of a new one, and none when nothing valid is selected.
    TUsrCmdNode* SelectedUserCommand() const;
    // The selected stroke line's stroke; none for the line of a new stroke. False when no
    // line, or a line past the strokes and the new one, is selected.
    bool SelectedStroke(const TUsrCmdNode& command, TKeyNode*& stroke) const;

    // Shows a key with its modifiers, or "なし" and no modifiers.
    void ShowKey(bool any, std::uint16_t code, std::uint8_t shift);
    // Shows the real assignment of the selected line of the command list (not strokes).
    void ShowSelectedAssignment();
    void ShowSelectedStroke();

    void ApplyStroke(std::uint16_t code, std::uint8_t shift, bool remove);
    void ApplyNormal(std::uint16_t code, std::uint8_t shift, bool remove);
    void ApplyUserCommand(std::uint16_t code, std::uint8_t shift, bool remove);
    void ApplyHotkey(std::uint16_t code, std::uint8_t shift, bool remove);
    void RemoveHotkeysOf(std::int32_t command, const TBHotkey* keep);

    void SwitchTo(TMode mode);

    TKeyPageControls c_;
    IDialogHost& host_;
    // The rows of the command list in the normal and the hotkey mode.
    std::vector<const TCommand*> normal_, hotkey_;
    TMode mode_ = TMode::None;
};

} // namespace mob
