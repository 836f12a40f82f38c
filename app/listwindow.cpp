// The list window's input: keys, characters, the context menu, the double-click, the menu
// items and the tray icon's mouse messages. Each only chooses what to run; the commands
// themselves are the dispatcher's.
#include <cstdint>

#include "app/commands.h"
#include "app/listactions.h"
#include "app/mainform.h"
#include "clip/cliplist.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "place/windowsystem.h"

namespace mob {

namespace {

inline constexpr std::uint8_t AnyModifier = ssShift | ssAlt | ssCtrl;

inline constexpr LParam MouseLeftDown = 0x201;
inline constexpr LParam MouseLeftUp = 0x202;
inline constexpr LParam MouseLeftDoubleClick = 0x203;

std::int16_t SignedHalf(std::uint32_t half) {
    return static_cast<std::int16_t>(half & 0xFFFF);
}
} // namespace

bool TMainForm::FindUserCommand(std::uint16_t key, std::uint8_t shift) const {
    return Program.UsrCmdList && Program.UsrCmdList->FindCommand(key, shift);
}

void TMainForm::RunUserCommand(std::uint16_t key, std::uint8_t shift) {
    TProgram& p = Program;
    TUsrCmdList* commands = p.UsrCmdList;
    if (TUsrCmdNode* command = commands ? commands->FindCommand(key, shift) : nullptr)
        PlayOn(command->DoStroke({Form.Handle(), &ClipListBox, &ReserveListBox, p.KeyList,
                                  [&p](std::int32_t number) { DoCommand(p, number); },
                                  [&p] { return p.ClipVw && p.ClipVw->ClipboardWorkPending(); },
                                  Searching() ? &Search->FoundBox : nullptr},
                                 player_));
}

void TMainForm::PlayOn(std::optional<UInt> pause) {
    if (!pause) {
        Form.StopTimer(PlaybackTimerId);
        return;
    }
    // Without a timer the rest could never be played.
    if (!Form.StartTimer(PlaybackTimerId, *pause)) player_.Stop();
}

void TMainForm::SearchBoxKeyDown(std::uint16_t& key, std::uint8_t shift) {
    swallowChar_ = false;
    lastDownKey_ = key;
    lastDownShift_ = shift;
    if (!Searching() || shift != 0) return;
    TDataListBox& found = Search->FoundBox;
    // Into the rows found, or the first of them copied: either way the first one selected.
    auto selectFirst = [&found] {
        if (found.Count() == 0) return false;
        found.SetSelected(-1, false);
        found.SetSelected(0, true);
        found.SetItemIndex(0);
        return true;
    };
    switch (key) {
    case vk::Down:
    case vk::Tab:
        if (selectFirst()) found.SetFocus();
        break;
    case vk::Return:
        if (selectFirst()) DoCommand(Program, 4);
        break;
    case vk::Escape:
        // Once to clear what was typed, once more to close.
        if (!Search->Box.Text().empty())
            Search->Box.SetText(WideText());
        else
            CloseSearch();
        break;
    default:
        return;
    }
    key = 0;
    swallowChar_ = true;
}

bool TMainForm::FoundRowsChar(char16_t typed) {
    // Control characters (Backspace, Enter, Esc) are no typing.
    if (!Searching() || typed < 0x20 || typed == 0x7F) return false;
    Search->Box.SetFocus();
    Search->Box.AppendTyped(WideText(1, typed));
    return true;
}

void TMainForm::ClipListBoxKeyDown(TControl& sender, std::uint16_t& key, std::uint8_t shift) {
    swallowChar_ = false;
    // The combination of a key is the one held as it went down: a quick hand lets go of Ctrl
    // the moment after the key, and the system may already say so at the key's release.
    lastDownKey_ = key;
    lastDownShift_ = shift;
    const bool inFound = Searching() && &sender == &Search->FoundBox;
    // In the rows found, Esc closes the search and Up from the first row goes back to the box,
    // whatever they are bound to.
    if (inFound && shift == 0 &&
        (key == vk::Escape || (key == vk::Up && Search->FoundBox.ItemIndex() <= 0))) {
        if (key == vk::Escape)
            CloseSearch();
        else
            Search->Box.SetFocus();
        key = 0;
        swallowChar_ = true;
        return;
    }
    if (Program.KeyList) {
        if (TKeyNode* binding = Program.KeyList->FindKey(key, shift)) {
            // The control still sees the key, but not the character it types: a bound
            // letter must not also jump the list to an entry starting with it.
            swallowChar_ = true;
            DoCommand(Program, binding->Key);
            return;
        }
    }
    if (key == vk::F1 && shift == 0) {
        mnuHelpClick();
        return;
    }
    // The list keys work on the shown list; in the memo view the memo keeps its own keys,
    // so the arrows move its caret there.
    if (Memo1.Visible()) return;
    TRowSelection& box = Searching() && Search->FoundBox.Visible()
                             ? static_cast<TRowSelection&>(Search->FoundBox)
                         : ClipListBox.Visible() ? static_cast<TRowSelection&>(ClipListBox)
                                                 : ReserveListBox;
    const int caret = box.ItemIndex();
    const int count = box.Count();
    const bool ctrl = (shift & ssCtrl) != 0;
    switch (key) {
    case vk::Left:
    case vk::Right:
        key = 0;
        break;
    case vk::Up:
    case vk::Down: {
        if (!ctrl) return;
        // Consumed even at either end: the box's own Ctrl+arrow would move the caret and
        // the selection with it, collapsing what the user picked.
        const int target = key == vk::Up ? caret - 1 : caret + 1;
        if (caret >= 0 && target >= 0 && target < count) box.SetItemIndex(target);
        key = 0;
        break;
    }
    case vk::Space:
        if (caret >= 0 && caret < count) box.SetSelected(caret, true);
        key = 0;
        break;
    default:
        return;
    }
    swallowChar_ = true;
}

bool TMainForm::TakeSwallowedChar() {
    const bool swallow = swallowChar_;
    swallowChar_ = false;
    return swallow;
}

void TMainForm::ClipListBoxKeyPress(TControl& sender, char& key) {
    if (TakeSwallowedChar()) {
        key = 0;
        return;
    }
    std::uint8_t held = 0;
    if (!Program.Application->ModifiersDown(held)) return;
    if (held & AnyModifier) {
        key = 0;
        return;
    }
    char upper = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
    auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(upper));
    if ((Program.KeyList && Program.KeyList->FindKey(code, 0)) || FindUserCommand(code, 0)) {
        key = 0;
        return;
    }
    // In the rows found, what is typed goes on the query.
    if (Searching() && &sender == &Search->FoundBox &&
        FoundRowsChar(static_cast<char16_t>(static_cast<unsigned char>(key))))
        key = 0;
}

