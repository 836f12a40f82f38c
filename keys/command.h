// A numbered command: what a key of the list window, a menu item or a global hotkey runs.
// The key files store the numbers, so a number never changes its meaning. The program's
// table of them, with what each does, is app/commands.cpp; the key page lists their names
// from it.
#pragma once

#include <cstdint>
#include <span>

namespace mob {

// What a command works on when it runs; the program's own (app/commands.h).
struct TCommandRun;

enum class TCommandKind : std::uint8_t {
    ListWindow, // bound to keys of the list window, run by menu items and user commands
    Hotkey,     // bound to a global hotkey
};

// Where the focus goes once the command is done.
enum class TCommandReturn : std::uint8_t {
    Stay,
    Now,            // back to the window the list window was called from, at once
    AfterClipboard, // back there once the clipboard holds what the command copied
};

struct TCommand {
    std::int32_t Number;
    TCommandKind Kind;
    const char* Name; // UTF-8, as the key page lists it
    // Null for a command that does nothing but return.
    void (*Run)(TCommandRun& run);
    TCommandReturn Return;
};

using TCommandTable = std::span<const TCommand>;

// The command of that number and kind in the table, or null.
inline const TCommand* FindCommand(TCommandTable table, std::int32_t number, TCommandKind kind) {
    for (const TCommand& c : table)
        if (c.Number == number && c.Kind == kind) return &c;
    return nullptr;
}

} // namespace mob
