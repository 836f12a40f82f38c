#include "keys/keycodes.h"

#include <array>
#include <string>
#include <string_view>

namespace mob {

namespace {

// The table is a run of code ranges; within a range the code is the position plus a fixed
// offset, so both directions are one subtraction once the range is found.
struct TKeyRange {
    std::int32_t First; // positions First..Last
    std::int32_t Last;
    std::int32_t Offset;
};

constexpr std::array<TKeyRange, 14> KeyRanges = {{
    {1, 2, 7},       // Back space, Tab
    {3, 3, 10},      // Enter
    {4, 8, 12},      // Shift .. Caps Lock
    {9, 11, 18},     // Esc, 変換, 無変換
    {12, 20, 20},    // Space .. the arrows
    {21, 22, 24},    // Insert, Delete
    {23, 32, 25},    // 0..9
    {33, 58, 32},    // A..Z
    {59, 98, 37},    // the numeric pad, then F1..F24
    {99, 99, 46},    // Scroll
    {100, 106, 86},  // : ; , - . / @
    {107, 110, 112}, // [ \(上段) ] ^
    {111, 111, 115}, // \(下段)
    {112, 116, 128}, // 英数 .. 全角
}};

// Names of the positions that are not built from their code or number.
constexpr std::array<std::string_view, 23> LowNames = {
    "なし",       // 0, no key
    "Back space", // 1
    "Tab",        // 2
    "Enter",      // 3
    "Shift",      // 4
    "Control",    // 5
    "Alt",        // 6
    "Pause",      // 7
    "Caps Lock",  // 8
    "Esc",        // 9
    "変換",       // 10
    "無変換",     // 11
    "Space",      // 12
    "Page Up",    // 13
    "Page Down",  // 14
    "End",        // 15
    "Home",       // 16
    "←",          // 17
    "↑",          // 18
    "→",          // 19
    "↓",          // 20
    "Insert",     // 21
    "Delete",     // 22
};
constexpr std::array<std::string_view, 6> PadNames = {
    "テンキー *", // 69
    "テンキー +", // 70
    "Separator",  // 71
    "テンキー -", // 72
    "テンキー .", // 73
    "テンキー /", // 74
};
// The two yen-sign keys begin with the byte 0x5C, which Japanese fonts draw as a yen sign.
constexpr std::array<std::string_view, 18> HighNames = {
    "Scroll",   // 99
    ":",        // 100
    ";",        // 101
    ",",        // 102
    "-",        // 103
    ".",        // 104
    "/",        // 105
    "@",        // 106
    "[",        // 107
    "\\(上段)", // 108
    "]",        // 109
    "^",        // 110
    "\\(下段)", // 111
    "英数",     // 112
    "カタカナ", // 113
    "ひらがな", // 114
    "半角",     // 115
    "全角",     // 116
};

// Where the name-building ranges begin; digits and letters run from FirstDigit to FirstPad.
constexpr std::int32_t FirstDigit = 23, FirstPad = 59, FirstPadSign = 69, FirstFunction = 75,
                       FirstHigh = 99;

} // namespace

std::uint16_t KeyCodeFromIndex(std::int32_t position) {
    for (const TKeyRange& r : KeyRanges)
        if (position >= r.First && position <= r.Last)
            return static_cast<std::uint16_t>(position + r.Offset);
    return 0;
}

std::int32_t KeyIndexFromCode(std::uint16_t code) {
    for (const TKeyRange& r : KeyRanges)
        if (code >= r.First + r.Offset && code <= r.Last + r.Offset) return code - r.Offset;
    return 0;
}

Utf8Text KeyNameFromIndex(std::int32_t position) {
    if (position < 0 || position >= KeyTableSize) return {};
    if (position < FirstDigit) return Utf8Text(LowNames[position]);
    if (position < FirstPad) // digits and letters: the character itself
        return Utf8Text(1, static_cast<char>(KeyCodeFromIndex(position)));
    if (position < FirstPadSign) return "テンキー " + NumberText(position - FirstPad);
    if (position < FirstFunction) return Utf8Text(PadNames[position - FirstPadSign]);
    if (position < FirstHigh) return "F" + NumberText(position - FirstFunction + 1);
    return Utf8Text(HighNames[position - FirstHigh]);
}

Utf8Text KeyText(std::uint16_t code, std::uint8_t shift) {
    Utf8Text text;
    if (shift & ssCtrl) text += "Ctrl+";
    if (shift & ssAlt) text += "Alt+";
    if (shift & ssShift) text += "Shift+";
    return text + KeyNameFromIndex(KeyIndexFromCode(code));
}

std::uint32_t HotkeyModifiers(std::uint8_t shift) {
    std::uint32_t flags = 0;
    if (shift & ssAlt) flags |= ModAlt;
    if (shift & ssCtrl) flags |= ModControl;
    if (shift & ssShift) flags |= ModShift;
    return flags;
}

} // namespace mob