void TMainForm::ReserveListBoxKeyUp(TControl&, std::uint16_t& key, std::uint8_t shift) {
    if (key == lastDownKey_) shift = lastDownShift_;
    if (!FindUserCommand(key, shift)) return;
    std::uint16_t pressed = key;
    key = 0;
    RunUserCommand(pressed, shift);
}

void TMainForm::mnuSendToClipClick() {
    DoCommand(Program, 1);
}

void TMainForm::ContextMenu(LParam lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    // Signed: on a monitor left of or above the primary one the position is negative.
    int x = SignedHalf(bits), y = SignedHalf(bits >> 16);
    if ((bits & 0xFFFF) == 0xFFFF && (bits >> 16) == 0xFFFF) {
        // Asked for from the keyboard: near the top left corner of the client area.
        TBounds b = Form.Bounds();
        x = b.Left + (b.Width - Form.ClientWidth());
        y = b.Top + (b.Height - Form.ClientHeight());
    }
    if (Memo1.Visible()) {
        MenuClick(Program.Application->TrackPopup(popMemo, x, y, false));
        return;
    }
    const int selected = Searching()
                             ? Search->FoundBox.SelCount()
                             : (ClipListBox.Visible() ? ClipListBox : ReserveListBox).SelCount();
    auto enable = [this](const char* name, bool enabled) {
        if (TMenuItem* item = popListBox.Find(name)) item->Enabled = enabled;
    };
    enable("mnuSelectSend", selected > 1);
    enable("mnuAllView", selected > 0);
    enable("mnuSelectAllView", selected > 1);
    enable("mnuDelete", selected > 0);
    // The two items whose captions follow the shown list.
    if (TMenuItem* item = popListBox.Find("mnuChangeListBox"))
        item->Caption = Program.mnuChangeListBoxCaption;
    if (TMenuItem* item = popListBox.Find("mnuAddToList"))
        item->Caption = Program.mnuAddToListCaption;
    MenuClick(Program.Application->TrackPopup(popListBox, x, y, false));
}

