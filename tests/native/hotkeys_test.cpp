/*
 * Checks system-wide hotkeys from the bytes of the data file to the effect of a key press, with
 * the window host, the system's hotkey table and the files replaced by fakes. The first half feeds
 * encoded records to a TSmartHotkeyList and compares the nodes, the registration calls and the
 * bytes a save leaves. The second half starts the whole program, dispatches hotkey messages to the
 * hidden window and looks at the list boxes, the clipboard and the foreground calls. The fakes are
 * fixture members, so their recordings build up through a test until it resets them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/hotkeyactions.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "keys/defaulthotkeys.h"
#include "keys/defaultkeys.h"
#include "keys/hotkeys.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "keys/keyrecord.h"
#include "support/fakefiles.h"
#include "support/fakehotkeys.h"
#include "support/fakes.h"
#include "support/program.h"

namespace mob {
namespace {

using namespace std::string_literals;
using Records = std::vector<TKeyRecord>;
using test::FakeHotkeys;
using Registration = FakeHotkeys::Registration;

// The stored form of the shift state, 6, as the record bytes in the first test show. The system
// numbers its modifier bits differently: the same combination is 3 in a Registration, while
// Ctrl+Alt+Shift is 7 in both forms.
constexpr std::uint8_t CtrlAlt = ssCtrl | ssAlt;

// Copies the nodes in list order into plain records, so that one comparison covers order,
// duplicates and values. Registered is left out because the file does not hold it.
Records Nodes(const THotkeyList& list) {
    Records out;
    for (TBNode* p = list.Head; p; p = p->Next) {
        auto* node = NodeAt<TBHotkey>(p);
        out.push_back({node->Key, node->KeyCode, node->Shift});
    }
    return out;
}

// Runs parallel to Nodes: the flag at index i belongs to the record at index i.
std::vector<bool> RegisteredFlags(const THotkeyList& list) {
    std::vector<bool> out;
    for (TBNode* p = list.Head; p; p = p->Next)
        out.push_back(NodeAt<TBHotkey>(p)->Registered);
    return out;
}

// Rows count from 0 at the head. The walk stops at null for a row past the end, and the callers
// here ask only for rows that exist.
TBHotkey* NodeAtRow(const THotkeyList& list, int row) {
    TBNode* p = list.Head;
    while (p && row-- > 0)
        p = p->Next;
    return NodeAt<TBHotkey>(p);
}

// A hotkey list of its own, with the hidden window, the system's hotkey table and the data
// files in memory.
class HotkeyListTest : public ::testing::Test {
  protected:
    // The list as start-up loads it from a user file of these bytes.
    void LoadBytes(TSmartHotkeyList& list, const std::string& bytes) {
        // Put straight into the map, so Files.Written names only the files that the code under
        // test writes.
        Files.Files[UserHotkeyFileName] = bytes;
        LoadHotkeys(Files, list);
    }
    std::string SavedBytes(TSmartHotkeyList& list) {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(list.Save(Files, UserHotkeyFileName).Ok());
        // The map lookup gives an empty string for an absent file, so a save that wrote nothing
        // compares as no bytes.
        return Files.Files[UserHotkeyFileName];
    }
    // Read through the first member, since the members share one window. Null when there is no
    // member left or when the window could not be created.
    Hwnd Hidden() const { return Host.Members ? Host.Members->Handle : nullptr; }

    // The lists in the tests are locals that refer to Host and System, so they are destroyed
    // before these members are.
    test::FakeHiddenHost Host;
    FakeHotkeys System;
    test::FakeDataFiles Files;
};

// ---- the file

TEST_F(HotkeyListTest, TwoRecordsAreFourteenBytesAndRegisterOnTheHiddenWindow) {
    // A record is seven bytes: the command in four, low byte first (E9 03 is 0x03E9, 1001), the
    // key code in two and the shift state in one. The s suffix is needed because of the zero
    // bytes; a plain literal would end at the first of them.
    const std::string bytes = "\xE9\x03\x00\x00\x5A\x00\x06"   // 1001, Z, Ctrl+Alt
                              "\xEA\x03\x00\x00\x5A\x00\x07"s; // 1002, Z, Ctrl+Alt+Shift
    TSmartHotkeyList list(Host, &System);
    LoadBytes(list, bytes);
    EXPECT_EQ(Nodes(list), (Records{{1001, 'Z', CtrlAlt}, {1002, 'Z', CtrlAlt | ssShift}}));
    // Stops here on a null handle; otherwise null on both sides would satisfy the comparison that
    // follows.
    ASSERT_NE(Hidden(), nullptr);
    EXPECT_EQ(list.HotkeyWnd()->Handle, Hidden());
    // MOD_ALT 1 | MOD_CONTROL 2, and with MOD_SHIFT 4.
    EXPECT_EQ(System.Registered(),
              (std::vector<Registration>{{Hidden(), 1001, 3, 'Z'}, {Hidden(), 1002, 7, 'Z'}}));
    EXPECT_EQ(RegisteredFlags(list), (std::vector<bool>{true, true}));
    EXPECT_TRUE(list.UnregisteredHotkeys().empty());

    EXPECT_EQ(SavedBytes(list), bytes);
    EXPECT_TRUE(Files.Written.empty()) << "a file that holds these bytes keeps them and its time";
}

TEST_F(HotkeyListTest, ACutFileLoadsItsWholeRecordsAndTheNextSaveWritesOnlyThose) {
    const Records whole = {{1001, 'Z', CtrlAlt}, {1004, vk::Down, ssCtrl}};
    const std::string next = EncodeKeyRecords(Records{{1002, 'X', CtrlAlt}});
    // Cuts of 1 to 6 bytes put the end of the file at each place inside the third record. With a
    // cut of 4 the file has 18 bytes and holds that record's whole command number but none of its
    // key.
    for (std::size_t cut = 1; cut < KeyRecordSize; ++cut) {
        SCOPED_TRACE(cut);
        // The table outlives each pass and keeps a log of calls, so without a fresh one the count
        // below would grow by two every time.
        System = FakeHotkeys{};
        TSmartHotkeyList list(Host, &System);
        LoadBytes(list, EncodeKeyRecords(whole) + next.substr(0, cut));
        EXPECT_EQ(Nodes(list), whole);
        EXPECT_EQ(System.Registered().size(), 2u) << "nothing is made of the cut piece";
        EXPECT_EQ(SavedBytes(list), EncodeKeyRecords(whole));
    }
}

// With user false, userFile is not used, which keeps an absent file apart from an empty one. The
// size of expected also serves as the number of registrations, so its records must be ones the
// system is offered.
struct ChoiceCase {
    const char* what;
    bool user;
    std::string userFile;
    bool defaults;
    Records expected;
};

TEST_F(HotkeyListTest, StartUpReadsTheUserFileWheneverItExistsElseTheDefaults) {
    const Records mine = {{1001, 'Q', CtrlAlt}};
    const Records defaults = {{1001, 'Z', CtrlAlt}, {1002, 'Z', CtrlAlt | ssShift}};
    // Existence decides, not content: an empty or two-byte user file gives an empty list even
    // though a defaults file is there. That lets a user who removed every hotkey start without
    // any.
    const std::vector<ChoiceCase> cases = {
        {"user file", true, EncodeKeyRecords(mine), true, mine},
        {"empty user file", true, "", true, {}},
        {"user file shorter than a record", true, "\xE9\x03"s, true, {}},
        {"no user file", false, "", true, defaults},
        {"neither file", false, "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Files = test::FakeDataFiles{};
        System = FakeHotkeys{};
        if (c.user) Files.Files[UserHotkeyFileName] = c.userFile;
        if (c.defaults) Files.Files[DefaultHotkeyFileName] = EncodeKeyRecords(defaults);
        TSmartHotkeyList list(Host, &System);
        LoadHotkeys(Files, list);
        EXPECT_EQ(Nodes(list), c.expected);
        EXPECT_EQ(System.Registered().size(), c.expected.size());

        // Saving always leaves the user file holding the list; the defaults are only read.
        // A user file that holds exactly that already is not written again.
        EXPECT_TRUE(list.Save(Files, UserHotkeyFileName).Ok());
        EXPECT_EQ(Files.Files[UserHotkeyFileName], EncodeKeyRecords(c.expected));
        // True for the first two cases: no records encode to no bytes, so the empty user file
        // already matches. The two-byte file differs from its empty list and is written again, as
        // are the cases without a user file.
        const bool same = c.user && c.userFile == EncodeKeyRecords(c.expected);
        EXPECT_EQ(Files.Written, same ? std::vector<std::string>{}
                                      : std::vector<std::string>{UserHotkeyFileName});
    }
}

// ---- registration rules

TEST_F(HotkeyListTest, ARefusedCombinationStaysIsSavedAndIsNamed) {
    // Given in the system's modifier bits, so Ctrl+Alt is 3 here and not the stored 6.
    System.Taken = {{3, 'Z'}}; // another program holds Ctrl+Alt+Z
    // Two records of one combination: the second is refused by the first.
    const Records records = {
        {1001, 'Z', CtrlAlt}, {1003, vk::PageUp, CtrlAlt}, {1004, vk::PageUp, CtrlAlt}};
    TSmartHotkeyList list(Host, &System);
    LoadBytes(list, EncodeKeyRecords(records));

    EXPECT_EQ(Nodes(list), records);
    EXPECT_EQ(RegisteredFlags(list), (std::vector<bool>{false, true, false}));
    // Registered() logs every attempt, refused ones included; what was granted is in
    // System.Active.
    EXPECT_EQ(System.Registered().size(), 3u) << "a refusal does not stop the loading";
    ASSERT_EQ(list.UnregisteredHotkeys().size(), 2u);
    EXPECT_EQ(list.UnregisteredHotkeys()[0]->Key, 1001);
    EXPECT_EQ(list.UnregisteredHotkeys()[1]->Key, 1004);
    // The text is a heading and then one line per refused node, in list order, with no line break
    // after the last.
    EXPECT_EQ(UnregisteredHotkeysMessage(list), "次のホットキーは登録できませんでした\n"
                                                "Ctrl+Alt+Z（ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化）\n"
                                                "Ctrl+Alt+Page Up（現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個進める）");
    EXPECT_EQ(SavedBytes(list), EncodeKeyRecords(records));

    // The property dialog's assignment is refused the same way and kept.
    EXPECT_FALSE(list.SetHotKey(1002, 'Z', CtrlAlt));
    EXPECT_TRUE(list.SetHotKey(1005, 'U', CtrlAlt));
    EXPECT_EQ(Nodes(list).back(), (TKeyRecord{1005, 'U', CtrlAlt}));
    // Three loaded, the refused 1002 and the granted 1005. A refusal makes SetHotKey return false
    // but still adds the node, so the save below holds 35 bytes.
    EXPECT_EQ(list.Count, 5);
    EXPECT_EQ(SavedBytes(list).size(), 5 * KeyRecordSize);
}

// A list without nodes and a list whose keys were all granted must both give the empty text, with
// no heading left over.
TEST_F(HotkeyListTest, EveryKeyInPlaceNamesNothing) {
    TSmartHotkeyList list(Host, &System);
    EXPECT_EQ(UnregisteredHotkeysMessage(list), "");
    LoadBytes(list, EncodeKeyRecords(Records{{1002, 'Z', 7}}));
    EXPECT_EQ(UnregisteredHotkeysMessage(list), "");
}

TEST_F(HotkeyListTest, OnlyTheSixCommandsWithARealKeyCodeAreEverOffered) {
    // Damaged or foreign records: kept, saved back byte for byte, never registered, and not
    // named to the user either (there is no key to name).
    const Records never = {{1000, 'A', CtrlAlt},   {1007, 'A', CtrlAlt},   {0, 'A', CtrlAlt},
                           {-1001, 'A', CtrlAlt},  {1001, 0, CtrlAlt},     {1002, 255, CtrlAlt},
                           {1003, 0x100, CtrlAlt}, {1004, 0xFFFF, CtrlAlt}};
    // At the edges of what is offered; the shift byte's other bits never reach the system.
    const Records offered = {{1005, 1, CtrlAlt}, {1006, 254, 0xFE}, {1001, 'Q', 0xFD}};
    // The order matters: the 1001 without a key comes before the 1001 with Q and so holds it back.
    Records all = never;
    all.insert(all.end(), offered.begin(), offered.end());
    const std::string bytes = EncodeKeyRecords(all);

    TSmartHotkeyList list(Host, &System);
    LoadBytes(list, bytes);
    EXPECT_EQ(Nodes(list), all);
    EXPECT_EQ(System.Registered(),
              (std::vector<Registration>{{Hidden(), 1005, 3, 1}, {Hidden(), 1006, 3, 254}}))
        << "the second 1001 is not the first of its command";
    EXPECT_TRUE(list.UnregisteredHotkeys().empty());
    EXPECT_EQ(SavedBytes(list), bytes);

    // Eight deletions at the head remove exactly the records of never. The fifth takes away the
    // keyless 1001, and that is when the one with Q gets registered.
    for (int row = 0; row < 8; ++row)
        list.DeleteHotKey(list.HeadNode());
    EXPECT_TRUE(System.Unregistered().empty()) << "nothing of these was registered";
    // Once the keyless 1001 has gone, the other one counts: 0xFD registers as Ctrl+Shift.
    EXPECT_EQ(System.Registered().back(),
              (Registration{Hidden(), 1001, ModControl | ModShift, 'Q'}));
}

TEST_F(HotkeyListTest, OfTwoNodesOfOneCommandTheFirstCounts) {
    const Records records = {{1001, 'Z', CtrlAlt}, {1001, 'X', CtrlAlt}, {1002, 'Z', 7}};
    TSmartHotkeyList list(Host, &System);
    LoadBytes(list, EncodeKeyRecords(records));
    EXPECT_EQ(System.Registered(),
              (std::vector<Registration>{{Hidden(), 1001, 3, 'Z'}, {Hidden(), 1002, 7, 'Z'}}));
    EXPECT_EQ(SavedBytes(list), EncodeKeyRecords(records)) << "the second is kept as it was";

    // The property dialog replaces the command's key: it deletes the node it finds, then
    // sets the new key. Each step leaves registered what the next start would register.
    list.DeleteHotKey(static_cast<TBHotkey*>(list.Find(1001)));
    EXPECT_EQ(System.Unregistered(), std::vector<std::int32_t>{1001});
    EXPECT_EQ(System.Registered().back(), (Registration{Hidden(), 1001, 3, 'X'}));
    EXPECT_TRUE(list.SetHotKey(1001, 'Q', CtrlAlt));
    EXPECT_EQ(Nodes(list), (Records{{1001, 'Q', CtrlAlt}, {1001, 'X', CtrlAlt}, {1002, 'Z', 7}}))
        << "the new key goes before the older node of its command";
    EXPECT_EQ(static_cast<TBHotkey*>(list.Find(1001))->KeyCode, 'Q');
    // Active stands in the order of granting, not of the rows. 1002 has been held since the load,
    // while 1001 went from Z to X to Q and so comes last.
    EXPECT_EQ(System.Active,
              (std::vector<Registration>{{Hidden(), 1002, 7, 'Z'}, {Hidden(), 1001, 3, 'Q'}}))
        << "one registration per command";
    EXPECT_FALSE(System.Holds(3, 'X')) << "X reaches other programs again";
}

TEST_F(HotkeyListTest, WithoutTheHiddenWindowNoKeyIsRegisteredAndEveryOneIsNamed) {
    // Must be set before the list is made, because the list's constructor creates the hidden
    // window.
    Host.FailCreate = true;
    TSmartHotkeyList list(Host, &System);
    ASSERT_EQ(list.HotkeyWnd()->Handle, nullptr);
    LoadBytes(list,
              EncodeKeyRecords(Records{
                  {1001, 'Z', CtrlAlt}, {1007, 'Z', CtrlAlt}, {1006, 'U', CtrlAlt | ssShift}}));
    // No call at all, rather than a failed one: on Windows a registration with a null window can
    // succeed and is then tied to the calling thread.
    EXPECT_TRUE(System.Calls.empty());
    EXPECT_FALSE(list.SetHotKey(1002, 'Z', 7));
    // 1007 is not one of the six commands and is left out. 1002 comes last because SetHotKey added
    // it after the loaded nodes.
    EXPECT_EQ(UnregisteredHotkeysMessage(list), "次のホットキーは登録できませんでした\n"
                                                "Ctrl+Alt+Z（ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化）\n"
                                                "Ctrl+Alt+Shift+U（ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に）\n"
                                                "Ctrl+Alt+Shift+Z（ｳｨﾝﾄﾞｳを非表示）");
    list.DeleteHotKey(NodeAtRow(list, 0));
    EXPECT_TRUE(System.Calls.empty());
    // Three loaded, one added by SetHotKey although it returned false, one deleted.
    EXPECT_EQ(list.Count, 3);
}

TEST_F(HotkeyListTest, DeleteGivesBackOnlyRegistrationsOfOurs) {
    System.Taken = {{3, 'X'}};
    TSmartHotkeyList list(Host, &System);
    EXPECT_TRUE(list.SetHotKey(1001, 'Z', CtrlAlt));
    EXPECT_FALSE(list.SetHotKey(1002, 'X', CtrlAlt));
    EXPECT_FALSE(list.SetHotKey(1009, 'Y', CtrlAlt));
    // Refused, then never offered, then registered: only the last is given back.
    list.DeleteHotKey(NodeAtRow(list, 1));
    // The same row again: with 1002 gone, 1009 has moved up from row 2 to row 1.
    list.DeleteHotKey(NodeAtRow(list, 1));
    EXPECT_TRUE(System.Unregistered().empty());
    list.DeleteHotKey(NodeAtRow(list, 0));
    EXPECT_EQ(System.Unregistered(), std::vector<std::int32_t>{1001});
    EXPECT_EQ(list.Count, 0);
    EXPECT_TRUE(System.Active.empty()) << "the combination reaches other programs again";
}

// ---- the hidden window's member

struct RecordingList : TSmartHotkeyList {
    using TSmartHotkeyList::TSmartHotkeyList;
    // Replaces the action of a press with a record of the identifier, so the test sees what the
    // window's member hands on without running a command.
    void OnHotkey(std::int32_t id) override { Pressed.push_back(id); }
    std::vector<std::int32_t> Pressed;
};

// A second member of the shared window. It logs what reaches it and leaves each message unhandled,
// so it does not end the dispatch itself.
struct OtherMember : TBWindow {
    using TBWindow::TBWindow;
    LResult WndProc(Hwnd, UInt message, WParam, LParam, bool& handled) override {
        Seen.push_back(message);
        handled = false;
        return 0;
    }
    std::vector<UInt> Seen;
};

TEST_F(HotkeyListTest, AHotkeyMessageReachesTheListAndGoesOnToTheOtherMembers) {
    RecordingList list(Host, &System);
    OtherMember later(Host);
    LResult r = 0;
    // The identifier travels in wParam. The lParam carries the key in its high word (0x5A, Z) and
    // the modifiers in its low word, and the list is told only the identifier.
    EXPECT_FALSE(DispatchSharedMessage(Host, Hidden(), msg::Hotkey, 1003, 0x5A0006, r))
        << "not handled: the default procedure answers too";
    EXPECT_FALSE(DispatchSharedMessage(Host, Hidden(), msg::DrawClipboard, 0, 0, r));
    EXPECT_EQ(list.Pressed, std::vector<std::int32_t>{1003});
    EXPECT_EQ(later.Seen, (std::vector<UInt>{msg::Hotkey, msg::DrawClipboard}));

    // Once the window is destroyed nothing is given back to it.
    ASSERT_TRUE(list.SetHotKey(1001, 'Z', CtrlAlt));
    EXPECT_FALSE(DispatchSharedMessage(Host, Hidden(), msg::Destroy, 0, 0, r));
    EXPECT_EQ(list.HotkeyWnd()->Handle, nullptr);
    list.DeleteHotKey(list.HeadNode());
    EXPECT_TRUE(System.Unregistered().empty());
}

TEST_F(HotkeyListTest, TheListsMemberClosesTheWindowLastWhenTheListGoes) {
    {
        // The inner block ends the list's life while Host remains to be looked at. The list's
        // member is the only one on the window here, so its going closes the window.
        TSmartHotkeyList list(Host, &System);
        EXPECT_EQ(Host.Created, 1);
    }
    EXPECT_EQ(Host.Closed.size(), 1u);
    EXPECT_EQ(Host.Members, nullptr);
    LResult r = 0;
    EXPECT_FALSE(DispatchSharedMessage(Host, nullptr, msg::Hotkey, 1001, 0, r)); // no list: no crash
}

// ---- the default hotkeys

TEST_F(HotkeyListTest, TheDefaultsAreSixCommandsEachOnceWithCtrlAltAndNoListWindowKey) {
    struct Expected {
        std::int32_t command;
        const char* key;
    };
    const std::vector<Expected> expected = {
        {1001, "Ctrl+Alt+Z"},         {1002, "Ctrl+Alt+Shift+Z"}, {1003, "Ctrl+Alt+Page Up"},
        {1004, "Ctrl+Alt+Page Down"}, {1005, "Ctrl+Alt+U"},       {1006, "Ctrl+Alt+Shift+U"},
    };
    // Through the bytes the generator writes, as start-up loads them.
    Files.Files[DefaultHotkeyFileName] = EncodeKeyRecords(DefaultHotkeys());
    Files.Files[DefaultKeyFileName] = EncodeKeyRecords(DefaultKeyBindings());
    TSmartHotkeyList list(Host, &System);
    LoadHotkeys(Files, list);
    TKeyList bindings;
    LoadKeyBindings(Files, bindings);
    // Fatal, because the loop below asks for a node at each of the six rows.
    ASSERT_EQ(list.Count, static_cast<std::int32_t>(expected.size()));
    int row = 0;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        const TBHotkey* node = NodeAtRow(list, row++);
        EXPECT_EQ(node->Key, e.command);
        EXPECT_EQ(KeyText(node->KeyCode, node->Shift), e.key);
        // The system's table refuses a combination that is already held, so six granted keys are
        // six different combinations.
        EXPECT_TRUE(node->Registered) << "the six do not hold each other off";
        EXPECT_EQ(node->Shift & CtrlAlt, CtrlAlt);
        EXPECT_EQ(bindings.FindKey(node->KeyCode, node->Shift), nullptr)
            << "a hotkey would take the key from the list window";
    }
}

// ---- the program's hotkey actions

class HotkeyActionTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        // Has to come before StartProgram, which creates the hotkey list that registers with it.
        Prog.Platform.HotkeyRegistrar = &System;
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        LastList = 0;
        // A fatal failure in SetUp also keeps the test body from running, so the tests need not
        // check the pointer again.
        ASSERT_NE(HotkeyList, nullptr) << "start-up creates the program's hotkey list";
        // A new copy goes to the top of the history, so the copies are made in reverse of the
        // wanted rows.
        for (const char* t : {"c", "b", "a"})
            OtherProgramCopies(t); // history: a, b, c
        for (const char* t : {"x", "y", "z"}) {
            // The node and the box row are added together, since a row number stands for the same
            // entry in both.
            ReserveList->Add(std::make_unique<TClipNode>(t));
            ReserveBox.Add(t);
        }
        // Start-up and the filling above are not to count; from here on Writes tells only what a
        // test causes.
        Board.Writes = 0;
    }

    // The system delivers a pressed hotkey to the hidden window.
    void Press(std::int32_t id) {
        LResult r = 0;
        // Goes through the dispatch of the shared window instead of calling the handler, so the
        // message path is tested too. A negative identifier becomes a large unsigned value in the
        // cast.
        DispatchSharedMessage(Host, Host.Members->Handle, msg::Hotkey, static_cast<WParam>(id), 0, r);
    }

    std::vector<int> SelectedRows(const TMemListBox& box) {
        std::vector<int> rows;
        for (int i = 0; i < box.Count(); ++i)
            if (box.Selected(i)) rows.push_back(i);
        return rows;
    }
    // Reads the list and not the box, so a change made to only one of them does not go unnoticed
    // when both are checked.
    std::vector<AnsiText> Entries(const TClipList& list) {
        std::vector<AnsiText> out;
        for (TBNode* p = list.Head; p; p = p->Next)
            out.push_back(NodeAt<TClipNode>(p)->Entry.Ansi);
        return out;
    }

    // The default comparison covers every field. The write count is among them because writing the
    // same text again would leave the clipboard looking unchanged.
    struct Snapshot {
        std::vector<AnsiText> history, saved;
        std::vector<int> clipSelected, reserveSelected;
        bool formVisible;
        AnsiText clipboard;
        int writes;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        return {Entries(*ClipList),    Entries(*ReserveList),
                SelectedRows(ClipBox), SelectedRows(ReserveBox),
                FormWnd.Visible(),     Board.Text,
                Board.Writes};
    }

    FakeHotkeys System;
    Hwnd Editor = test::FakeHwnd(40);
};

TEST_F(HotkeyActionTest, ShowBringsTheListWindowToTheFrontAndHideHidesIt) {
    ASSERT_FALSE(FormWnd.Visible());
    Press(1001);
    EXPECT_TRUE(FormWnd.Visible());
    EXPECT_EQ(Windows.ForegroundCalls, std::vector<Hwnd>{FormWnd.Handle()});
    Press(1002);
    EXPECT_FALSE(FormWnd.Visible());
    // Still the one call made by 1001; hiding the window asks for no foreground change.
    EXPECT_EQ(Windows.ForegroundCalls.size(), 1u);
}

TEST_F(HotkeyActionTest, OtherIdentifiersDoNothing) {
    // Gives a wrongly accepted identifier a selected row to act on, so that its effect would show.
    ClipBox.SetSelected(1, true);
    const Snapshot before = Take();
    for (std::int32_t id : {0, 1, 35, 1000, 1007, -2}) {
        // The snapshot is taken once before the loop, so a change made by one identifier also
        // fails the later ones.
        Press(id);
        EXPECT_EQ(Take(), before) << id;
    }
    EXPECT_TRUE(Windows.ForegroundCalls.empty());
}

struct StepCase {
    std::int32_t id;
    int caretBefore;
    int row;
    AnsiText copied;
};

TEST_F(HotkeyActionTest, SteppingMovesTheCaretOneRowSelectsItAloneAndCopiesIt) {
    // With this divider a selection that was not cleared would show in the copied text as several
    // lines.
    Options.DivChr = DivReturn;
    Options.ViewInTitle = true;
    const StepCase cases[] = {
        {1004, 0, 1, "b"}, {1004, 1, 2, "c"}, {1004, 2, 2, "c"}, // clamped at the end
        {1003, 2, 1, "b"}, {1003, 1, 0, "a"}, {1003, 0, 0, "a"}, // clamped at the top
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " from " + std::to_string(c.caretBefore));
        ClipBox.SetItemIndex(c.caretBefore);
        ClipBox.SetSelected(0, true); // a selection of several rows before
        ClipBox.SetSelected(2, true);
        // Without this reset a clamped step would prove nothing: "c" would still be on the
        // clipboard from the case before.
        Board.Text = "other";
        Press(c.id);
        EXPECT_EQ(ClipBox.ItemIndex(), c.row);
        EXPECT_EQ(SelectedRows(ClipBox), std::vector<int>{c.row});
        EXPECT_EQ(Board.Text, c.copied);
        EXPECT_EQ(FormWnd.Caption, c.copied);
    }
    // One write per press, the two clamped ones included: a step that cannot move still copies its
    // row.
    EXPECT_EQ(Board.Writes, 6);
    EXPECT_EQ(Entries(*ClipList), (std::vector<AnsiText>{"a", "b", "c"}))
        << "our own copies are not recorded";
    EXPECT_FALSE(FormWnd.Visible()) << "stepping works with the window hidden";
    EXPECT_TRUE(SelectedRows(ReserveBox).empty());
}

TEST_F(HotkeyActionTest, WithTheSavedListShownSteppingMovesAndCopiesThere) {
    DoCommand(14);
    ASSERT_TRUE(ReserveBox.Visible());
    // A mark in the hidden history box, which must still be there and alone after the steps.
    ClipBox.SetSelected(0, true);
    ReserveBox.SetItemIndex(0);
    Press(1004);
    EXPECT_EQ(SelectedRows(ReserveBox), std::vector<int>{1});
    EXPECT_EQ(Board.Text, "y");
    // From row 1 the first press goes to row 0 and the second is held there, still copying "x".
    Press(1003);
    Press(1003);
    EXPECT_EQ(SelectedRows(ReserveBox), std::vector<int>{0});
    EXPECT_EQ(Board.Text, "x");
    EXPECT_EQ(SelectedRows(ClipBox), std::vector<int>{0}) << "the history is untouched";
    EXPECT_EQ(ClipBox.ItemIndex(), 0);
    EXPECT_EQ(Entries(*ClipList).size(), 3u);
}

TEST_F(HotkeyActionTest, InTheMemoViewSteppingUsesTheListLastShown) {
    struct MemoCase {
        const char* what;
        int showCommand; // the list shown before the memo
        TMemListBox* moved;
        TMemListBox* still;
        AnsiText copied;
    };
    const MemoCase cases[] = {
        {"history", 15, &ClipBox, &ReserveBox, "b"},
        {"saved list", 14, &ReserveBox, &ClipBox, "y"},
    };
    for (const MemoCase& c : cases) {
        SCOPED_TRACE(c.what);
        DoCommand(c.showCommand);
        // Row -1 means all rows. Both boxes start each case without a selection and with the caret
        // at 0, so only the press can account for the difference between them.
        ClipBox.SetSelected(-1, false);
        ReserveBox.SetSelected(-1, false);
        ClipBox.SetItemIndex(0);
        ReserveBox.SetItemIndex(0);
        c.moved->SetSelected(0, true);
        DoCommand(13);
        ASSERT_TRUE(Memo.Visible());
        Press(1004);
        EXPECT_EQ(SelectedRows(*c.moved), std::vector<int>{1});
        EXPECT_EQ(c.moved->ItemIndex(), 1);
        EXPECT_TRUE(SelectedRows(*c.still).empty());
        EXPECT_EQ(Board.Text, c.copied) << "copied from the list that was moved";
        EXPECT_TRUE(Memo.Visible());
        DoCommand(13);
    }
    EXPECT_EQ(Entries(*ClipList).size(), 3u);
}

TEST_F(HotkeyActionTest, OnAnEmptyListSteppingDoesNothing) {
    DoCommand(7); // empties the history
    ASSERT_EQ(ClipBox.Count(), 0);
    Board.HasText = true;
    // Text is put there so that copying an empty selection would be seen to replace it.
    Board.Text = "picture stays";
    const Snapshot before = Take();
    Press(1003);
    Press(1004);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(ClipBox.ItemIndex(), -1);
}

TEST_F(HotkeyActionTest, CaseHotkeysChangeTheClipboardTextWithoutRecordingIt) {
    Board.HasText = true;
    Board.Text = "Mixed Case";
    Press(1005);
    EXPECT_EQ(Board.Text, "MIXED CASE");
    // Starts from the upper-case result of the press before, so each letter has to change.
    Press(1006);
    EXPECT_EQ(Board.Text, "mixed case");
    EXPECT_EQ(Entries(*ClipList), (std::vector<AnsiText>{"a", "b", "c"}));
    EXPECT_FALSE(FormWnd.Visible());
}

} // namespace
} // namespace mob
