/*
 * Drives the main form through start-up, window messages and exit, and checks what the fake
 * window, shell, clipboard chain, hook and files recorded. Most tests set a fake's state first,
 * because StartProgram already acts on it, and then send messages or call handlers such as
 * FormCloseQuery directly. Two tests build TMainForm by hand, since they look at the state between
 * FormCreate, FormShow and the delivery of posted messages. Pointers such as ClipVw and TaskTray
 * turn null when their object is freed, which is how the exit tests see that shut-down ran. The
 * last test needs no window at all and covers the folder functions.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/startfolder.h"
#include "app/tasktray.h"
#include "keys/keycodes.h"
#include "keys/keylist.h"
#include "keys/keyrecord.h"
#include "place/placement.h"
#include "support/program.h"

namespace mob {
namespace {

using test::ProgramTest;

// Each stage has its own expected state: FormCreate parks the window off screen while SavedLeft
// keeps the real left edge of 150, FormShow posts HideAtStart, and once that is delivered the
// window is hidden and back at 150.
TEST_F(ProgramTest, StartsHiddenAtItsPlaceAfterTheOffScreenPark) {
    MainForm = new TMainForm(Prog, FormWnd, ClipBox, Memo, ReserveBox);
    MainForm->FormCreate();
    EXPECT_EQ(FormWnd.Bounds().Left, ParkedLeft) << "first appearance is off screen";
    EXPECT_EQ(MainForm->SavedLeft, 150);
    FormWnd.SetVisible(true);
    MainForm->FormShow();
    ASSERT_EQ(FormWnd.PostedMessages.size(), 1u);
    EXPECT_EQ(FormWnd.PostedMessages[0].message, msg::HideAtStart);
    DeliverPosted();

    EXPECT_FALSE(FormWnd.Visible());
    EXPECT_FALSE(App.AppWindowVisible) << "no task-bar button remains";
    EXPECT_EQ(FormWnd.Bounds(), (TBounds{150, 150, 131, 205}));
    EXPECT_EQ(App.HelpFile, "Mobrey2.hlp");
    EXPECT_TRUE(App.IconSet);
    EXPECT_TRUE(Memo.Text().Empty());
}

TEST_F(ProgramTest, TheClipboardTextAtStartIsNotRecordedAndTheViewerJoinsOnce) {
    // Set before start-up because Windows notifies a new clipboard viewer of the current content
    // as it joins the chain; that first notification must not become a history entry.
    Board.HasText = true;
    Board.Text = "already there";
    StartProgram();
    ASSERT_NE(ClipVw, nullptr);
    EXPECT_EQ(Chain.Joined.size(), 1u);
    EXPECT_EQ(ClipList->Count, 0);
    EXPECT_EQ(ClipBox.Count(), 0);
    EXPECT_NE(ClipText, nullptr);
    EXPECT_EQ(ClipText->Wnd, FormWnd.Handle()) << "the clipboard is opened for the main form";
}

TEST_F(ProgramTest, MinimizeAndCloseFromTheSystemMenuOnlyHide) {
    StartProgram();
    // Windows uses the low four bits of a system command's wParam itself, so ScClose | 2 must
    // still count as a close. A handler comparing the whole value would miss it.
    for (WParam command : {ScMinimize, ScClose, ScClose | 2}) {
        FormWnd.SetVisible(true);
        bool handled = false;
        MainForm->WndProc(msg::SysCommand, command, 0, handled);
        EXPECT_TRUE(handled) << command;
        EXPECT_FALSE(FormWnd.Visible()) << command;
        EXPECT_FALSE(MainForm->ShutDown());
    }
    // Starts as true so that the check proves WndProc clears the flag, not that it left it alone.
    bool handled = true;
    MainForm->WndProc(msg::SysCommand, 0xF030 /* maximize */, 0, handled);
    EXPECT_FALSE(handled) << "other system commands get the default handling";
}

TEST_F(ProgramTest, ClosingSavesAndFreesOnceAndLeavesTheChain) {
    StartProgram();
    bool handled = true;
    MainForm->WndProc(msg::Close, 0, 0, handled);
    EXPECT_FALSE(handled) << "the default handling then destroys the window";
    EXPECT_TRUE(MainForm->ShutDown());
    EXPECT_EQ(ClipVw, nullptr);
    EXPECT_EQ(ClipText, nullptr);
    EXPECT_EQ(ClipList, nullptr);
    EXPECT_EQ(ReserveList, nullptr);
    EXPECT_EQ(Chain.Left.size(), 1u);
    EXPECT_EQ(Host.Closed.size(), 1u) << "the last member closed the hidden window";
    EXPECT_EQ(App.Calls.back(), "HelpQuit");

    // ClipVw and the lists are null by now, so the exit steps must not run again; a count of 2
    // below would mean the chain was left twice.
    MainForm->WndProc(msg::Close, 0, 0, handled);
    EXPECT_EQ(Chain.Left.size(), 1u) << "a second close does nothing twice";
}