void TMainForm::TrayNotify(LParam mouseMessage) {
    switch (mouseMessage) {
    case MouseLeftDown:
        trayDoubleClicked_ = false;
        break;
    case MouseLeftUp: {
        if (trayDoubleClicked_) {
            trayDoubleClicked_ = false;
            break;
        }
        // The menu waits for the double-click time: opened at once, it would take the second
        // click of a double-click for itself, and the double-click would never come.
        if (!Program.Application->CursorPos(trayClickX_, trayClickY_)) break;
        const UInt wait = Program.Application->DoubleClickTime();
        trayClickPending_ = Form.StartTimer(TrayClickTimerId, wait > 0 ? wait : 1);
        // Without a timer the menu could never open: then at once, as a lesser evil.
        if (!trayClickPending_) OpenTrayMenu();
        break;
    }
    case MouseLeftDoubleClick:
        Form.StopTimer(TrayClickTimerId);
        trayClickPending_ = false;
        trayDoubleClicked_ = true;
        // Its window finds the lists whole.
        Program.ShowAllRows();
        mnuVIewClick();
        break;
    default:
        // The right button, passing over the icon and the rest.
        break;
    }
}

void TMainForm::OpenTrayMenu() {
    // Its menu finds the lists whole.
    Program.ShowAllRows();
    MenuClick(Program.Application->TrackPopup(popLButton, trayClickX_, trayClickY_, true));
}

void TMainForm::MenuClick(const std::string& name) {
    if (name.empty()) return;
    const TMenuItem* item = popListBox.Find(name);
    if (!item) item = popMemo.Find(name);
    if (!item) item = popLButton.Find(name);
    if (!item || !item->Enabled || !item->Items.empty()) return;
    if (item->Command != 0) {
        DoCommand(Program, item->Command);
    } else if (name == "mnuVIew") {
        mnuVIewClick();
    } else if (name == "mnuCopyOK") {
        mnuCopyOKClick();
    } else if (name == "mnuHelp") {
        mnuHelpClick();
    } else if (name == "mnuAbout" || name == "mnuAbout2") {
        mnuAbout2Click();
    } else if (name == "mnuExit" || name == "mnuExit2") {
        mnuExitClick();
    }
}

void TMainForm::CopyOwnText(const TClipEntry& text) {
    // Writing nothing would only clear what another program put there.
    if (!text.Empty()) Program.ClipVw->WriteOwnText(text);
}

void TMainForm::mnuCopyOKClick() {
    CopyOwnText(Memo1.Text());
    Memo1.Clear();
    DoCommand(Program, 13);
}

void TMainForm::mnuVIewClick() {
    ShowInFront();
}

void TMainForm::ShowInFront() {
    Form.SetVisible(true);
    Program.Platform.WindowSystem->SetForeground(Form.Handle());
    // The activation alone leaves the keyboard with the form itself when it was hidden
    // with the focus elsewhere: the shown view takes it here, every time.
    if (Searching() && !Memo1.Visible())
        Search->Box.SetFocus();
    else if (ClipListBox.Visible())
        ClipListBox.SetFocus();
    else if (ReserveListBox.Visible())
        ReserveListBox.SetFocus();
    else if (Memo1.Visible())
        Memo1.SetFocus();
}

void TMainForm::mnuHelpClick() {
    Program.Application->HelpContents();
}

void TMainForm::mnuAbout2Click() {
    Program.Application->CreateDialogs();
    if (Program.AboutForm) {
        Program.AboutForm->SetVisible(true);
        Program.Platform.WindowSystem->SetForeground(Program.AboutForm->Handle());
    }
}

void TMainForm::mnuExitClick() {
    // Closed from the message loop, once the menu that chose this is gone.
    Form.PostToSelf(msg::Close, 0, 0);
}

} // namespace mob
