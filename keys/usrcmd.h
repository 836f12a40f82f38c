// User commands: a key of their own, pressed in the list window, that replays a sequence of
// key strokes. While the list window is in front a stroke acts inside it (a key binding or
// one of the navigation keys); once another window is in front the strokes are typed there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
    void (*RunCommand)(std::int32_t command) = nullptr;
};

// How long playing waits, before the first stroke it types, for the user to let go of the
// modifiers of the key that started the command: Tries pauses of PauseMs each.
inline constexpr int ModifierWaitTries = 50;
inline constexpr std::uint32_t ModifierWaitPauseMs = 20;

// One user command; its inherited command number is not used. StrokeList holds the strokes
// (key code and shift state; their command numbers are not used either), in playing order.
class TUsrCmdNode : public TKeyNode {
  public:
    TUsrCmdNode() = default;
    TUsrCmdNode(std::uint16_t code, std::uint8_t shift) : TKeyNode(0, code, shift) {}

    // Plays every stroke in order; the window in front is asked afresh for each one. Typing
    // stops as soon as the window in front is one of the program's own dialogs or belongs to
    // another program than the window that received the first typed stroke.
    void DoStroke(const TStrokeTarget& target) const;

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
    TSaveOutcome Save(const char* fileName);
    // Appends the file's commands; a missing or unreadable file adds nothing.
    void Load(const char* fileName);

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
void SendKeyWithShift(std::uint16_t code, std::uint8_t shift);
// The same with hotkey modifier flags (1 Alt, 2 Ctrl, 4 Shift): Ctrl, Shift, Alt go down,
// the key goes down and up, Alt, Shift, Ctrl come up.
void SendKeyWithModifiers(std::uint16_t code, std::uint32_t modifiers);

// The program-wide user commands.
extern TUsrCmdList* UsrCmdList;

} // namespace mob
