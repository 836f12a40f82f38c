#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include "app/tasktray.h"
#include "app/win32/wintray.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::TestWindow;

// Whether the shell shows an icon of this window and id: only a known icon can be modified.
bool ShellShowsIcon(HWND wnd, UINT id) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = wnd;
    data.uID = id;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

class WinTrayTest : public ::testing::Test {
  protected:
    win::TWinTrayShell Shell{GetModuleHandleW(nullptr)};
    TestWindow Owner;
};

TEST_F(WinTrayTest, TheIconIsShownForTheOwnerWindowUntilTheTrayIsFreed) {
    ASSERT_NE(Owner.Wnd(), nullptr);
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
    {
        // A double-byte tip of the full 63 bytes, as the ANSI call takes it.
        std::string tip = "Mobrey ";
        while (tip.size() + 2 <= 63)
            tip += "\x82\xa0";
        TTaskTray tray(Shell, Owner.Wnd(), icon, "", tip);
        EXPECT_TRUE(ShellShowsIcon(Owner.Wnd(), 1));
        EXPECT_FALSE(ShellShowsIcon(Owner.Wnd(), 2)) << "the probe tells icons apart";
    }
    EXPECT_FALSE(ShellShowsIcon(Owner.Wnd(), 1));
}

TEST_F(WinTrayTest, TheIconComesBackAfterItWasLostAndARefusalIsReported) {
    TTaskTray tray(Shell, Owner.Wnd(), LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), "", "Mobrey");
    // As after a restart of the shell: the icon is gone without the program's doing.
    ASSERT_TRUE(Shell.DeleteIcon(tray.Record()));
    ASSERT_FALSE(ShellShowsIcon(Owner.Wnd(), 1));
    EXPECT_TRUE(tray.AddAgain());
    EXPECT_TRUE(ShellShowsIcon(Owner.Wnd(), 1));

    TNotifyRecord stranger = tray.Record();
    stranger.uID = 9;
    EXPECT_FALSE(Shell.DeleteIcon(stranger)) << "an icon the shell never had";
}

TEST_F(WinTrayTest, ANamedIconIsLoadedFromTheShellsModule) {
    // The system's own module stands in for the program's: it has icons, the tests do not.
    win::TWinTrayShell system(GetModuleHandleW(L"user32.dll"));
    TTaskTray tray(system, Owner.Wnd(), nullptr, "#32512", "Mobrey");
    EXPECT_NE(tray.Record().hIcon, nullptr);
    EXPECT_EQ(system.LoadIconResource("NOSUCHICON"), nullptr);
}

} // namespace
} // namespace mob
