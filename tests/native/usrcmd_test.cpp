// User commands: their file, the strokes they play inside the list window, and the keys they
// type into the window the user returned to.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "clip/cliplist.h"
#include "base/datafile.h"
#include "keys/keycodes.h"
#include "keys/keyinput.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "support/fakefiles.h"
#include "support/fakekeyinput.h"
#include "support/program.h"
#include "support/memui.h"

namespace mob {
namespace {

using namespace std::string_literals;
using test::FakeHwnd;
using test::FakeKeyInput;
using Event = FakeKeyInput::Event;
using Events = std::vector<Event>;
using Stroke = std::pair<std::uint16_t, std::uint8_t>;
using Strokes = std::vector<Stroke>;
using Rows = std::vector<int>;

constexpr std::uint8_t VkShift = 0x10, VkControl = 0x11, VkMenu = 0x12;

Event Dn(std::uint8_t key) {
    return FakeKeyInput::Down(key);
}
Event Up(std::uint8_t key) {
    return FakeKeyInput::Up(key);
}

TUsrCmdNode& AddCommand(TUsrCmdList& list, std::uint16_t code, std::uint8_t shift,
                        const Strokes& strokes) {
    EXPECT_TRUE(list.SetKey(0, code, shift));
    auto& command = *NodeAt<TUsrCmdNode>(list.Tail);
    for (const auto& [c, s] : strokes)
        command.StrokeList.SetKey(0, c, s);
    return command;
}

Strokes StrokesOf(const TUsrCmdNode& command) {
    Strokes out;
    for (TBNode* p = command.StrokeList.Head; p; p = p->Next)
        out.push_back({NodeAt<TKeyNode>(p)->KeyCode, NodeAt<TKeyNode>(p)->Shift});
    return out;
}

// ---- the file

class UsrCmdFileTest : public ::testing::Test {
  protected:
    test::FakeDataFiles Files;
};

TEST_F(UsrCmdFileTest, CtrlQWithDownAndCtrlVIsSevenBytesAndLoadsBack) {
    TUsrCmdList list;
    AddCommand(list, 0x51, ssCtrl, {{vk::Down, 0}, {0x56, ssCtrl}});
    EXPECT_TRUE(list.Save(Files, UserCommandFileName).Ok());
    const std::string bytes = "\x51\x04\x28\x00\x56\x04\x00"s;
    EXPECT_EQ(Files.Files["UsrCmd.200"], bytes);

    TUsrCmdList again;
    again.Load(Files, UserCommandFileName);
    ASSERT_EQ(again.Count, 1);
    EXPECT_EQ(again.HeadNode()->KeyCode, 0x51);
    EXPECT_EQ(again.HeadNode()->Shift, ssCtrl);
    EXPECT_EQ(StrokesOf(*again.HeadNode()), (Strokes{{0x28, 0}, {0x56, 4}}));
}

TEST_F(UsrCmdFileTest, ACommandWithoutStrokesIsThreeBytesAndComesBackEmpty) {
    TUsrCmdList list;
    AddCommand(list, vk::F2, 0, {});
    AddCommand(list, 0x5A, ssCtrl | ssAlt, {{vk::Home, 0}});
    EXPECT_TRUE(list.Save(Files, UserCommandFileName).Ok());
    EXPECT_EQ(Files.Files[UserCommandFileName], "\x71\x00\x00\x5A\x06\x24\x00\x00"s);

    TUsrCmdList again;
    again.Load(Files, UserCommandFileName);
    ASSERT_EQ(again.Count, 2);
    EXPECT_EQ(again.HeadNode()->KeyCode, vk::F2);
    EXPECT_TRUE(StrokesOf(*again.HeadNode()).empty());
    auto* second = NodeAt<TUsrCmdNode>(again.Tail);
    EXPECT_EQ(second->KeyCode, 0x5A);
    EXPECT_EQ(second->Shift, ssCtrl | ssAlt);
    EXPECT_EQ(StrokesOf(*second), (Strokes{{vk::Home, 0}}));
}

TEST_F(UsrCmdFileTest, EveryCutOfAFileKeepsItsWholeStrokesAndReadsNothingPastTheCut) {
    // Ctrl+Q [Down, Ctrl+V], then Shift+A without strokes.
    const std::string file = "\x51\x04\x28\x00\x56\x04\x00\x41\x01\x00"s;
    const std::string first = "\x51\x04\x28\x00\x56\x04\x00"s;
    // What the next save writes after loading the first n bytes.
    const std::vector<std::string> saved = {
        ""s,                     // 0
        ""s,                     // 1: a key code without its shift state
        "\x51\x04\x00"s,         // 2: the command, its 0 missing
        "\x51\x04\x00"s,         // 3: half a stroke dropped
        "\x51\x04\x28\x00\x00"s, // 4
        "\x51\x04\x28\x00\x00"s, // 5
        first,                   // 6
        first,                   // 7: the whole first command
        first,                   // 8
        first + "\x41\x01\x00"s, // 9
        file,                    // 10: the whole file
    };
    for (std::size_t n = 0; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        // A view into the whole file: a reader that looked past the cut would find real
        // bytes there and keep more than the cut holds.
        TUsrCmdList list;
        list.LoadBytes(std::string_view(file).substr(0, n));
        EXPECT_EQ(list.SaveBytes(), saved[n]);

        Files.Files[UserCommandFileName] = file.substr(0, n);
        TUsrCmdList fromFile;
        fromFile.Load(Files, UserCommandFileName);
        EXPECT_TRUE(fromFile.Save(Files, UserCommandFileName).Ok());
        EXPECT_EQ(Files.Files[UserCommandFileName], saved[n]);
    }
}

TEST_F(UsrCmdFileTest, StrokesThatCannotBeStoredAreLeftOutAndOnlyLowBytesAreWritten) {
    TUsrCmdList list;
    // A stroke with a 0 low byte would end the command early and turn the next stroke into
    // a command of its own.
    AddCommand(list, 0x141, ssCtrl, {{0, 0}, {0x41, ssShift}, {0x100, ssCtrl}, {0x142, 0}});
    EXPECT_TRUE(list.Save(Files, UserCommandFileName).Ok());
    EXPECT_EQ(Files.Files[UserCommandFileName], "\x41\x04\x41\x01\x42\x00\x00"s);
    TUsrCmdList again;
    again.Load(Files, UserCommandFileName);
    ASSERT_EQ(again.Count, 1);
    EXPECT_EQ(StrokesOf(*again.HeadNode()), (Strokes{{0x41, ssShift}, {0x42, 0}}));
}

TEST_F(UsrCmdFileTest, AMissingOrUnreadableFileAddsNothingAndNoOtherFileIsTried) {
    Files.Files["DefCmd.200"] = "\x51\x04\x00"s;
    TUsrCmdList list;
    list.Load(Files, UserCommandFileName);
    EXPECT_EQ(list.Count, 0);
    Files.PutUnreadable(UserCommandFileName, "\x51\x04\x00"s);
    list.Load(Files, UserCommandFileName);
    EXPECT_EQ(list.Count, 0);
    EXPECT_TRUE(Files.Written.empty());
}

// ---- playing the strokes

// The list window with five history rows and three saved rows, the history shown. Three
// other programs' windows and one dialog of this program's own stand around it.
class StrokeTest : public ::testing::Test {
  protected:
    StrokeTest() : Input(Front), Clip(Focus, FakeHwnd(2)), Reserve(Focus, FakeHwnd(4)) {
        for (const char* row : {"a", "b", "c", "d", "e"})
            Clip.Add(row);
        for (const char* row : {"x", "y", "z"})
            Reserve.Add(row);
        Reserve.SetVisible(false);
        Front = ListWnd;
        Input.OwnProcess = 1;
        Input.Processes = {{ListWnd, 1}, {Property, 1}, {Editor, 2}, {EditorFind, 2}, {Browser, 3}};
        Ran.clear();
    }
    ~StrokeTest() override {
        OnRun = nullptr;
        PendingPauses = 0;
    }

