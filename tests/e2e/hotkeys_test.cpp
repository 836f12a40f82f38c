// The global hotkeys pressed while another program's window is in front: the list window
// called up in front and hidden again, the history stepped through with the window hidden,
// the clipboard text's case changed; and a combination that another program holds named
// at start-up while the other hotkeys work.
#include "e2e/keys_support.h"

namespace mob::e2e {
namespace {

using test::win::TestWindow;
using test::win::ViewerThread;

using Entries = std::vector<std::string>;

constexpr std::uint8_t CtrlAlt = CtrlKey | AltKey;

// Combinations of the user's own, none of them a default, so that only the user's file can
// have brought them.
constexpr Combination ShowKey{'1', CtrlAlt}, HideKey{'2', CtrlAlt}, BackKey{'3', CtrlAlt},
    ForwardKey{'4', CtrlAlt}, UpperKey{'5', CtrlAlt}, LowerKey{'6', CtrlAlt | ShiftKey};

const std::vector<Binding> UserHotkeys = {
    {1001, ShowKey.Key, ShowKey.Shift},   {1002, HideKey.Key, HideKey.Shift},
    {1003, BackKey.Key, BackKey.Shift},   {1004, ForwardKey.Key, ForwardKey.Shift},
    {1005, UpperKey.Key, UpperKey.Shift}, {1006, LowerKey.Key, LowerKey.Shift},
};

const Entries History = {"alpha", "bravo", "charlie"};

class HotkeyTest : public ViewsTest {};

TEST_F(HotkeyTest, FromAnotherProgramTheHotkeysShowHideStepAndChangeTheCase) {
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile(History)));
    ASSERT_TRUE(WriteBytes(In(L"UsrHtKey.200"), HotkeyFileOf(UserHotkeys)));
    // Joined before Mobrey: it hears of a change only once Mobrey has handled it.
    ViewerThread below;
    Mobrey& m = StartReady();
    const HWND form = m.Form();
    EditorWindow other;
    ASSERT_TRUE(other.BringToFront());

    {
        SCOPED_TRACE("show");
        PressCombination(ShowKey);
        EXPECT_TRUE(PumpUntil([&] {
            return IsWindowVisible(form) && GetForegroundWindow() == form;
        })) << "visible "
            << IsWindowVisible(form) << ", in front is " << Narrow(Describe(GetForegroundWindow()));
        EXPECT_TRUE(Showing(Views.ClipListBox));
    }
    {
        SCOPED_TRACE("hide");
        PressCombination(HideKey);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(form); }));
    }

    ASSERT_TRUE(other.BringToFront());
    const HWND box = Views.ClipListBox;
    struct Step {
        const char* What;
        Combination Key;
        std::string Copied;
        Selection Selected;
    };
    const Step steps[] = {
        {"forward", ForwardKey, "bravo", {{1}, 1}},
        {"forward again", ForwardKey, "charlie", {{2}, 2}},
        {"forward at the end stays", ForwardKey, "charlie", {{2}, 2}},
        {"back", BackKey, "bravo", {{1}, 1}},
        {"back again", BackKey, "alpha", {{0}, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        const int heard = below.Draws();
        PressCombination(step.Key);
        ASSERT_TRUE(PumpUntil([&] { return below.Draws() > heard; })) << "nothing was copied";
        EXPECT_EQ(ClipboardText(Writer.Wnd()), step.Copied);
        EXPECT_EQ(WaitSelection(box, step.Selected), step.Selected);
        EXPECT_FALSE(IsWindowVisible(form)) << "stepping showed the window";
        EXPECT_EQ(Rows(box), History) << "the program's own copy went into the history";
    }

    // "ツabc": the katakana's second byte is the letter c's code, which must stay as it is.
    const std::string katakana = "\x83\x63", lower = katakana + "abc", upper = katakana + "ABC";
    Copy(lower);
    const Entries withCopy = {lower, "alpha", "bravo", "charlie"};
    ASSERT_EQ(WaitRows(box, withCopy), withCopy);
    for (const auto& [key, expected] : {std::pair{UpperKey, upper}, std::pair{LowerKey, lower}}) {
        SCOPED_TRACE(expected);
        const int heard = below.Draws();
        PressCombination(key);
        ASSERT_TRUE(PumpUntil([&] { return below.Draws() > heard; })) << "nothing was copied";
        EXPECT_EQ(ClipboardText(Writer.Wnd()), expected);
        EXPECT_EQ(Rows(box), withCopy) << "the program's own copy went into the history";
    }
    EXPECT_FALSE(IsWindowVisible(form));
    EXPECT_EQ(GetForegroundWindow(), other.Wnd());
    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(withCopy));
    EXPECT_EQ(FileBytes(In(L"UsrHtKey.200")), HotkeyFileOf(UserHotkeys));
}