TEST_F(ProgramTest, SessionEndRunsTheExitPath) {
    StartProgram();
    // The query only asks; EndSession then tells the outcome, with a nonzero wParam if the session
    // really ends. Exiting on the query would leave the program shut down in a session that
    // another program kept alive.
    EXPECT_EQ(Send(msg::QueryEndSession), 1) << "logging off is never refused";
    EXPECT_FALSE(MainForm->ShutDown());
    Send(msg::EndSession, 0); // the session goes on after all
    EXPECT_FALSE(MainForm->ShutDown());
    Send(msg::EndSession, 1);
    EXPECT_TRUE(MainForm->ShutDown());
    EXPECT_EQ(ClipVw, nullptr);
}

TEST_F(ProgramTest, HookFollowsThePlacementMode) {
    StartProgram();
    EXPECT_TRUE(Hook.Installed.empty()) << "mode 0: no hook";
    bool canClose = true;
    // With no hook put on at start, closing must neither try to take one off nor report a failure.
    MainForm->FormCloseQuery(canClose);
    EXPECT_EQ(Hook.Uninstalls, 0);
    EXPECT_TRUE(App.Boxes.empty());
}

TEST_F(ProgramTest, HookFailuresAreReportedAndTheProgramGoesOn) {
    WndPos.Pos = 5;
    Hook.InstallResult = false;
    StartProgram();
    ASSERT_EQ(Hook.Installed, std::vector<Hwnd>{FormWnd.Handle()});
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_EQ(App.Boxes[0].owner, nullptr);
    EXPECT_EQ(App.Boxes[0].text, "can't install hook");
    EXPECT_EQ(App.Boxes[0].caption, "error");
    EXPECT_NE(ClipVw, nullptr);

    // Starts as false so that the check shows FormCloseQuery itself allows the close.
    bool canClose = false;
    MainForm->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(Hook.Uninstalls, 0) << "a hook that never went on is not taken off";
    EXPECT_EQ(App.Boxes.size(), 1u);
}

TEST_F(ProgramTest, AFailedUninstallAtExitIsReportedAndShutDownGoesOn) {
    WndPos.Pos = 5;
    Hook.UnInstallResult = false;
    StartProgram();
    WndPos.Pos = 0; // switched off since, yet what is installed still comes off at exit
    bool canClose = false;
    MainForm->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(Hook.Uninstalls, 1);
    ASSERT_EQ(App.Boxes.size(), 1u);
    // At exit the box belongs to the main form, whereas the box for a failed install at start has
    // no owner.
    EXPECT_EQ(App.Boxes[0].owner, FormWnd.Handle());
    EXPECT_EQ(App.Boxes[0].text, "Fail UnInstallHook");
    EXPECT_EQ(ClipVw, nullptr) << "shut-down goes on";
}

TEST_F(ProgramTest, TheTrayIconStandsForTheProgramFromStartToExit) {
    StartProgram();
    ASSERT_EQ(Tray.Icons.size(), 1u);
    // A reference into the fake's own container: it must not be used after Restart, which drops
    // the shell's icons.
    const TNotifyRecord& icon = Tray.Icons.begin()->second;
    EXPECT_EQ(icon.hWnd, FormWnd.Handle()) << "the list window hears the icon's mouse";
    EXPECT_EQ(icon.hIcon, App.IconHandle());
    EXPECT_STREQ(icon.szTip, "Mobrey");

    Tray.Restart(); // the shell re-created the task bar
    MainForm->TaskbarCreated();
    EXPECT_EQ(Tray.Icons.size(), 1u) << "the icon comes back";

    bool canClose = true;
    MainForm->FormCloseQuery(canClose);
    EXPECT_TRUE(Tray.Icons.empty());
    EXPECT_EQ(TaskTray, nullptr);
    EXPECT_TRUE(App.Boxes.empty());
}

TEST_F(ProgramTest, AnIconTheShellRefusesIsToldOnceAndTheProgramRunsOn) {
    Tray.RefuseAdd = true;
    StartProgram();
    ASSERT_EQ(App.Boxes.size(), 1u);
    // The same text as what() of the ETrayErr thrown for a refused add.
    EXPECT_EQ(App.Boxes[0].text, "RASエラー : Shell_NotifyIcon()の呼び出しに失敗しました");
    EXPECT_EQ(App.Boxes[0].owner, nullptr);
    EXPECT_NE(KeyList, nullptr) << "start-up went on past the icon";
    OtherProgramCopies("still recording");
    EXPECT_EQ(ClipBox.Item(0), "still recording");

    MainForm->TaskbarCreated(); // still refused: no second message
    EXPECT_EQ(App.Boxes.size(), 1u);
    Tray.RefuseAdd = false;
    MainForm->TaskbarCreated();
    EXPECT_EQ(Tray.Icons.size(), 1u) << "a later task bar gets the icon";
}