    static void Record(std::int32_t command) {
        Ran.push_back(command);
        if (OnRun) OnRun(command);
    }
    static bool Pending() { return PendingPauses != 0; }
    TStrokeTarget Target() { return {ListWnd, &Clip, &Reserve, &Bindings, &Record, &Pending}; }

    void Play(const Strokes& strokes) {
        TUsrCmdList list;
        PlayOut(AddCommand(list, 0x51, ssCtrl, strokes));
    }
    // Starts the command and calls the player again after each pause it asks for, as the
    // timer does, until every stroke is played.
    void PlayOut(const TUsrCmdNode& command) { Finish(command.DoStroke(Target(), Player)); }
    void Finish(std::optional<std::uint32_t> pause) {
        for (; pause; pause = Player.Run()) {
            ASSERT_LT(Input.Pauses.size(), 10000u) << "the playing never ends";
            Input.Pass(*pause);
        }
        EXPECT_FALSE(Player.Playing());
        for (std::uint32_t ms : Input.Sleeps)
            EXPECT_EQ(ms, 0u) << "the playing slept on the spot";
    }
    static Rows Selected(const TListBox& box) {
        Rows rows;
        for (int i = 0; i < box.Count(); ++i)
            if (box.Selected(i)) rows.push_back(i);
        return rows;
    }
    void Select(TListBox& box, const Rows& rows) {
        box.SetSelected(-1, false);
        for (int r : rows)
            box.SetSelected(r, true);
    }
    // The keys pressed, modifiers left out, in order.
    std::string Typed() const {
        std::string keys;
        for (const Event& e : Input.Events)
            if (e.Flags == 0 && e.Key != VkShift && e.Key != VkControl && e.Key != VkMenu)
                keys.push_back(static_cast<char>(e.Key));
        return keys;
    }