// Called up over another program again and again with the shipped keys (Ctrl+Alt+Z, and
// Enter to copy and go back), the window takes the keys typed next each time: Down moves
// on one row, Enter copies it and goes back.
TEST_F(HotkeyTest, EveryCallOverAnotherProgramTakesTheNextKeys) {
    constexpr int Rounds = 20;
    const Combination show{'Z', CtrlAlt};
    ASSERT_TRUE(WriteBytes(In(L"UsrHtKey.200"), HotkeyFileOf({{1001, show.Key, show.Shift}})));
    ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf({{4, VK_RETURN, NoShift}})));
    // Round r copies the row below the one copied before: "round r".
    Entries history = {"start"};
    for (int r = 1; r <= Rounds; ++r)
        history.push_back("round " + std::to_string(r));
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile(history)));
    Mobrey& m = StartReady();
    const HWND form = m.Form();
    EditorWindow other;
    ASSERT_TRUE(other.BringToFront());

    for (int r = 1; r <= Rounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        PressCombination(show);
        ASSERT_TRUE(PumpUntil([&] {
            return IsWindowVisible(form) && GetForegroundWindow() == form;
        })) << "in front is "
            << Narrow(Describe(GetForegroundWindow()));
        ASSERT_TRUE(PressKey(VK_DOWN));
        ASSERT_TRUE(PressKey(VK_RETURN));
        ASSERT_EQ(WaitClipboardText(Writer.Wnd(), history[static_cast<size_t>(r)]),
                  history[static_cast<size_t>(r)])
            << "the keys did not reach the list";
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Wnd(); }))
            << "not back; in front is " << Narrow(Describe(GetForegroundWindow()));
    }
    EXPECT_EQ(Rows(Views.ClipListBox), history) << "the program's own copies went into the history";
    EXPECT_EQ(other.Text(), L"") << "a key of the list's reached the other program";
    ASSERT_EQ(m.Close(), 0u);
}

TEST_F(HotkeyTest, ACombinationAnotherProgramHoldsIsNamedAtStartAndTheOthersStillWork) {
    // Another program holds Ctrl+Alt+Q before Mobrey starts.
    int heldPressed = 0;
    TestWindow holder([&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_HOTKEY) ++heldPressed;
        return false;
    });
    ASSERT_TRUE(RegisterHotKey(holder.Wnd(), 1, MOD_CONTROL | MOD_ALT, 'Q'));
    struct Unregister {
        HWND Wnd;
        ~Unregister() { UnregisterHotKey(Wnd, 1); }
    } unregister{holder.Wnd()};

    const Combination held{'Q', CtrlAlt};
    ASSERT_TRUE(WriteBytes(
        In(L"UsrHtKey.200"),
        HotkeyFileOf({{1001, held.Key, held.Shift}, {1005, UpperKey.Key, UpperKey.Shift}})));
    Mobrey& m = Start();
    const HWND told = WaitMessageBox(m);
    ASSERT_NE(told, nullptr) << "nobody was told of the held combination";
    const std::wstring message = MessageOf(told);
    EXPECT_NE(message.find(L"Ctrl+Alt+Q"), std::wstring::npos) << Utf8(message);
    EXPECT_EQ(message.find(L"Ctrl+Alt+5"), std::wstring::npos)
        << "the free one is named too: " << Utf8(message);
    ASSERT_TRUE(PressOk(told));
    ASSERT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
    EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr) << "a second message box";

    EditorWindow other;
    ASSERT_TRUE(other.BringToFront());
    Copy("abc");
    ViewerThread below;
    const int heard = below.Draws();
    PressCombination(UpperKey);
    ASSERT_TRUE(PumpUntil([&] { return below.Draws() > heard; })) << "the free hotkey did nothing";
    EXPECT_EQ(ClipboardText(Writer.Wnd()), "ABC");

    // The held combination still reaches the program that holds it, and only that one.
    PressCombination(held);
    EXPECT_TRUE(PumpUntil([&] { return heldPressed == 1; }));
    EXPECT_FALSE(IsWindowVisible(m.Form()));
    EXPECT_EQ(m.Close(), 0u);
    // Kept in the file for the next start, when the combination may be free again.
    EXPECT_EQ(FileBytes(In(L"UsrHtKey.200")),
              HotkeyFileOf({{1001, held.Key, held.Shift}, {1005, UpperKey.Key, UpperKey.Shift}}));
}

} // namespace
} // namespace mob::e2e
