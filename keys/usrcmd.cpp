#include "keys/usrcmd.h"

#include <memory>

#include "base/datafile.h"
#include "clip/textlimit.h"
#include "keys/keycodes.h"
#include "keys/keyinput.h"

namespace mob {

namespace {

// Released in this order, the reverse of the order in which a typed stroke presses them.
constexpr std::uint8_t kModifierKeys[] = {vk::Menu, vk::Shift, vk::Control};

bool AnyModifierDown(IKeyInput& input) {
    for (std::uint8_t key : kModifierKeys)
        if (input.KeyDownNow(key)) return true;
    return false;
}

// A stroke played while the list window is in front: a binding runs its command, else one
// of the navigation keys moves the selection; nothing reaches the list box itself.
void PlayInside(const TKeyNode& stroke, const TStrokeTarget& target) {
    if (target.Bindings) {
        if (const TKeyNode* binding = target.Bindings->FindKey(stroke.KeyCode, stroke.Shift)) {
            if (target.RunCommand) target.RunCommand(binding->Key);
            return;
        }
    }
    TRowSelection* box = target.FoundRows && target.FoundRows->Visible() ? target.FoundRows
                         : target.ClipListBox && target.ClipListBox->Visible()
                             ? static_cast<TRowSelection*>(target.ClipListBox)
                             : target.ReserveListBox;
    if (!box || stroke.Shift != 0) return;
    const int count = box->Count();
    if (count <= 0) return;
    const int caret = box->ItemIndex();
    int pick = 0;
    switch (stroke.KeyCode) {
    case vk::Up:
        pick = caret - 1;
        break;
    case vk::Down:
        pick = caret + 1;
        break;
    case vk::Home:
        pick = 0;
        break;
    case vk::End:
        pick = count - 1;
        break;
    default:
        return;
    }
    // The selection is made relative to the caret, which stays: at either end the stroke
    // leaves nothing selected. One call clears a long list.
    box->SetSelected(-1, false);
    if (pick >= 0 && pick < count) box->SetSelected(pick, true);
}

} // namespace

std::optional<std::uint32_t> TUsrCmdNode::DoStroke(const TStrokeTarget& target,
                                                   TStrokePlayer& player) const {
    return player.Play(StrokeList, target);
}

std::optional<std::uint32_t> TStrokePlayer::Play(const TKeyList& strokes,
                                                 const TStrokeTarget& target) {
    TPlaying playing{{}, target};
    for (TBNode* p = strokes.Head; p; p = p->Next)
        playing.Strokes.emplace_back(NodeAt<TKeyNode>(p)->KeyCode, NodeAt<TKeyNode>(p)->Shift);
    const bool waiting = Playing();
    commands_.push_back(std::move(playing));
    if (waiting) return ModifierWaitPauseMs; // its turn comes from the timer
    next_ = 0;
    step_ = TStep::Commands;
    waited_ = 0;
    typing_ = false;
    return Run();
}

std::optional<std::uint32_t> TStrokePlayer::Pause(int tries) {
    if (waited_ >= tries) {
        EndCommand();
        return std::nullopt;
    }
    ++waited_;
    return ModifierWaitPauseMs;
}

void TStrokePlayer::NextStroke() {
    ++next_;
    step_ = TStep::Commands;
    waited_ = 0;
}

void TStrokePlayer::EndCommand() {
    if (!commands_.empty()) commands_.pop_front();
    next_ = 0;
    step_ = TStep::Commands;
    waited_ = 0;
    typing_ = false;
    typingTo_ = 0;
}

void TStrokePlayer::Type(Hwnd front) {
    IKeyInput& input = input_;
    const TStrokeTarget& target = commands_.front().Target;
    // The user or the target switched windows: the rest would land in the wrong program, or
    // type into the program's own dialogs.
    if (input.IsOwnDialog(front, target.ListWindow) || input.WindowProcess(front) != typingTo_) {
        EndCommand();
        return;
    }
    const auto [code, shift] = commands_.front().Strokes[next_];
    SendKeyWithShift(input, code, shift);
    input.Sleep(0);
    NextStroke();
}

std::optional<std::uint32_t> TStrokePlayer::Run() {
    // Called again from inside a stroke's command (a message box's own loop delivers the
    // timer too): the stroke still runs, and the playing goes on once it has returned.
    if (running_) return ModifierWaitPauseMs;
    IKeyInput& input = input_;
    running_ = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{running_};
    while (!commands_.empty()) {
        TPlaying& playing = commands_.front();
        const TStrokeTarget& target = playing.Target;
        if (next_ >= playing.Strokes.size()) {
            EndCommand();
            continue;
        }
        switch (step_) {
        case TStep::Commands:
            // A stroke acts on what the commands before it left: a copy still waiting for the
            // clipboard, or its return to the previous window, comes first.
            if (target.CommandsPending && target.CommandsPending()) {
                if (auto pause = Pause(CommandWaitTries)) return pause;
                break;
            }
            waited_ = 0;
            step_ = TStep::Front;
            break;
        case TStep::Front: {
            // Right after a switch to another window the system can report no window in
            // front for a moment; typing then would go nobody knows where.
            const Hwnd front = input.ForegroundWindow();
            if (!front) {
                if (auto pause = Pause(ModifierWaitTries)) return pause;
                break;
            }
            waited_ = 0;
            if (front == target.ListWindow) {
                const auto [code, shift] = playing.Strokes[next_];
                PlayInside(TKeyNode(0, code, shift), target);
                NextStroke();
            } else if (!typing_) {
                typing_ = true;
                step_ = TStep::LetGo;
            } else {
                Type(front);
            }
            break;
        }
        case TStep::LetGo:
            // The command started on the release of its key, usually with Ctrl or Alt still
            // held; the target would take a typed V for Ctrl+V. The user gets a moment to
            // let go, and whatever is still held then is released for the target.
            if (AnyModifierDown(input)) {
                if (waited_ < ModifierWaitTries) {
                    ++waited_;
                    return ModifierWaitPauseMs;
                }
                for (std::uint8_t key : kModifierKeys)
                    if (input.KeyDownNow(key)) input.KeyEvent(key, 0, KeyEventKeyUp, 0);
            }
            waited_ = 0;
            step_ = TStep::FrontForTyping;
            break;
        case TStep::FrontForTyping: {
            // The program that receives the first typed stroke is the one typed into. The
            // wait may have let a switch of windows finish, so the window is asked again.
            const Hwnd front = input.ForegroundWindow();
            if (!front) {
                if (auto pause = Pause(ModifierWaitTries)) return pause;
                break;
            }
            waited_ = 0;
            typingTo_ = front == target.ListWindow ? 0 : input.WindowProcess(front);
            // Back in the list window, or no owner: the window has just gone.
            if (typingTo_ == 0) {
                EndCommand();
                break;
            }
            Type(front);
            break;
        }
        }
    }
    return std::nullopt;
}

bool TUsrCmdList::SetKey(std::int32_t command, std::uint16_t code, std::uint8_t shift) {
    auto node = std::make_unique<TUsrCmdNode>(code, shift);
    node->Key = command;
    return Add(std::move(node));
}

TUsrCmdNode* TUsrCmdList::FindCommand(std::uint16_t code, std::uint8_t shift) const {
    return static_cast<TUsrCmdNode*>(FindKey(code, shift));
}

std::string TUsrCmdList::SaveBytes() const {
    std::string bytes;
    for (TBNode* p = Head; p; p = p->Next) {
        const TUsrCmdNode& command = *NodeAt<TUsrCmdNode>(p);
        bytes.push_back(static_cast<char>(command.KeyCode & 0xFF));
        bytes.push_back(static_cast<char>(command.Shift));
        for (TBNode* s = command.StrokeList.Head; s; s = s->Next) {
            const TKeyNode& stroke = *NodeAt<TKeyNode>(s);
            const auto code = static_cast<std::uint8_t>(stroke.KeyCode & 0xFF);
            // A 0 here would end the command and turn the strokes after it into commands.
            if (code == 0) continue;
            bytes.push_back(static_cast<char>(code));
            bytes.push_back(static_cast<char>(stroke.Shift));
        }
        bytes.push_back('\0');
    }
    return bytes;
}

void TUsrCmdList::LoadBytes(std::string_view bytes) {
    const std::size_t size = bytes.size();
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    std::size_t p = 0;
    // A lone key code byte at the end says nothing of its shift state: it is no command.
    while (p + 2 <= size) {
        auto command = std::make_unique<TUsrCmdNode>(at(p), at(p + 1));
        p += 2;
        while (p < size && at(p) != 0) {
            if (p + 2 > size) break; // half a stroke
            command->StrokeList.Add(std::make_unique<TKeyNode>(0, at(p), at(p + 1)));
            p += 2;
        }
        // The 0 that ends the command; a cut file may end without it.
        p = p < size && at(p) == 0 ? p + 1 : size;
        Add(std::move(command));
    }
}

TSaveOutcome TUsrCmdList::Save(IDataFiles& files, const char* fileName) {
    // A failed write leaves the file as it was; the caller tells the user.
    TSaveOutcome outcome;
    outcome.Add(fileName, WriteDataFileIfChanged(files, fileName, SaveBytes()));
    return outcome;
}

void TUsrCmdList::Load(IDataFiles& files, const char* fileName) {
    std::string bytes;
    if (ReadDataFile(files, fileName, bytes) != ReadResult::Ok) return;
    // No file of ours: kept as it is and set aside at the next save, as a damaged one is.
    if (bytes.size() > MaxKeyFileBytes) {
        MarkUnreadable(files, fileName);
        return;
    }
    LoadBytes(bytes);
}

void SendKeyWithShift(IKeyInput& input, std::uint16_t code, std::uint8_t shift) {
    SendKeyWithModifiers(input, code, HotkeyModifiers(shift));
}

void SendKeyWithModifiers(IKeyInput& input, std::uint16_t code, std::uint32_t modifiers) {
    auto send = [&](std::uint16_t key, std::uint32_t flags) {
        input.KeyEvent(static_cast<std::uint8_t>(key & 0xFF), 0, flags, 0);
    };
    // The generic modifier codes, so that the target sees whichever it asks for.
    if (modifiers & ModControl) send(vk::Control, 0);
    if (modifiers & ModShift) send(vk::Shift, 0);
    if (modifiers & ModAlt) send(vk::Menu, 0);
    send(code, 0);
    send(code, KeyEventKeyUp);
    if (modifiers & ModAlt) send(vk::Menu, KeyEventKeyUp);
    if (modifiers & ModShift) send(vk::Shift, KeyEventKeyUp);
    if (modifiers & ModControl) send(vk::Control, KeyEventKeyUp);
}

} // namespace mob
