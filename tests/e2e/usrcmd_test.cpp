// A user command as the user plays it: called up over another program, the list window
// takes one key that picks the next entry, copies it, returns to that program and pastes
// it there.
#include "e2e/keys_support.h"

namespace mob::e2e {
namespace {

using test::win::ViewerThread;

using Entries = std::vector<std::string>;

const Entries History = {"alpha", "bravo", "charlie"};

constexpr Combination ShowKey{'1', CtrlKey | AltKey};

class UserCommandTest : public MobreyTest {};

TEST_F(UserCommandTest, OneKeyPicksTheNextEntryReturnsToTheProgramAndPastesItThere) {
    // Enter copies and returns to the previous window; Ctrl+Q plays Down, Enter, A, Ctrl+V.
    const std::string commands = CommandFileOf(
        {'Q', CtrlKey}, {{VK_DOWN, NoShift}, {VK_RETURN, NoShift}, {'A', NoShift}, {'V', CtrlKey}});
    ASSERT_EQ(commands, std::string("\x51\x04\x28\x00\x0d\x00\x41\x00\x56\x04\x00", 11));
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile(History)));
    ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf({{4, VK_RETURN, NoShift}})));
    ASSERT_TRUE(
        WriteBytes(In(L"UsrHtKey.200"), HotkeyFileOf({{1001, ShowKey.Key, ShowKey.Shift}})));
    ASSERT_TRUE(WriteBytes(In(L"UsrCmd.200"), commands));
    ViewerThread below;
    Mobrey& m = Start();
    ASSERT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
    std::optional<FormViews> views = ViewsOf(m.Form());
    ASSERT_TRUE(views);
    const HWND form = m.Form(), box = views->ClipListBox;

    EditorWindow editor;
    ASSERT_TRUE(editor.BringToFront());
    PressCombination(ShowKey);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form) && GetForegroundWindow() == form; }))
        << "the hotkey did not call the list window up; in front is "
        << Narrow(Describe(GetForegroundWindow()));
    std::optional<RECT> first = RowRect(box, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(ClickAt(CentreOf(*first)));
    ASSERT_EQ(WaitSelection(box, {{0}, 0}), (Selection{{0}, 0})) << "the click did not select";

    // The hand lets go of Q first and of Ctrl only once the program has copied and returned
    // to the editor: Ctrl still held would turn the typed A into Ctrl+A there.
    const int heard = below.Draws();
    struct LetGoAnyway {
        ~LetGoAnyway() { input::Send({input::Key(VK_CONTROL, true)}); }
    } letGo; // whatever fails, the next test does not start with Ctrl held
    ASSERT_TRUE(input::Send(
        {input::Key(VK_CONTROL, false), input::Key('Q', false), input::Key('Q', true)}));
    EXPECT_TRUE(PumpUntil([&] {
        return below.Draws() > heard && GetForegroundWindow() == editor.Wnd();
    })) << "nothing was copied, or the editor is not in front: "
        << Narrow(Describe(GetForegroundWindow()));
    EXPECT_EQ(ClipboardText(Writer.Wnd()), "bravo");
    ASSERT_TRUE(input::Send({input::Key(VK_CONTROL, true)}));
    EXPECT_TRUE(PumpUntil([&] { return editor.Text() == L"abravo"; }))
        << "the editor holds \"" << Utf8(editor.Text()) << "\"";
    EXPECT_EQ(GetForegroundWindow(), editor.Wnd());
    EXPECT_EQ(GetFocus(), editor.Edit());
    EXPECT_TRUE(IsWindowVisible(form)) << "the list window stays where it is, behind";
    EXPECT_EQ(Rows(box), History) << "the program's own copy went into the history";
    EXPECT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"UsrCmd.200")), commands);
}

} // namespace
} // namespace mob::e2e
