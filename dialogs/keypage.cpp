#include "dialogs/keypage.h"

#include <string>
#include <vector>

#include "keys/hotkeys.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"

namespace mob {

namespace {

// Sets the page's flag for the time the page shows an assignment, and gives the previous
// value back, so that a show inside another show does not enable editing early.
class TKeyEditPause {
  public:
    explicit TKeyEditPause(bool& flag) : flag_(flag), was_(flag) { flag_ = false; }
    ~TKeyEditPause() { flag_ = was_; }
    TKeyEditPause(const TKeyEditPause&) = delete;
    TKeyEditPause& operator=(const TKeyEditPause&) = delete;

  private:
    bool& flag_;
    bool was_;
};

Utf8Text UserCommandLine(int number, const TUsrCmdNode& command) {
    return "ｺﾏﾝﾄﾞ(" + NumberText(number) + ") " + KeyText(command.KeyCode, command.Shift);
}

Utf8Text NewUserCommandLine(int number) {
    return "ｺﾏﾝﾄﾞ(" + NumberText(number) + ") 未設定";
}

// A stroke's line names the key it types; the line past the last stroke is the one that
// adds a stroke.
Utf8Text StrokeLine(int number, const TKeyNode* stroke) {
    Utf8Text line = "ｷｰ操作" + NumberText(number);
    return stroke ? line + ": " + KeyText(stroke->KeyCode, stroke->Shift) : line;
}

template <class Node> Node* NodeAtRow(const TBList& list, int row) {
    if (row < 0) return nullptr;
    TBNode* p = list.Head;
    while (p && row-- > 0)
        p = p->Next;
    return NodeAt<Node>(p);
}

} // namespace

TKeyPageControls::TKeyPageControls(TDialogControls& d)
    : Form(d.DialogForm()), rbtNormal(d.Control<TCheckable>("rbtNormal")),
      rbtHotkey(d.Control<TCheckable>("rbtHotkey")), rbtUsrCmd(d.Control<TCheckable>("rbtUsrCmd")),
      rbtStroke(d.Control<TCheckable>("rbtStroke")),
      lstCommands(d.Control<TChoiceList>("lstCommands")),
      lstStroke(d.Control<TChoiceList>("lstStroke")), lstKeys(d.Control<TChoiceList>("lstKeys")),
      chkCtrl(d.Control<TCheckable>("chkCtrl")), chkAlt(d.Control<TCheckable>("chkAlt")),
      chkShift(d.Control<TCheckable>("chkShift")) {}

TKeyPage::TKeyPage(TDialogControls& dialog, TCommandTable commands, IDialogHost& host)
    : c_(dialog), host_(host) {
    for (const TCommand& command : commands)
        (command.Kind == TCommandKind::Hotkey ? hotkey_ : normal_).push_back(&command);
    c_.rbtNormal.OnClick = [this] { rbtNormalClick(); };
    c_.rbtHotkey.OnClick = [this] { rbtHotkeyClick(); };
    c_.rbtUsrCmd.OnClick = [this] { rbtUsrCmdClick(); };
    c_.rbtStroke.OnClick = [this] { rbtStrokeClick(); };
    c_.lstCommands.OnClick = [this] { lstCommandsClick(); };
    c_.lstCommands.OnKeyDown = [this](std::uint16_t& key, std::uint8_t shift) {
        lstCommandsKeyDown(key, shift);
    };
    c_.lstStroke.OnClick = [this] { lstStrokeClick(); };
    c_.lstStroke.OnKeyDown = [this](std::uint16_t& key, std::uint8_t shift) {
        lstStrokeKeyDown(key, shift);
    };
    c_.lstKeys.OnClick = [this] { lstKeysClick(); };
    c_.chkCtrl.OnClick = [this] { chkCtrlClick(); };
    c_.chkAlt.OnClick = [this] { chkAltClick(); };
    c_.chkShift.OnClick = [this] { chkShiftClick(); };
}

void TKeyPage::FormCreate() {
    c_.lstKeys.ClearItems();
    for (std::int32_t position = 0; position < KeyTableSize; ++position)
        c_.lstKeys.Add(KeyNameFromIndex(position));
}

void TKeyPage::FormShow() {
    // Its click rule runs when the button was not checked yet.
    c_.rbtNormal.SetChecked(true);
}

// ---- the lists

void TKeyPage::FillNormalCommands() {
    c_.lstCommands.ClearItems();
    for (const TCommand* command : normal_)
        c_.lstCommands.Add(Utf8Text(command->Name));
}

void TKeyPage::FillHotkeyCommands() {
    c_.lstCommands.ClearItems();
    for (const TCommand* command : hotkey_)
        c_.lstCommands.Add(Utf8Text(command->Name));
}

void TKeyPage::FillUserCommands() {
    c_.lstCommands.ClearItems();
    int number = 0;
    if (host_.UserCommands())
        for (TBNode* p = host_.UserCommands()->Head; p; p = p->Next)
            c_.lstCommands.Add(UserCommandLine(++number, *NodeAt<TUsrCmdNode>(p)));
    c_.lstCommands.Add(NewUserCommandLine(number + 1));
}

void TKeyPage::FillStrokes() {
    c_.lstStroke.ClearItems();
    if (!host_.UserCommands()) return;
    const int row = c_.lstCommands.ItemIndex();
    const TUsrCmdNode* command = NodeAtRow<TUsrCmdNode>(*host_.UserCommands(), row > 0 ? row : 0);
    if (!command) return;
    int number = 0;
    for (TBNode* p = command->StrokeList.Head; p; p = p->Next)
        c_.lstStroke.Add(StrokeLine(++number, NodeAt<TKeyNode>(p)));
    c_.lstStroke.Add(StrokeLine(number + 1, nullptr));
}

void TKeyPage::RefillStrokesKeepingRow() {
    const int row = c_.lstStroke.ItemIndex();
    FillStrokes();
    c_.lstStroke.SetItemIndex(row);
}

void TKeyPage::HideStrokeList() {
    c_.lstStroke.SetVisible(false);
    c_.lstStroke.ClearItems();
    c_.lstCommands.SetWidth(c_.lstCommands.Width() + c_.lstStroke.Width() + 4);
}

void TKeyPage::ShowKeyInUse() {
    host_.ShowMessage(c_.Form.Handle(), "すでにそのキーは使われています", "登録できません");
    // The entry kept its key: show that key, not "なし", or the next tick of a check box
    // would take it away.
    ShowSelectedAssignment();
}

// ---- mode switches

void TKeyPage::SwitchTo(TMode mode) {
    mode_ = mode;
    switch (mode) {
    case TMode::Normal:
        FillNormalCommands();
        break;
    case TMode::Hotkey:
        FillHotkeyCommands();
        break;
    case TMode::UsrCmd:
    case TMode::Stroke:
        FillUserCommands();
        break;
    case TMode::None:
        break;
    }
    if (mode == TMode::Stroke) {
        // No line for a new user command: strokes need a command to belong to.
        c_.lstCommands.DeleteItem(c_.lstCommands.Count() - 1);
        if (!c_.lstStroke.Visible()) {
            c_.lstStroke.SetVisible(true);
            c_.lstCommands.SetWidth(c_.lstCommands.Width() - (c_.lstStroke.Width() + 4));
        }
    } else if (c_.lstStroke.Visible()) {
        HideStrokeList();
    }
    c_.lstCommands.SetItemIndex(-1);
}

// A radio button may report a click on itself while it is already checked; the lists and
// their selection then stay as they are.
void TKeyPage::rbtNormalClick() {
    if (mode_ != TMode::Normal) SwitchTo(TMode::Normal);
}
void TKeyPage::rbtHotkeyClick() {
    if (mode_ != TMode::Hotkey) SwitchTo(TMode::Hotkey);
}
void TKeyPage::rbtUsrCmdClick() {
    if (mode_ != TMode::UsrCmd) SwitchTo(TMode::UsrCmd);
}
void TKeyPage::rbtStrokeClick() {
    if (mode_ != TMode::Stroke) SwitchTo(TMode::Stroke);
}

// ---- showing an assignment

int TKeyPage::SelectedRow(const TChoiceList& list) {
    const int row = list.ItemIndex();
    return row >= 0 && row < list.Count() ? row : -1;
}

TUsrCmdNode* TKeyPage::SelectedUserCommand() const {
    if (!host_.UserCommands()) return nullptr;
    return NodeAtRow<TUsrCmdNode>(*host_.UserCommands(), SelectedRow(c_.lstCommands));
}

bool TKeyPage::SelectedStroke(const TUsrCmdNode& command, TKeyNode*& stroke) const {
    const int row = SelectedRow(c_.lstStroke);
    if (row < 0 || row > command.StrokeList.Count) return false;
    stroke = NodeAtRow<TKeyNode>(command.StrokeList, row);
    return true;
}

void TKeyPage::ShowKey(bool any, std::uint16_t code, std::uint8_t shift) {
    TKeyEditPause pause(KeyEditEnabled);
    c_.lstKeys.SetItemIndex(any ? KeyIndexFromCode(code) : 0);
    c_.chkCtrl.SetChecked(any && (shift & ssCtrl));
    c_.chkAlt.SetChecked(any && (shift & ssAlt));
    c_.chkShift.SetChecked(any && (shift & ssShift));
}

void TKeyPage::ShowSelectedAssignment() {
    const int row = SelectedRow(c_.lstCommands);
    if (row < 0) return;
    switch (mode_) {
    case TMode::Normal:
        if (row < static_cast<int>(normal_.size()) && host_.Keys()) {
            const auto* node = static_cast<TKeyNode*>(
                host_.Keys()->Find(normal_[static_cast<std::size_t>(row)]->Number));
            ShowKey(node != nullptr, node ? node->KeyCode : 0, node ? node->Shift : 0);
        }
        break;
    case TMode::UsrCmd:
        if (host_.UserCommands() && row <= host_.UserCommands()->Count) {
            const TUsrCmdNode* node = SelectedUserCommand();
            ShowKey(node != nullptr, node ? node->KeyCode : 0, node ? node->Shift : 0);
        }
        break;
    case TMode::Hotkey:
        if (row < static_cast<int>(hotkey_.size()) && host_.Hotkeys()) {
            const auto* node = static_cast<TBHotkey*>(
                host_.Hotkeys()->Find(hotkey_[static_cast<std::size_t>(row)]->Number));
            ShowKey(node != nullptr, node ? node->KeyCode : 0, node ? node->Shift : 0);
        }
        break;
    case TMode::Stroke:
        ShowSelectedStroke();
        break;
    case TMode::None:
        break;
    }
}

void TKeyPage::ShowSelectedStroke() {
    const TUsrCmdNode* command = SelectedUserCommand();
    TKeyNode* stroke = nullptr;
    if (!command || !SelectedStroke(*command, stroke)) return;
    ShowKey(stroke != nullptr, stroke ? stroke->KeyCode : 0, stroke ? stroke->Shift : 0);
}

void TKeyPage::lstCommandsClick() {
    if (SelectedRow(c_.lstCommands) < 0) return;
    if (mode_ == TMode::Stroke) {
        FillStrokes();
        if (!SelectedUserCommand()) return;
        c_.lstStroke.SetItemIndex(0);
        lstStrokeClick();
        return;
    }
    ShowSelectedAssignment();
}

void TKeyPage::lstStrokeClick() {
    if (mode_ == TMode::Stroke) ShowSelectedStroke();
}

// ---- applying a key

void TKeyPage::chkCtrlClick() {
    if (KeyEditEnabled) lstKeysClick();
}
void TKeyPage::chkAltClick() {
    if (KeyEditEnabled) lstKeysClick();
}
void TKeyPage::chkShiftClick() {
    if (KeyEditEnabled) lstKeysClick();
}

void TKeyPage::lstKeysClick() {
    const int position = SelectedRow(c_.lstKeys);
    // Past the table every position reads as "なし", which would remove the assignment.
    if (position < 0 || position >= KeyTableSize) return;
    std::uint8_t shift = 0;
    if (c_.chkCtrl.Checked()) shift |= ssCtrl;
    if (c_.chkAlt.Checked()) shift |= ssAlt;
    if (c_.chkShift.Checked()) shift |= ssShift;
    const std::uint16_t code = KeyCodeFromIndex(position);
    const bool remove = position == 0;
    switch (mode_) {
    case TMode::Stroke:
        ApplyStroke(code, shift, remove);
        break;
    case TMode::Normal:
        ApplyNormal(code, shift, remove);
        break;
    case TMode::UsrCmd:
        ApplyUserCommand(code, shift, remove);
        break;
    case TMode::Hotkey:
        ApplyHotkey(code, shift, remove);
        break;
    case TMode::None:
        break;
    }
}

// Strokes are typed keys, not assignments: any key with any modifiers may be one.
void TKeyPage::ApplyStroke(std::uint16_t code, std::uint8_t shift, bool remove) {
    TUsrCmdNode* command = SelectedUserCommand();
    TKeyNode* stroke = nullptr;
    if (!command || !SelectedStroke(*command, stroke)) return;
    if (!stroke) {
        // A stroke of "なし" could not be stored: its 0 would end the command in the file.
        if (remove) return;
        command->StrokeList.SetKey(0, code, shift);
        RefillStrokesKeepingRow();
        return;
    }
    if (remove) {
        command->StrokeList.Remove(stroke);
        RefillStrokesKeepingRow();
        // The line now stands for the next stroke; show its key, not the "なし" just used.
        ShowSelectedStroke();
        return;
    }
    stroke->KeyCode = code;
    stroke->Shift = shift;
    RefillStrokesKeepingRow();
}

// Every check runs before anything changes, so a refused key leaves the entry as it was.
// Removing is never refused: "なし" takes no key from anyone.
void TKeyPage::ApplyNormal(std::uint16_t code, std::uint8_t shift, bool remove) {
    const int row = SelectedRow(c_.lstCommands);
    if (row < 0 || row >= static_cast<int>(normal_.size()) || !host_.Keys() ||
        !host_.UserCommands())
        return;
    const std::int32_t command = normal_[static_cast<std::size_t>(row)]->Number;
    if (!remove) {
        if (host_.UserCommands()->FindKey(code, shift)) {
            ShowKeyInUse();
            return;
        }
        if (const TKeyNode* bound = host_.Keys()->FindKey(code, shift)) {
            if (bound->Key != command) ShowKeyInUse();
            return;
        }
    }
    auto* node = static_cast<TKeyNode*>(host_.Keys()->Find(command));
    if (!node) {
        if (!remove) host_.Keys()->SetKey(command, code, shift);
    } else if (remove) {
        host_.Keys()->Remove(node);
    } else {
        node->KeyCode = code;
        node->Shift = shift;
    }
}

void TKeyPage::ApplyUserCommand(std::uint16_t code, std::uint8_t shift, bool remove) {
    const int row = SelectedRow(c_.lstCommands);
    if (row < 0 || !host_.Keys() || !host_.UserCommands() || row > host_.UserCommands()->Count)
        return;
    // Another user command's key is allowed: only the first of them runs on it.
    if (!remove && host_.Keys()->FindKey(code, shift)) {
        ShowKeyInUse();
        return;
    }
    TUsrCmdNode* command = SelectedUserCommand();
    if (!command) {
        if (remove) return;
        host_.UserCommands()->SetKey(0, code, shift);
        FillUserCommands();
        return;
    }
    if (remove) {
        host_.UserCommands()->Remove(command);
    } else {
        command->KeyCode = code;
        command->Shift = shift;
    }
    FillUserCommands();
    c_.lstCommands.SetItemIndex(row);
    // After a removal the line stands for the next command (or a new one): show its key.
    if (remove) ShowSelectedAssignment();
}

void TKeyPage::RemoveHotkeysOf(std::int32_t command, const TBHotkey* keep) {
    std::vector<TBHotkey*> others;
    for (TBNode* p = host_.Hotkeys()->Head; p; p = p->Next)
        if (auto* node = NodeAt<TBHotkey>(p); node->Key == command && node != keep)
            others.push_back(node);
    for (TBHotkey* node : others)
        host_.Hotkeys()->DeleteHotKey(node);
}

// A hotkey command has one combination. The new one is tried while the old node is still
// in the list, so that a combination the system refuses costs the user nothing: the new
// node goes again and the old one, first of its command once more, registers again.
void TKeyPage::ApplyHotkey(std::uint16_t code, std::uint8_t shift, bool remove) {
    const int row = SelectedRow(c_.lstCommands);
    if (row < 0 || row >= static_cast<int>(hotkey_.size()) || !host_.Keys() || !host_.Hotkeys())
        return;
    const std::int32_t command = hotkey_[static_cast<std::size_t>(row)]->Number;
    if (!remove && host_.Keys()->FindKey(code, shift)) {
        ShowKeyInUse();
        return;
    }
    if (remove) {
        RemoveHotkeysOf(command, nullptr);
        return;
    }
    const bool registered = host_.Hotkeys()->SetHotKey(command, code, shift);
    // The new node goes before every older node of its command.
    auto* added = static_cast<TBHotkey*>(host_.Hotkeys()->Find(command));
    if (registered) {
        RemoveHotkeysOf(command, added);
        return;
    }
    host_.Hotkeys()->DeleteHotKey(added);
    ShowKeyInUse();
}

// ---- the Delete key

void TKeyPage::lstCommandsKeyDown(std::uint16_t& key, std::uint8_t) {
    if (key != vk::Delete || SelectedRow(c_.lstCommands) < 0) return;
    if (mode_ == TMode::Stroke && SelectedRow(c_.lstStroke) < 0) return;
    c_.lstKeys.SetItemIndex(0);
    lstKeysClick();
}

void TKeyPage::lstStrokeKeyDown(std::uint16_t& key, std::uint8_t) {
    if (key != vk::Delete || SelectedRow(c_.lstStroke) < 0) return;
    c_.lstKeys.SetItemIndex(0);
    lstKeysClick();
    c_.lstStroke.SetFocus();
}

} // namespace mob
