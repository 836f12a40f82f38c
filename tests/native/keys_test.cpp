#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "keys/keycodes.h"

namespace mob {
namespace {

// ---- the key table

TEST(KeyTable, EveryPositionRoundTripsAndNoOtherCodeHasAPosition) {
    std::uint16_t previous = 0;
    for (std::int32_t p = 0; p < KeyTableSize; ++p) {
        SCOPED_TRACE(p);
        const std::uint16_t code = KeyCodeFromIndex(p);
        EXPECT_EQ(KeyIndexFromCode(code), p);
        EXPECT_FALSE(KeyNameFromIndex(p).empty());
        if (p > 0) {
            EXPECT_GT(code, previous) << "the table is in code order";
        }
        EXPECT_LT(code, 0x100);
        previous = code;
    }
    // Every code that finds a position is that position's code: nothing else maps in.
    int found = 0;
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const std::int32_t p = KeyIndexFromCode(static_cast<std::uint16_t>(code));
        if (p == 0) continue;
        ++found;
        EXPECT_EQ(KeyCodeFromIndex(p), code) << "code " << code;
    }
    EXPECT_EQ(found, KeyTableSize - 1);
}

struct TableCase {
    std::int32_t position;
    std::uint16_t code;
    Utf8Text name;
};

TEST(KeyTable, CodesAndNamesAtTheEdgesOfEachRange) {
    const std::vector<TableCase> cases = {
        {0, 0x00, "なし"},        {1, 0x08, "Back space"},  {2, 0x09, "Tab"},
        {3, 0x0D, "Enter"},       {4, 0x10, "Shift"},       {6, 0x12, "Alt"},
        {8, 0x14, "Caps Lock"},   {9, 0x1B, "Esc"},         {10, 0x1C, "変換"},
        {11, 0x1D, "無変換"},     {12, 0x20, "Space"},      {16, 0x24, "Home"},
        {17, 0x25, "←"},          {18, 0x26, "↑"},          {19, 0x27, "→"},
        {20, 0x28, "↓"},          {21, 0x2D, "Insert"},     {22, 0x2E, "Delete"},
        {23, 0x30, "0"},          {32, 0x39, "9"},          {33, 0x41, "A"},
        {58, 0x5A, "Z"},          {59, 0x60, "テンキー 0"}, {64, 0x65, "テンキー 5"},
        {68, 0x69, "テンキー 9"}, {69, 0x6A, "テンキー *"}, {71, 0x6C, "Separator"},
        {74, 0x6F, "テンキー /"}, {75, 0x70, "F1"},         {84, 0x79, "F10"},
        {98, 0x87, "F24"},        {99, 0x91, "Scroll"},     {100, 0xBA, ":"},
        {106, 0xC0, "@"},         {107, 0xDB, "["},         {108, 0xDC, "\\(上段)"},
        {110, 0xDE, "^"},         {111, 0xE2, "\\(下段)"},  {112, 0xF0, "英数"},
        {113, 0xF1, "カタカナ"},  {116, 0xF4, "全角"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(KeyCodeFromIndex(c.position), c.code);
        EXPECT_EQ(KeyIndexFromCode(c.code), c.position);
        EXPECT_EQ(KeyNameFromIndex(c.position), c.name);
    }
    // The two yen-sign keys: the backslash byte itself, not a yen sign character.
    EXPECT_EQ(KeyNameFromIndex(108)[0], '\x5C');
    EXPECT_EQ(KeyNameFromIndex(111)[0], '\x5C');
}

TEST(KeyTable, PositionsOutsideTheTableAndUnknownCodesGiveNothing) {
    for (std::int32_t p : {-1, 117, 1000, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(KeyCodeFromIndex(p), 0);
        EXPECT_EQ(KeyNameFromIndex(p), "");
    }
    // Gaps between ranges, keys the table leaves out (Num Lock, left Windows), and codes
    // above a byte.
    for (std::uint16_t code :
         {0x01, 0x0A, 0x15, 0x2F, 0x5B, 0x88, 0x90, 0xC1, 0xE1, 0xF5, 0x100, 0x10D, 0xFFFF}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyIndexFromCode(code), 0);
    }
}

TEST(KeyTable, KeyTextPutsModifiersInAFixedOrderBeforeTheName) {
    const std::vector<std::pair<std::pair<std::uint16_t, std::uint8_t>, Utf8Text>> cases = {
        {{0x2E, 7}, "Ctrl+Alt+Shift+Delete"},
        {{0x41, ssCtrl | ssShift}, "Ctrl+Shift+A"},
        {{0x41, ssAlt | ssShift}, "Alt+Shift+A"},
        {{0x12, 0}, "Alt"},
        {{0x70, 0}, "F1"},
        {{0xDC, ssShift}, "Shift+\\(上段)"},
        {{0x00, ssAlt}, "Alt+なし"},
        {{0x90, ssCtrl}, "Ctrl+なし"}, // outside the table
        {{0x141, 0}, "なし"},          // a letter's low byte, but not its code
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(KeyText(key.first, key.second), text);
    }
}

TEST(KeyTable, HotkeyModifiersFromEveryShiftState) {
    // shift state -> MOD_ALT 1 | MOD_CONTROL 2 | MOD_SHIFT 4
    const std::uint32_t expected[8] = {0, 4, 1, 5, 2, 6, 3, 7};
    for (std::uint8_t shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE(int{shift});
        EXPECT_EQ(HotkeyModifiers(shift), expected[shift]);
    }
}

} // namespace
} // namespace mob