    static inline std::vector<std::int32_t> Ran;
    static inline std::function<void(std::int32_t)> OnRun;
    // How many more pauses the commands run so far still have work to finish; -1: for good.
    static inline int PendingPauses = 0;
    Hwnd ListWnd = FakeHwnd(1), Property = FakeHwnd(5), Editor = FakeHwnd(40),
         EditorFind = FakeHwnd(41), Browser = FakeHwnd(50);
    Hwnd Front = nullptr;
    FakeKeyInput Input;
    TMemFocus Focus;
    TMemListBox Clip, Reserve;
    TKeyList Bindings;
    TStrokePlayer Player{Input};
};

struct NavCase {
    const char* what;
    int caret;
    Rows before;
    Stroke stroke;
    Rows after;
};

TEST_F(StrokeTest, InTheListWindowTheFourNavigationKeysSelectAroundTheCaretAndNothingElseActs) {
    const std::vector<NavCase> cases = {
        {"Up at the first row", 0, {0}, {vk::Up, 0}, {}},
        {"Up", 3, {1, 3}, {vk::Up, 0}, {2}},
        {"Down at the last row", 4, {4}, {vk::Down, 0}, {}},
        {"Down", 1, {1, 4}, {vk::Down, 0}, {2}},
        {"Home", 2, {1, 2, 3}, {vk::Home, 0}, {0}},
        {"End", 2, {}, {vk::End, 0}, {4}},
        {"Shift+Up, not bound", 3, {1, 3}, {vk::Up, ssShift}, {1, 3}},
        {"Ctrl+End, not bound", 1, {1}, {vk::End, ssCtrl}, {1}},
        {"A, not bound", 3, {1, 3}, {0x41, 0}, {1, 3}},
        {"Left", 3, {3}, {vk::Left, 0}, {3}},
        {"Space", 2, {}, {vk::Space, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clip.SetItemIndex(c.caret);
        Select(Clip, c.before);
        Play({c.stroke});
        EXPECT_EQ(Selected(Clip), c.after);
        EXPECT_EQ(Clip.ItemIndex(), c.caret) << "the caret stays";
    }
    EXPECT_TRUE(Input.Events.empty()) << "nothing is typed while the list window is in front";
    EXPECT_TRUE(Input.Sleeps.empty());
    EXPECT_TRUE(Input.Pauses.empty());
    EXPECT_TRUE(Ran.empty());
    EXPECT_TRUE(Selected(Reserve).empty());
}

TEST_F(StrokeTest, TheSavedListIsTheTargetWhenTheHistoryIsHiddenAndAnEmptyListIgnoresKeys) {
    Clip.SetVisible(false);
    Reserve.SetVisible(true);
    Select(Clip, {1});
    Play({{vk::End, 0}});
    EXPECT_EQ(Selected(Reserve), Rows{2});
    EXPECT_EQ(Selected(Clip), Rows{1});
    // The memo view: neither list shows, the saved list is still the one the keys act on.
    Reserve.SetVisible(false);
    Play({{vk::Home, 0}});
    EXPECT_EQ(Selected(Reserve), Rows{0});

    Reserve.ClearItems();
    Play({{vk::Home, 0}, {vk::Down, 0}, {vk::End, 0}});
    EXPECT_EQ(Reserve.Count(), 0);
    EXPECT_TRUE(Input.Events.empty());
}

TEST_F(StrokeTest, ABoundStrokeRunsItsCommandInsteadOfMoving) {
    Bindings.SetKey(16, vk::Up, ssShift);
    Bindings.SetKey(7, 0x41, 0);
    Bindings.SetKey(9, vk::Down, 0);
    Bindings.SetKey(6, vk::Down, 0); // a later binding of the same key never answers
    Clip.SetItemIndex(2);
    Select(Clip, {2});
    Play({{vk::Up, ssShift}, {0x41, 0}, {vk::Down, 0}, {0x41, ssShift}});
    EXPECT_EQ(Ran, (std::vector<std::int32_t>{16, 7, 9}));
    EXPECT_EQ(Selected(Clip), Rows{2});
    EXPECT_TRUE(Input.Events.empty());
}

struct TypedCase {
    const char* what;
    Stroke stroke;
    Events events;
};

TEST_F(StrokeTest, InAnotherWindowAStrokeIsOneKeyPressInsideItsModifiers) {
    Front = Editor;
    const std::vector<TypedCase> cases = {
        {"Ctrl+Alt+Shift+A",
         {0x41, ssCtrl | ssAlt | ssShift},
         {Dn(VkControl), Dn(VkShift), Dn(VkMenu), Dn(0x41), Up(0x41), Up(VkMenu), Up(VkShift),
          Up(VkControl)}},
        {"Ctrl+V", {0x56, ssCtrl}, {Dn(VkControl), Dn(0x56), Up(0x56), Up(VkControl)}},
        {"Alt+Shift+Tab",
         {vk::Tab, ssAlt | ssShift},
         {Dn(VkShift), Dn(VkMenu), Dn(0x09), Up(0x09), Up(VkMenu), Up(VkShift)}},
        {"Enter", {vk::Return, 0}, {Dn(0x0D), Up(0x0D)}},
        {"a code above a byte types its low byte", {0x141, 0}, {Dn(0x41), Up(0x41)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Input.Events.clear();
        Input.Sleeps.clear();
        Play({c.stroke});
        EXPECT_EQ(Input.Events, c.events);
        EXPECT_EQ(Input.Sleeps, std::vector<std::uint32_t>{0});
    }
    // Bindings belong to the list window; typed strokes are never looked up.
    Bindings.SetKey(4, vk::Return, 0);
    Play({{vk::Return, 0}});
    EXPECT_TRUE(Ran.empty());
}

struct ModifierCase {
    const char* what;
    std::set<std::uint8_t> held;
    int releasedAfter; // pauses; -1: never
    Stroke first;
    Events events;
    int pauses; // of the wait, before the first key goes out
};

TEST_F(StrokeTest, TypingWaitsForTheStartingModifiersAndReleasesThoseStillHeld) {
    const std::vector<ModifierCase> cases = {
        {"none held", {}, -1, {0x56, 0}, {Dn(0x56), Up(0x56)}, 0},
        {"Ctrl let go in time", {VkControl}, 3, {0x56, 0}, {Dn(0x56), Up(0x56)}, 3},
        {"Ctrl and Alt still held",
         {VkControl, VkMenu},
         -1,
         {0x56, 0},
         {Up(VkMenu), Up(VkControl), Dn(0x56), Up(0x56)},
         ModifierWaitTries},
        {"Shift still held before Ctrl+V",
         {VkShift},
         -1,
         {0x56, ssCtrl},
         {Up(VkShift), Dn(VkControl), Dn(0x56), Up(0x56), Up(VkControl)},
         ModifierWaitTries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Front = Editor;
        Input.Events.clear();
        Input.Sleeps.clear();
        Input.Pauses.clear();
        Input.Held = c.held;
        Input.ReleaseAfterPauses = c.releasedAfter;
        // A second typed stroke does not wait again.
        Play({c.first, {0x41, 0}});
        Events expected = c.events;
        expected.insert(expected.end(), {Dn(0x41), Up(0x41)});
        EXPECT_EQ(Input.Events, expected);
        EXPECT_EQ(Input.Pauses, std::vector<std::uint32_t>(static_cast<std::size_t>(c.pauses),
                                                           ModifierWaitPauseMs));
        EXPECT_EQ(Input.Sleeps, (std::vector<std::uint32_t>{0, 0}));
    }
}

TEST_F(StrokeTest, StrokesPlayedInsideTheListWindowDoNotWaitForTheModifiers) {
    Input.Held = {VkControl};
    Clip.SetItemIndex(1);
    Play({{vk::Down, 0}, {vk::End, 0}});
    EXPECT_EQ(Selected(Clip), Rows{4});
    EXPECT_TRUE(Input.Sleeps.empty());
    EXPECT_TRUE(Input.Pauses.empty());
    EXPECT_TRUE(Input.Events.empty()) << "the user's Ctrl is left alone";
}

struct SwitchCase {
    const char* what;
    Hwnd start;
    Hwnd after;         // in front from the release of the first typed key on
    int frontBackAfter; // pauses until the editor is in front again; -1: never
    std::string typed;
};

TEST_F(StrokeTest, TypingStopsWhenTheWindowInFrontIsAnotherProgramOrADialogOfOurOwn) {
    const std::vector<SwitchCase> cases = {
        {"another program", Editor, Browser, -1, "A"},
        {"a dialog of our own", Editor, Property, -1, "A"},
        {"another window of the same program", Editor, EditorFind, -1, "ABC"},
        {"back to the list window", Editor, ListWnd, -1, "A"},
        {"no window, for good", Editor, nullptr, -1, "A"},
        {"no window for a moment", Editor, nullptr, 2, "ABC"},
        {"a dialog of our own from the start", Property, Property, -1, ""},
        {"a window without an owner", FakeHwnd(60), FakeHwnd(60), -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Front = c.start;
        Input.Events.clear();
        Input.Pauses.clear();
        int pauses = 0;
        Input.OnEvent = [&](const Event& e) {
            if (e.Key == 0x41 && e.Flags == KeyEventKeyUp) Front = c.after;
        };
        Input.OnPause = [&] {
            if (c.frontBackAfter > 0 && ++pauses == c.frontBackAfter) Front = Editor;
        };
        Play({{0x41, 0}, {0x42, 0}, {0x43, 0}});
        EXPECT_EQ(Typed(), c.typed);
        EXPECT_LE(Input.Pauses.size(), 1u + ModifierWaitTries) << "every wait is bounded";
    }
    Input.OnEvent = nullptr;
    Input.OnPause = nullptr;
    EXPECT_TRUE(Ran.empty());
}

TEST_F(StrokeTest, OfTwoCommandsOnOneKeyTheFirstRunsAndACommandWithoutStrokesDoesNothing) {
    TUsrCmdList list;
    AddCommand(list, 0x51, ssCtrl, {{vk::End, 0}});
    AddCommand(list, 0x51, ssCtrl, {{vk::Home, 0}});
    AddCommand(list, 0x51, ssCtrl | ssShift, {});
    TUsrCmdNode* found = list.FindCommand(0x51, ssCtrl);
    ASSERT_EQ(found, list.HeadNode());
    PlayOut(*found);
    EXPECT_EQ(Selected(Clip), Rows{4});

    EXPECT_EQ(list.FindCommand(0x51, ssShift), nullptr);
    TUsrCmdNode* empty = list.FindCommand(0x51, ssCtrl | ssShift);
    ASSERT_NE(empty, nullptr);
    Front = Editor;
    PlayOut(*empty);
    EXPECT_EQ(Selected(Clip), Rows{4});
    EXPECT_TRUE(Input.Events.empty());
    EXPECT_TRUE(Input.Sleeps.empty());
    EXPECT_TRUE(Input.Pauses.empty());
    EXPECT_TRUE(Ran.empty());
}

struct PendingCase {
    const char* what;
    int pending; // pauses until the copy's clipboard work is done; -1: never
    std::string typed;
    std::size_t pauses;
};

TEST_F(StrokeTest, AStrokeWaitsForTheClipboardWorkOfTheCommandsBeforeItWithABound) {
    // Enter copies and returns to the editor, as command 4 does; its write may have to wait
    // for another program to let go of the clipboard.
    Bindings.SetKey(4, vk::Return, 0);
    const std::vector<PendingCase> cases = {
        {"done at once", 0, "V$", 0},
        {"done after three pauses", 3, "V$", 3},
        {"done at the last pause waited for", CommandWaitTries, "V$", CommandWaitTries},
        {"never done", -1, "", CommandWaitTries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Front = ListWnd;
        Ran.clear();
        Input.Events.clear();
        Input.Pauses.clear();
        // The return to the editor comes with the end of the clipboard work, not before.
        OnRun = [&](std::int32_t) { PendingPauses = c.pending; };
        Input.OnPause = [&] {
            if (PendingPauses > 0 && --PendingPauses == 0) Front = Editor;
        };
        if (c.pending == 0) OnRun = [&](std::int32_t) { Front = Editor; };
        Play({{vk::Return, 0}, {0x56, ssCtrl}, {vk::Home, 0}});
        EXPECT_EQ(Ran, std::vector<std::int32_t>{4});
        EXPECT_EQ(Typed(), c.typed);
        if (!c.typed.empty()) {
            EXPECT_EQ(Input.Events, (Events{Dn(VkControl), Dn(0x56), Up(0x56), Up(VkControl),
                                            Dn(vk::Home), Up(vk::Home)}));
        }
        EXPECT_EQ(Input.Pauses.size(), c.pauses);
        PendingPauses = 0;
    }
    Input.OnPause = nullptr;
}

TEST_F(StrokeTest, ACommandStartedWhileAnotherWaitsIsPlayedAfterItInOrder) {
    Front = Editor;
    Input.Held = {VkControl};
    Input.ReleaseAfterPauses = 2;
    TUsrCmdList list;
    std::optional<std::uint32_t> first =
        AddCommand(list, 0x51, ssCtrl, {{0x41, 0}, {0x42, 0}}).DoStroke(Target(), Player);
    ASSERT_TRUE(first) << "the first waits for the user to let go of Ctrl";
    EXPECT_TRUE(Input.Events.empty());
    EXPECT_TRUE(Player.Playing());
    std::optional<std::uint32_t> second =
        AddCommand(list, 0x52, ssCtrl, {{0x43, 0}}).DoStroke(Target(), Player);
    ASSERT_TRUE(second);
    EXPECT_TRUE(Input.Events.empty()) << "the second waits its turn";
    Input.Pass(*second);
    Finish(Player.Run());
    EXPECT_EQ(Typed(), "ABC");
    EXPECT_EQ(Input.Pauses.size(), 2u) << "the second did not wait for Ctrl again";
}

// ---- with the whole program

class UserCommandProgramTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        ASSERT_NE(KeyList, nullptr);
        KeyList->Clear();
        KeyList->SetKey(4, vk::Return, 0);
        for (const char* t : {"older", "newer"})
            OtherProgramCopies(t);
        FormWnd.SetVisible(true);
        Windows.Foreground = FormWnd.Handle();
        Input.Processes = {{FormWnd.Handle(), 1}, {Editor, 2}};
        // Up, Enter (copy and return), Ctrl+V on Ctrl+Q.
        AddCommand(*UsrCmdList, 0x51, ssCtrl, {{vk::Up, 0}, {vk::Return, 0}, {0x56, ssCtrl}});
    }
    // The user lets go of Ctrl+Q in the list window.
    void PressCtrlQ() {
        std::uint16_t key = 0x51;
        MainForm->ReserveListBoxKeyUp(ClipBox, key, ssCtrl);
        EXPECT_EQ(key, 0) << "the key is consumed";
    }
    bool PlaybackTimer() const {
        for (const auto& [id, ms] : FormWnd.Timers)
            if (id == PlaybackTimerId) return true;
        return false;
    }
    // One round of the message loop's timers: the clipboard's on the shared window, then
    // the playing's on the form; false when none runs.
    bool Tick() {
        const auto shared = Host.Timers;
        for (const auto& [key, ms] : shared) {
            LResult r = 0;
            DispatchSharedMessage(Host, key.first, msg::Timer, key.second, 0, r);
        }
        const bool playing = PlaybackTimer();
        if (playing) Send(msg::Timer, PlaybackTimerId);
        return playing || !shared.empty();
    }

    Hwnd Editor = FakeHwnd(40);
    // The program's key input, as the list window's player types through it.
    FakeKeyInput& Input = KeyInput;
};

TEST_F(UserCommandProgramTest, CopyAndReturnThenCtrlVIsTypedIntoTheWindowReturnedTo) {
    ASSERT_EQ(ClipBox.Items(), (std::vector<AnsiText>{"newer", "older"}));
    ClipBox.SetItemIndex(1);
    PressCtrlQ();

    EXPECT_EQ(Board.Text, "newer") << "Up picked the row above the caret, Enter copied it";
    EXPECT_EQ(Windows.Foreground, Editor);
    EXPECT_EQ(Input.Events, (Events{Dn(VkControl), Dn(0x56), Up(0x56), Up(VkControl)}));
    EXPECT_EQ(Input.Sleeps, std::vector<std::uint32_t>{0});
    EXPECT_FALSE(PlaybackTimer()) << "played in one go: nothing had to wait";
    EXPECT_EQ(ClipList->Count, 2) << "the program's own copy is not recorded";
}

// A quick hand lets go of Ctrl right after Q: the release of Q is told with no modifier,
// and the combination is still the one Q went down with. A Q that went down alone stays
// plain Q whatever is held at its release.
TEST_F(UserCommandProgramTest, TheCombinationIsTheOneHeldAsTheKeyWentDown) {
    struct Case {
        const char* name;
        std::uint8_t down, up;
        bool runs;
    } const cases[] = {
        {"Ctrl held throughout", ssCtrl, ssCtrl, true},
        {"Ctrl let go before Q's release", ssCtrl, 0, true},
        {"Q alone, Ctrl pressed before its release", 0, ssCtrl, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board.Text = "<untouched>";
        Windows.Foreground = FormWnd.Handle();
        ClipBox.SetSelected(-1, false);
        ClipBox.SetItemIndex(1);
        std::uint16_t key = 0x51;
        MainForm->ClipListBoxKeyDown(ClipBox, key, c.down);
        key = 0x51;
        MainForm->ReserveListBoxKeyUp(ClipBox, key, c.up);
        EXPECT_EQ(Board.Text, c.runs ? "newer" : "<untouched>");
        EXPECT_EQ(key, c.runs ? 0 : 0x51) << "consumed only when it ran";
    }
}

TEST_F(UserCommandProgramTest, WithTheClipboardHeldCtrlVWaitsForTheCopyAndTheReturn) {
    ClipBox.SetItemIndex(1);
    // What the editor has when Ctrl goes down there.
    AnsiText boardAtPaste = "<nothing typed>";
    Hwnd frontAtPaste = nullptr;
    Input.OnEvent = [&](const Event& e) {
        if (e == Dn(VkControl)) {
            boardAtPaste = Board.Text;
            frontAtPaste = Windows.Foreground;
        }
    };
    Board.HeldByOther = true;
    PressCtrlQ();
    int ticks = 0;
    for (; ticks < 5; ++ticks) {
        EXPECT_TRUE(Input.Events.empty()) << "typed before the copy was done";
        EXPECT_EQ(Windows.Foreground, FormWnd.Handle()) << "returned before the copy was done";
        ASSERT_TRUE(Tick()) << "nothing waits for the clipboard";
    }
    Board.HeldByOther = false;
    while (ticks < 1000 && Tick())
        ++ticks;
    EXPECT_EQ(boardAtPaste, "newer");
    EXPECT_EQ(frontAtPaste, Editor);
    EXPECT_EQ(Input.Events, (Events{Dn(VkControl), Dn(0x56), Up(0x56), Up(VkControl)}));
    EXPECT_EQ(ClipList->Count, 2) << "the program's own copy is not recorded";
    EXPECT_TRUE(Host.Timers.empty());
    EXPECT_FALSE(PlaybackTimer());
}

} // namespace
} // namespace mob
