/*
 * Checks key bindings at three levels: the table that pairs positions with key codes and names,
 * the seven-byte record a binding is stored as, and the linked list that holds bindings in memory.
 * The list tests run against an in-memory set of files, so the path from SetKey through Save, the
 * stored bytes and Load back into a list can be compared byte for byte. Both the order of bindings
 * and the mere existence of the user file carry meaning, and many cases turn on one of the two.
 * The last test sends the built-in defaults down the same path that start-up takes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/datafile.h"
#include "keys/defaultkeys.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "keys/keyrecord.h"
#include "support/fakefiles.h"

namespace mob {
namespace {

using namespace std::string_literals;
using Records = std::vector<TKeyRecord>;

// ---- the key table

TEST(KeyTable, EveryPositionRoundTripsAndNoOtherCodeHasAPosition) {
    std::uint16_t previous = 0;
    for (std::int32_t p = 0; p < KeyTableSize; ++p) {
        SCOPED_TRACE(p);
        const std::uint16_t code = KeyCodeFromIndex(p);
        EXPECT_EQ(KeyIndexFromCode(code), p);
        EXPECT_FALSE(KeyNameFromIndex(p).empty());
        if (p > 0) {
            // Strictly rising codes also prove that no code occurs twice, so the reverse lookup
            // has one possible answer for each position.
            EXPECT_GT(code, previous) << "the table is in code order";
        }
        EXPECT_LT(code, 0x100);
        previous = code;
    }
    // Every code that finds a position is that position's code: nothing else maps in.
    int found = 0;
    // The counter is wider than the code on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would never end.
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const std::int32_t p = KeyIndexFromCode(static_cast<std::uint16_t>(code));
        // Position 0 is both the entry for code 0 and the answer for an unknown code, so the two
        // can't be told apart here. Skipping it is why the total below is one less than the table
        // size.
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
    // Codes run in step with positions inside a range, so the two ends pin down what lies between.
    // The letters start at position 33 with 0x41, and 0x5A is 25 codes on, hence position 58. The
    // function keys start at 75 with 0x70, and 0x87 is 23 codes on, hence 98.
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
        // Code 0 is also what position 0 gives. The name tells them apart: empty outside the
        // table, but a real text at position 0.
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
    // Each row is a key code and shift state, then the expected text. A modifier key pressed alone
    // shows just its own name, and a code without a position borrows the name of position 0 while
    // keeping its modifiers.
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
        // Widened to int because an 8-bit value would be printed as a character in the trace.
        SCOPED_TRACE(int{shift});
        EXPECT_EQ(HotkeyModifiers(shift), expected[shift]);
    }
}

// ---- the 7-byte record

TEST(KeyRecord, FieldsAreLittleEndianSevenBytesEachAndOnlyWholeRecordsDecode) {
    const Records records = {{1, 0x43, 4}, {-2, 0xABCD, 0xFF}, {0x01020304, 0, 0}};
    // The s suffix applies to the whole joined literal and keeps its zero bytes; without it the
    // string would end after the first 01. The layout is four bytes of command, two of code and
    // one of shift, so -2 is stored as FE FF FF FF and 0xABCD as CD AB.
    const std::string bytes = "\x01\x00\x00\x00\x43\x00\x04"
                              "\xFE\xFF\xFF\xFF\xCD\xAB\xFF"
                              "\x04\x03\x02\x01\x00\x00\x00"s;
    EXPECT_EQ(EncodeKeyRecords(records), bytes);
    EXPECT_EQ(DecodeKeyRecords(bytes), records);
    // Cuts of 0 to 6 bytes cover each possible incomplete record, once after two whole records (14
    // bytes) and once with nothing before it.
    for (std::size_t cut = 0; cut < KeyRecordSize; ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(DecodeKeyRecords(std::string_view(bytes).substr(0, 14 + cut)),
                  Records(records.begin(), records.begin() + 2));
        EXPECT_TRUE(DecodeKeyRecords(std::string_view(bytes).substr(0, cut)).empty());
    }
    EXPECT_EQ(EncodeKeyRecords({}), "");
}

// ---- the binding list and its files

Records Bindings(const TKeyList& list) {
    // Copies the bindings out from head to tail, so a comparison checks order and duplicates as
    // well as values. It follows the links and ignores Count, which is why some tests check Count
    // separately.
    Records out;
    for (TBNode* p = list.Head; p; p = p->Next) {
        auto* node = NodeAt<TKeyNode>(p);
        out.push_back({node->Key, node->KeyCode, node->Shift});
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so stored files don't carry over from one test to
// the next. Within a single test they do, including between passes of a loop.
class KeyListTest : public ::testing::Test {
  protected:
    void Fill(TKeyList& list, const Records& records) {
        // SetKey has to accept each record, even one equal to a binding already in the list.
        for (const auto& r : records)
            EXPECT_TRUE(list.SetKey(r.Command, r.Code, r.Shift));
    }

    test::FakeDataFiles Files;
};

TEST_F(KeyListTest, OneBindingSavesAsItsSevenBytes) {
    TKeyList list;
    list.SetKey(1, 0x43, ssCtrl);
    EXPECT_TRUE(list.Save(Files, UserKeyFileName).Ok());
    // The file name and bytes are spelled out instead of taken from the constant and the encoder,
    // so a change to either that would orphan existing user files fails here.
    EXPECT_EQ(Files.Files["UsrKey.200"], "\x01\x00\x00\x00\x43\x00\x04"s);
}

TEST_F(KeyListTest, SaveThenLoadGivesTheSameBindingsInOrderWithDuplicatesAndOddValues) {
    // Duplicates, commands without an action, and key codes the table does not hold: all
    // are kept as they are and written back unchanged.
    const Records records = {{4, 0x0D, 0},    {4, 0x0D, 0},       {0, 0, 0},
                             {1007, 0x41, 7}, {-1, 0xFFFF, 0xF8}, {11, 0x0190, ssCtrl},
                             {36, 0x90, 0}};
    TKeyList list;
    Fill(list, records);
    EXPECT_TRUE(list.Save(Files, UserKeyFileName).Ok());
    const std::string saved = Files.Files[UserKeyFileName];
    EXPECT_EQ(saved.size(), records.size() * KeyRecordSize);

    TKeyList again;
    again.Load(Files, UserKeyFileName);
    EXPECT_EQ(Bindings(again), records);
    EXPECT_EQ(again.Count, static_cast<std::int32_t>(records.size()));
    // Saving the loaded list under a second name and comparing raw bytes shows that nothing was
    // normalised on the way, such as the high shift bits in 0xF8 or the upper byte of 0x0190.
    EXPECT_TRUE(again.Save(Files, "again").Ok());
    EXPECT_EQ(Files.Files["again"], saved);
}

TEST_F(KeyListTest, LoadAppendsAfterTheBindingsPresent) {
    Files.Files["f"] = EncodeKeyRecords(Records{{2, 0x43, 5}});
    TKeyList list;
    list.SetKey(1, 0x43, 4);
    // Load doesn't clear the list first. A caller that wants just the file's bindings has to start
    // from an empty list.
    list.Load(Files, "f");
    EXPECT_EQ(Bindings(list), (Records{{1, 0x43, 4}, {2, 0x43, 5}}));
}

TEST_F(KeyListTest, ACutFileLoadsItsWholeRecordsAndTheNextSaveWritesOnlyThose) {
    const Records whole = {{4, 0x0D, 0}, {9, 0x1B, 0}};
    // The shortest and longest possible leftovers, one and six bytes. The longer one holds a full
    // command and code and lacks only the shift byte, yet still must not become a binding. The
    // files are 15 and 20 bytes long and both come back from the save as 14.
    for (const std::string& tail : {"\x05"s, "\x05\x00\x00\x00\x0D\x00"s}) {
        SCOPED_TRACE(tail.size());
        Files.Files[UserKeyFileName] = EncodeKeyRecords(whole) + tail;
        TKeyList list;
        list.Load(Files, UserKeyFileName);
        EXPECT_EQ(Bindings(list), whole);
        EXPECT_TRUE(list.Save(Files, UserKeyFileName).Ok());
        EXPECT_EQ(Files.Files[UserKeyFileName], EncodeKeyRecords(whole));
    }
}

TEST_F(KeyListTest, AMissingOrUnreadableFileAddsNothing) {
    TKeyList list;
    list.SetKey(1, 0x43, 4);
    list.Load(Files, "absent");
    // The locked file holds a valid record, so command 9 would appear in the list if its content
    // got through.
    Files.PutUnreadable("locked", EncodeKeyRecords(Records{{9, 0x1B, 0}}));
    list.Load(Files, "locked");
    EXPECT_EQ(Bindings(list), (Records{{1, 0x43, 4}}));
    EXPECT_TRUE(Files.Written.empty());
}

TEST_F(KeyListTest, SavingOverAnUnreadableFileKeepsTheOldFileAside) {
    const std::string old = EncodeKeyRecords(Records{{9, 0x1B, 0}});
    Files.PutUnreadable(UserKeyFileName, old);
    TKeyList list;
    list.Load(Files, UserKeyFileName);
    list.SetKey(1, 0x43, 4);
    EXPECT_TRUE(list.Save(Files, UserKeyFileName).Ok());
    // The failed load left the list without command 9, so the save alone would have lost that
    // binding. The old bytes survive under the added suffix.
    EXPECT_EQ(Files.Files["UsrKey.200.unreadable"], old);
    EXPECT_EQ(Files.Files[UserKeyFileName], EncodeKeyRecords(Records{{1, 0x43, 4}}));
}

// Whether the user file exists is kept apart from its content, because an empty file and an absent
// one must lead to different results.
struct ChoiceCase {
    const char* what;
    bool user;
    std::string userFile;
    bool defaults;
    Records expected;
};

TEST_F(KeyListTest, StartUpReadsTheUserFileWheneverItExistsElseTheDefaults) {
    const Records mine = {{1, 0x43, 4}};
    const Records defaults = {{4, 0x0D, 0}, {9, 0x1B, 0}};
    const std::vector<ChoiceCase> cases = {
        {"user file", true, EncodeKeyRecords(mine), true, mine},
        {"empty user file", true, "", true, {}},
        {"user file shorter than a record", true, "\x01\x00"s, true, {}},
        {"no user file", false, "", true, defaults},
        {"neither file", false, "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one fixture, so the files are reset each time. Otherwise the two-byte
        // user file of the third row would still exist in the fourth, and the defaults expected
        // there would not be read.
        Files = test::FakeDataFiles{};
        if (c.user) Files.Files[UserKeyFileName] = c.userFile;
        if (c.defaults) Files.Files[DefaultKeyFileName] = EncodeKeyRecords(defaults);
        TKeyList list;
        LoadKeyBindings(Files, list);
        EXPECT_EQ(Bindings(list), c.expected);
    }
}

TEST_F(KeyListTest, AnEmptyListSavesAnEmptyFileThatWinsOverTheDefaultsNextTime) {
    Files.Files[DefaultKeyFileName] = EncodeKeyRecords(Records{{4, 0x0D, 0}});
    {
        TKeyList list;
        LoadKeyBindings(Files, list);
        // Stops the test if the defaults didn't load, since the next line needs a head node to
        // remove.
        ASSERT_EQ(list.Count, 1);
        list.Remove(list.Head);
        EXPECT_TRUE(list.Save(Files, UserKeyFileName).Ok());
    }
    // Existence is checked before the content because indexing a missing name would create an
    // empty entry, and the comparison below would then pass without any file having been saved.
    ASSERT_EQ(Files.Files.count(UserKeyFileName), 1u);
    EXPECT_EQ(Files.Files[UserKeyFileName], "");
    TKeyList next;
    LoadKeyBindings(Files, next);
    EXPECT_EQ(next.Count, 0);
    EXPECT_EQ(Files.Files[DefaultKeyFileName], EncodeKeyRecords(Records{{4, 0x0D, 0}}))
        << "default files are only read";
}

TEST_F(KeyListTest, FindKeyMatchesCodeAndWholeShiftStateNearestTheHead) {
    TKeyList list;
    Fill(list, {{1, 0x41, ssShift},
                {2, 0x41, ssCtrl},
                {3, 0x41, ssCtrl | ssShift},
                {4, 0x41, ssCtrl},
                {5, 0x42, 0}});
    // Turns a lookup into a plain command number, with -1 for no match, which is unambiguous
    // because the list holds commands 1 to 5.
    auto command = [&](std::uint16_t code, std::uint8_t shift) {
        TKeyNode* node = list.FindKey(code, shift);
        return node ? node->Key : -1;
    };
    EXPECT_EQ(command(0x41, 0), -1) << "A alone is not Shift+A";
    EXPECT_EQ(command(0x41, ssShift), 1);
    EXPECT_EQ(command(0x41, ssCtrl), 2) << "the binding nearer the head";
    EXPECT_EQ(command(0x41, ssCtrl | ssShift), 3);
    EXPECT_EQ(command(0x41, ssCtrl | ssAlt), -1);
    EXPECT_EQ(command(0x141, ssCtrl), -1) << "all 16 bits of the code count";
    EXPECT_EQ(command(0x42, 0), 5);

    // The property dialog finds a command's binding by number and removes it; the next
    // binding of that key then answers.
    TSmartNode* two = list.Find(2);
    // A failed ASSERT leaves the test here, before the null pointer could be dereferenced.
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(static_cast<TKeyNode*>(two)->Shift, ssCtrl);
    EXPECT_TRUE(list.Remove(two));
    // Command 4 has the same code and shift state as the removed command 2 and was hidden behind
    // it until now.
    EXPECT_EQ(command(0x41, ssCtrl), 4);
    EXPECT_EQ(list.Find(2), nullptr);
    EXPECT_EQ(list.Count, 4);
}

// ---- the default bindings

TEST(DefaultKeys, TheBuiltInTableBindsTheseKeysEachOnceToTheseCommands) {
    struct Binding {
        const char* key;
        std::uint16_t code;
        std::uint8_t shift;
        std::int32_t command;
    };
    const std::vector<Binding> expected = {
        {"Enter", 0x0D, 0, 4},       {"Shift+Enter", 0x0D, ssShift, 5},
        {"Ctrl+C", 0x43, ssCtrl, 1}, {"Ctrl+Shift+C", 0x43, ssCtrl | ssShift, 2},
        {"Delete", 0x2E, 0, 6},      {"Esc", 0x1B, 0, 9},
        {"Tab", 0x09, 0, 16},        {"Insert", 0x2D, 0, 17},
        {"F2", 0x71, 0, 13},         {"Ctrl+S", 0x53, ssCtrl, 10},
        {"Ctrl+P", 0x50, ssCtrl, 8},   {"Ctrl+F", 0x46, ssCtrl, 37},
    };
    // Through the bytes the generator writes, into a list as start-up loads it.
    test::FakeDataFiles files;
    // No user file is stored, so LoadKeyBindings falls back to this one.
    files.Files[DefaultKeyFileName] = EncodeKeyRecords(DefaultKeyBindings());
    TKeyList list;
    LoadKeyBindings(files, list);

    // The count closes the check: the twelve rows are distinct key combinations and each is found
    // below, so an equal count leaves no room for an extra or doubled binding.
    EXPECT_EQ(list.Count, static_cast<std::int32_t>(expected.size()));
    for (const auto& b : expected) {
        SCOPED_TRACE(b.key);
        EXPECT_EQ(KeyText(b.code, b.shift), b.key) << "a key the property dialog can show";
        TKeyNode* node = list.FindKey(b.code, b.shift);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Key, b.command);
    }
}

} // namespace
} // namespace mob