TEST_F(ProgramTest, StoredBoundsOnAMonitorNoLongerThereComeBackIntoView) {
    // On a screen 1920 wide, a window 131 wide can have its left edge at 1789 at most, so 5000 has
    // to change. The stored top of 300 fits and must stay.
    Reg.SetDword(PositionKey, "left", 5000); // the second monitor is gone
    Reg.SetDword(PositionKey, "top", 300);
    StartProgram();
    const TBounds b = FormWnd.Bounds();
    EXPECT_LT(b.Left + b.Width, 1920 + 1) << "inside the one monitor left";
    EXPECT_GE(b.Left, 0);
    EXPECT_EQ(b.Top, 300);
    EXPECT_EQ(b.Width, 131) << "moved, not resized";
}

TEST_F(ProgramTest, TheHookReportsPlaceTheListWindowBesideTheActivatedWindow) {
    Hwnd editor = test::FakeHwnd(60);
    auto& w = Windows.Put(editor);
    w.Style = 0x00CF0000;
    // The rectangle holds left, top, right and bottom, while TBounds holds left, top, width and
    // height. Placed to the right, the list window therefore takes 500 as its left and 50 as its
    // top.
    w.Rect = {100, 50, 500, 350};
    StartProgram();
    // Changed after start-up, so the mode has to be read when a report arrives. The reports are
    // sent by hand and need no installed hook.
    WndPos.Pos = 2; // right of it
    Send(msg::HookWindow, reinterpret_cast<WParam>(editor));
    EXPECT_EQ(FormWnd.Bounds(), (TBounds{500, 50, 131, 205}));
    EXPECT_FALSE(FormWnd.Visible()) << "placed, not shown";

    // HookForeground is sent without a window handle, so the foreground window must be set first.
    // Placed to the left, the list window starts at 300 - 131 = 169 and ends at the editor's left
    // edge.
    Windows.Foreground = editor;
    w.Rect = {300, 60, 700, 360};
    WndPos.Pos = 1; // left of it
    Send(msg::HookForeground);
    EXPECT_EQ(FormWnd.Bounds().Left, 300 - 131);
    EXPECT_EQ(LastForeground, editor);
}


TEST_F(ProgramTest, HotkeysAnotherProgramHoldsAreNamedOnceWhenTheProgramIsUp) {
    // Both hotkeys use Z and differ only in Shift, so the message has to name the whole
    // combination that failed, not just the key.
    const TKeyRecord defaults[] = {{1001, 'Z', ssCtrl | ssAlt}, {1002, 'Z', ssCtrl | ssAlt | ssShift}};
    Files.Files["DefHtKey.200"] = EncodeKeyRecords(defaults);
    // These are the modifier bits of the system's hotkey registration, not the ss bits kept in the
    // key file; the refusal only happens if the program translates one into the other.
    Hotkeys.Taken = {{ModControl | ModAlt, 'Z'}};
    MainForm = new TMainForm(Prog, FormWnd, ClipBox, Memo, ReserveBox);
    MainForm->FormCreate();
    EXPECT_TRUE(App.Boxes.empty()) << "not over a half-built window";
    FormWnd.SetVisible(true);
    MainForm->FormShow();
    DeliverPosted();
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_NE(App.Boxes[0].text.find("Ctrl+Alt+Z"), std::string::npos) << App.Boxes[0].text;
    EXPECT_EQ(App.Boxes[0].text.find("Ctrl+Alt+Shift+Z"), std::string::npos) << "registered";

    bool canClose = true;
    MainForm->FormCloseQuery(canClose);
    // A hotkey that could not be registered still belongs in the user's file. Dropping it would
    // lose the binding for good because another program held it once.
    EXPECT_EQ(Files.Files["UsrHtKey.200"], Files.Files["DefHtKey.200"]) << "both kept";
}

} // namespace
} // namespace mob

namespace mob {
namespace {

TEST(StartFolder, TheSystemsOwnFoldersAreToldInAnyCaseAndAProgramsFolderIsItsPathsStart) {
    // The empty entry must match nothing: the case with an empty folder expects false, which a
    // plain comparison would get wrong. Folders are compared whole, so a subfolder of system32 is
    // not a system folder, while a trailing backslash makes no difference.
    const std::vector<Utf8Text> system = {"C:\\Windows\\system32", "", "C:\\Windows"};
    struct Case {
        const char* folder;
        bool isSystem;
    };
    const Case cases[] = {
        {"C:\\Windows\\system32", true}, {"c:\\WINDOWS\\System32\\", true},
        {"C:\\Windows", true},           {"C:\\Windows\\system32\\sub", false},
        {"C:\\Tools\\Mobrey", false},    {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSystemFolder(Utf8Text(c.folder), system), c.isSystem) << c.folder;
    // The last backslash goes along with the file name, and a path without any folder gives an
    // empty text.
    EXPECT_EQ(FolderOf("C:\\Tools\\Mobrey\\Mobrey.exe"), "C:\\Tools\\Mobrey");
    EXPECT_EQ(FolderOf("Mobrey.exe"), "");
}

} // namespace
} // namespace mob
