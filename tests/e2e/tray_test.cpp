// The tray icon across a restart of the shell: the new shell knows none of the old icons and
// announces its task bar to every top-level window; the program's icon is back, and a
// double-click on it still calls the list window up.
#include "e2e/listwindow_support.h"

#include <shellapi.h>

namespace mob::e2e {
namespace {

// The program's icon: the list window's, under the one identifier it uses.
constexpr UINT IconId = 1;

NOTIFYICONDATAW IconOf(HWND wnd) {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = wnd;
    data.uID = IconId;
    return data;
}

// Only an icon the shell shows can be changed; a change of nothing leaves it as it is.
bool ShellShowsIcon(HWND wnd) {
    NOTIFYICONDATAW data = IconOf(wnd);
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

class TrayTest : public ViewsTest {};

TEST_F(TrayTest, AfterTheShellAnnouncesANewTaskBarTheIconIsBackAndCallsTheWindowUp) {
    Mobrey& m = StartReady();
    const HWND form = m.Form();
    ASSERT_TRUE(PumpUntil([&] { return ShellShowsIcon(form); })) << "no tray icon at start";

    // As a restart of the shell leaves it: the icon gone, then the new task bar announced.
    NOTIFYICONDATAW data = IconOf(form);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_TRUE(PumpUntil([&] { return !ShellShowsIcon(form); }));
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbarCreated, 0u);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);

    EXPECT_TRUE(PumpUntil([&] { return ShellShowsIcon(form); })) << "the icon did not come back";
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    EXPECT_EQ(m.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
