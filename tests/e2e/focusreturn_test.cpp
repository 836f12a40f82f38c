// The return to the program the user came from, with a window between the list window and
// that program in the z-order that the user could never switch to: a tool window, and under
// Wine without a system tray the tray icon's own small window.
#include <iostream>
#include <utility>
#include <vector>

#include "e2e/keys_support.h"

namespace mob::e2e {
namespace {

using test::win::ViewerThread;

using Entries = std::vector<std::string>;

const Entries History = {"alpha", "bravo", "charlie"};

constexpr Combination ShowKey{'1', CtrlKey | AltKey};

// A shown tool window of the test's own, which never takes the activation by itself.
class ToolWindow {
  public:
    ToolWindow() {
        wnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"tool", WS_POPUP | WS_BORDER, 600, 400,
                               120, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (wnd_) ShowWindow(wnd_, SW_SHOWNOACTIVATE);
    }
    ~ToolWindow() {
        if (wnd_) DestroyWindow(wnd_);
    }
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;
    HWND Wnd() const { return wnd_; }

  private:
    HWND wnd_ = nullptr;
};

class FocusReturnTest : public MobreyTest {};

TEST_F(FocusReturnTest, EnterAndAUserCommandsPasteLandInTheUsersWindowPastToolAndTrayWindows) {
    // Enter copies and returns to the previous window; Ctrl+Q plays Down, Enter, A, Ctrl+V.
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile(History)));
    ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf({{4, VK_RETURN, NoShift}})));
    ASSERT_TRUE(
        WriteBytes(In(L"UsrHtKey.200"), HotkeyFileOf({{1001, ShowKey.Key, ShowKey.Shift}})));
    ASSERT_TRUE(WriteBytes(
        In(L"UsrCmd.200"),
        CommandFileOf({'Q', CtrlKey},
                      {{VK_DOWN, NoShift}, {VK_RETURN, NoShift}, {'A', NoShift}, {'V', CtrlKey}})));
    ViewerThread below;
    Mobrey& m = Start();
    ASSERT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
    std::optional<FormViews> views = ViewsOf(m.Form());
    ASSERT_TRUE(views);
    const HWND form = m.Form(), box = views->ClipListBox;

    EditorWindow editor;
    ToolWindow tool;
    ASSERT_TRUE(tool.Wnd());
    ASSERT_TRUE(editor.BringToFront());

    // Under Wine without a system tray the icon lives in a small captioned window of its
    // own; where there is one it comes between the same way, as the user meets it.
    HWND tray = nullptr;
    PumpUntil([&] { return (tray = FindWindowW(L"__winex11_standalone_tray", nullptr)); });
    std::vector<std::pair<const char*, HWND>> betweens{{"a tool window", tool.Wnd()}};
    if (tray)
        betweens.push_back({"the tray icon's window", tray});
    else
        std::cout << "no stand-in window for the tray icon: only the tool window is tried\n";

    for (auto [what, between] : betweens) {
        SCOPED_TRACE(what);
        // Calls the list window up over the editor, slips the window in between and selects
        // the first row.
        auto callUp = [&] {
            PressCombination(ShowKey);
            ASSERT_TRUE(PumpUntil([&] {
                return IsWindowVisible(form) && GetForegroundWindow() == form;
            })) << "the hotkey did not call the list window up; in front is "
                << Narrow(Describe(GetForegroundWindow()));
            SetWindowPos(between, form, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            std::optional<RECT> first = RowRect(box, 0);
            ASSERT_TRUE(first);
            ASSERT_TRUE(ClickAt(CentreOf(*first)));
            ASSERT_EQ(WaitSelection(box, {{0}, 0}), (Selection{{0}, 0}))
                << "the click did not select";
            ASSERT_EQ(GetWindow(form, GW_HWNDNEXT), between)
                << "below the list window lies " << Narrow(Describe(GetWindow(form, GW_HWNDNEXT)));
        };
        {
            SCOPED_TRACE("Enter in the list window");
            callUp();
            if (HasFatalFailure()) return;
            const int heard = below.Draws();
            ASSERT_TRUE(PressKey(VK_RETURN));
            EXPECT_TRUE(PumpUntil([&] {
                return below.Draws() > heard && GetForegroundWindow() == editor.Wnd();
            })) << "nothing was copied, or the editor is not in front: "
                << Narrow(Describe(GetForegroundWindow()));
            EXPECT_EQ(ClipboardText(Writer.Wnd()), "alpha");
            EXPECT_EQ(GetFocus(), editor.Edit());
        }
        {
            SCOPED_TRACE("a user command's paste");
            SetWindowTextW(editor.Edit(), L"");
            callUp();
            if (HasFatalFailure()) return;
            // Ctrl is let go of only once the program is back in the editor: still held it
            // would turn the typed A into Ctrl+A there.
            const int heard = below.Draws();
            struct LetGoAnyway {
                ~LetGoAnyway() { input::Send({input::Key(VK_CONTROL, true)}); }
            } letGo;
            ASSERT_TRUE(input::Send(
                {input::Key(VK_CONTROL, false), input::Key('Q', false), input::Key('Q', true)}));
            EXPECT_TRUE(PumpUntil([&] {
                return below.Draws() > heard && GetForegroundWindow() == editor.Wnd();
            })) << "nothing was copied, or the editor is not in front: "
                << Narrow(Describe(GetForegroundWindow()));
            ASSERT_TRUE(input::Send({input::Key(VK_CONTROL, true)}));
            EXPECT_TRUE(PumpUntil([&] { return editor.Text() == L"abravo"; }))
                << "the editor holds \"" << Utf8(editor.Text()) << "\"";
            EXPECT_EQ(GetForegroundWindow(), editor.Wnd());
            EXPECT_EQ(GetFocus(), editor.Edit());
        }
    }
    EXPECT_EQ(m.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
