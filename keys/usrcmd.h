// User commands: a key of their own, pressed in the list window, that replays a sequence of
// key strokes. While the list window is in front a stroke acts inside it (a key binding or
// one of the navigation keys); once another window is in front the strokes are typed there.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keys/keyinput.h"
#include "keys/keylist.h"
#include "ui/controls.h"

namespace mob {

// What the strokes act on while the list window is in front: the window itself, its two
// lists (the history list box is the target while it is visible, else the saved one), the
// key bindings looked up for each stroke, and the dispatcher that runs a bound command.
struct TStrokeTarget {
    Hwnd ListWindow = nullptr;
    TListBox* ClipListBox = nullptr;
    TListBox* ReserveListBox = nullptr;
    const TKeyList* Bindings = nullptr;
    std::function<void(std::int32_t command)> RunCommand;
    // The commands run so far still have work to finish: a write that waits for another
    // program to let go of the clipboard, and what follows it (the return of the focus).
    std::function<bool()> CommandsPending;
    // The rows a search found: the target while they are visible.
    TRowSelection* FoundRows = nullptr;
};

// How long playing waits, before the first stroke it types, for the user to let go of the
// modifiers of the key that started the command: Tries pauses of PauseMs each. A window in
// front is waited for as long.
inline constexpr int ModifierWaitTries = 50;
inline constexpr std::uint32_t ModifierWaitPauseMs = 20;
// How long a stroke waits for the commands before it to finish, in pauses of the same
// length: longer than a held clipboard is waited for, so the commands end first.
inline constexpr int CommandWaitTries = 150;

// Plays user commands' strokes from the message loop. Nothing waits on the spot: where the
// playing must wait (for a window in front, for the user to let go of the modifiers, for a
// command's clipboard work), it asks to be called again after a pause, and the program's
// windows answer meanwhile. A command started while another plays is played after it.
class TStrokePlayer {
  public:
    // The strokes are typed, and the keys and the window in front asked for, through input.
    explicit TStrokePlayer(IKeyInput& input) : input_(input) {}

    // Plays a copy of the strokes (the property dialog may change the command meanwhile)
    // as far as it can without a wait. The pause after which Run is to be called again, or
    // none once every stroke is played.
    std::optional<std::uint32_t> Play(const TKeyList& strokes, const TStrokeTarget& target);
    std::optional<std::uint32_t> Run();
    bool Playing() const { return !commands_.empty(); }
    // Drops whatever is still to be played.
    void Stop() { commands_.clear(); }

  private:
    enum class TStep { Commands, Front, LetGo, FrontForTyping };
    struct TPlaying {
        std::vector<std::pair<std::uint16_t, std::uint8_t>> Strokes;
        TStrokeTarget Target;
    };
    // Waits one more pause, unless tries pauses have passed already.
    std::optional<std::uint32_t> Pause(int tries);
    void NextStroke();
    // This command ends here; the next one, if any, starts.
    void EndCommand();
    void Type(Hwnd front);
    IKeyInput& input_;
    std::deque<TPlaying> commands_;
    std::size_t next_ = 0;
    TStep step_ = TStep::Commands;
    int waited_ = 0;
    bool typing_ = false;
    std::uint32_t typingTo_ = 0;
    bool running_ = false;
};

// One user command; its inherited command number is not used. StrokeList holds the strokes
// (key code and shift state; their command numbers are not used either), in playing order.
class TUsrCmdNode : public TKeyNode {
  public:
    TUsrCmdNode() = default;
    TUsrCmdNode(std::uint16_t code, std::uint8_t shift) : TKeyNode(0, code, shift) {}

    // Plays every stroke in order in the player; the window in front is asked afresh for
    // each one. Typing stops as soon as the window in front is one of the program's own
    // dialogs or belongs to another program than the window that received the first typed
    // stroke. The result is the player's (TStrokePlayer::Play).
    std::optional<std::uint32_t> DoStroke(const TStrokeTarget& target, TStrokePlayer& player) const;

    TKeyList StrokeList;
};

class TUsrCmdList : public TKeyList {
  public:
    // Appends a user command with this key and no strokes; the command number is kept but
    // means nothing. Never fails.
    bool SetKey(std::int32_t command, std::uint16_t code, std::uint8_t shift) override;
    // The first user command from the head with this key: the only one that key can start.
    TUsrCmdNode* FindCommand(std::uint16_t code, std::uint8_t shift) const;

    // Per command: its key code's low byte, its shift state, two bytes per stroke (the low
    // byte of its key code, its shift state), then a 0. Strokes whose key code's low byte is
    // 0 cannot be stored (the 0 ends the command) and are left out.
    TSaveOutcome Save(IDataFiles& files, const char* fileName);
    // Appends the file's commands; a missing or unreadable file adds nothing.
    void Load(IDataFiles& files, const char* fileName);

    // The file's bytes for this list.
    std::string SaveBytes() const;
    // Appends the commands held in the bytes, never reading past them. A cut file keeps what
    // it has: a command without its closing 0 keeps its whole strokes, half a stroke or a
    // command's lone key code byte is dropped.
    void LoadBytes(std::string_view bytes);

    TUsrCmdNode* HeadNode() const { return NodeAt<TUsrCmdNode>(Head); }
};

inline constexpr const char* UserCommandFileName = "UsrCmd.200";

// One complete key press with its modifiers, typed into whatever window is in front: the
// key code's low byte, and a shift state (1 Shift, 2 Alt, 4 Ctrl).
void SendKeyWithShift(IKeyInput& input, std::uint16_t code, std::uint8_t shift);
// The same with hotkey modifier flags (1 Alt, 2 Ctrl, 4 Shift): Ctrl, Shift, Alt go down,
// the key goes down and up, Alt, Shift, Ctrl come up.
void SendKeyWithModifiers(IKeyInput& input, std::uint16_t code, std::uint32_t modifiers);

} // namespace mob
