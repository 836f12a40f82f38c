// The list-window key bindings: which command a key pressed in the list window runs. The
// same list classes carry the user commands and their key strokes.
#pragma once

#include <cstdint>

#include "base/datafile.h"
#include "base/nodelist.h"
#include "base/saveoutcome.h"

namespace mob {

// One binding; Key is the command number the key runs.
class TKeyNode : public TSmartNode {
  public:
    TKeyNode() = default;
    TKeyNode(std::int32_t command, std::uint16_t code, std::uint8_t shift)
        : KeyCode(code), Shift(shift) {
        Key = command;
    }

    std::uint16_t KeyCode = 0;
    std::uint8_t Shift = 0;
};

// Accepts anything, duplicates included; the property dialog keeps keys unique. Lookup by
// command number is the inherited Find, removal the inherited Remove.
class TKeyList : public TSmartList {
  public:
    // Appends a binding; never fails and checks nothing.
    virtual bool SetKey(std::int32_t command, std::uint16_t code, std::uint8_t shift);
    // The first binding from the head with this code and exactly this shift state.
    TKeyNode* FindKey(std::uint16_t code, std::uint8_t shift) const;

    // Seven bytes per binding, head first; an empty list is an empty file.
    TSaveOutcome Save(IDataFiles& files, const char* fileName);
    // Appends the file's bindings after those present; a missing or unreadable file adds
    // nothing. Codes outside the key table are kept as they are, so they are saved back.
    void Load(IDataFiles& files, const char* fileName);

    TKeyNode* HeadNode() const { return NodeAt<TKeyNode>(Head); }
};

inline constexpr const char* UserKeyFileName = "UsrKey.200";
inline constexpr const char* DefaultKeyFileName = "DefKey.200";

// Start-up's choice: the user's file whenever it exists, even empty (the user removed every
// binding), else the defaults beside the program.
void LoadKeyBindings(IDataFiles& files, TKeyList& list);

} // namespace mob
