/*
 * Checks TTaskTray against a fake shell that keeps the icons shown and logs its calls by name.
 * Constructing a tray adds its icon, AddAgain adds the same record after the task bar was
 * re-created, and destruction removes it. A failure while constructing is thrown as ETrayErr,
 * while AddAgain returns false and the destructor stays silent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/tasktray.h"
#include "support/fakes.h"
#include "support/faketray.h"

namespace mob {
namespace {

// Made-up handles that only need to differ: 1 gives 0x7010 and 2 gives 0x7020.
Hicon FakeIcon(std::uintptr_t n) {
    return reinterpret_cast<Hicon>(0x7000 + n * 0x10);
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

class TaskTrayTest : public ::testing::Test {
  protected:
    // The caller must keep the result in a variable while it looks at the icon, because a dropped
    // tray is freed at once and takes its icon along.
    std::unique_ptr<TTaskTray> Make(const AnsiText& tip = "Mobrey", const Utf8Text& resource = "") {
        return std::make_unique<TTaskTray>(Shell, Owner, FakeIcon(1), resource, tip);
    }
    // The one icon the shell shows.
    TNotifyRecord Shown() {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // noted and an empty record handed back.
        if (Shell.Icons.size() != 1) {
            ADD_FAILURE() << "the shell shows " << Shell.Icons.size() << " icons";
            return {};
        }
        return Shell.Icons.begin()->second;
    }

    // Trays are locals of the test bodies, so this shell outlives them and can be read after they
    // are gone.
    test::FakeTrayShell Shell;
    const Hwnd Owner = test::FakeHwnd(1);
};

TEST_F(TaskTrayTest, TheShellGetsTheAnsiRecordOfTheOwnerWindow) {
    auto tray = Make();
    const TNotifyRecord r = Shown();
    EXPECT_EQ(r.cbSize, 88u);
    EXPECT_EQ(r.hWnd, Owner);
    EXPECT_EQ(r.uID, 1u);
    EXPECT_EQ(r.uFlags, 7u);
    EXPECT_EQ(r.uCallbackMessage, 0x806u);
    EXPECT_EQ(r.hIcon, FakeIcon(1));
    // The initializer fills the rest of the 64 bytes with zeros, so memcmp also checks the unused
    // tail, which a string comparison would skip.
    char tip[64] = "Mobrey";
    EXPECT_EQ(std::memcmp(r.szTip, tip, sizeof tip), 0) << "the tip, its zero, then zeros";
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"add"})) << "no resource asked for";
    EXPECT_EQ(tray->Owner(), Owner);
}

TEST_F(TaskTrayTest, ANamedIconComesFromTheProgramsResourcesInsteadOfTheHandle) {
    Shell.Resources["TRAYICON"] = FakeIcon(2);
    auto tray = Make("Mobrey", "TRAYICON");
    EXPECT_EQ(Shown().hIcon, FakeIcon(2));
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"load TRAYICON", "add"}));
}

struct TipCase {
    const char* what;
    std::string tip;
    bool fits;
};

TEST_F(TaskTrayTest, TheTipHoldsAtMost63AnsiBytesAndALongerOneAddsNothing) {
    // The limit counts bytes, not characters, and leaves one of the 64 for the closing zero: 31
    // double-byte characters take 62 and one more byte makes 63, but 32 take 64 and are refused.
    const std::vector<TipCase> cases = {
        {"empty", "", true},
        {"63 single-byte characters", std::string(63, 'x'), true},
        {"64 single-byte characters", std::string(64, 'x'), false},
        {"31 double-byte characters", Repeat("\x82\xa0", 31), true},
        {"32 double-byte characters", Repeat("\x82\xa0", 32), false},
        {"31 double-byte characters and one more byte", Repeat("\x82\xa0", 31) + "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh shell empties the call log too, so the check for no shell call sees this case
        // alone.
        Shell = test::FakeTrayShell{};
        if (c.fits) {
            auto tray = Make(c.tip);
            EXPECT_EQ(std::string(Shown().szTip), c.tip);
            EXPECT_EQ(tray->Record().szTip[c.tip.size()], '\0');
            continue;
        }
        try {
            Make(c.tip);
            ADD_FAILURE() << "a tip of " << c.tip.size() << " bytes was accepted";
        } catch (const ETrayErr& e) {
            EXPECT_STREQ(e.what(), "RASエラー : タスクトレイのアイコンタイトルは63文字までです");
            EXPECT_EQ(e.Detail(), "タスクトレイのアイコンタイトルは63文字までです");
            EXPECT_EQ(e.ErrorCode(), 0u);
        }
        EXPECT_TRUE(Shell.Calls.empty()) << "no shell call";
        EXPECT_TRUE(Shell.Icons.empty());
    }
}

TEST_F(TaskTrayTest, ARefusedAddRaisesTheShellsErrorCodeWithAFixedMessage) {
    Shell.RefuseAdd = true;
    // The shell's code travels beside the message in ErrorCode; a tip that is too long reports 0
    // there, as no shell call was made.
    Shell.ErrorOnRefusal = 1460;
    try {
        Make();
        ADD_FAILURE() << "a refused add was taken for success";
    } catch (const ETrayErr& e) {
        EXPECT_STREQ(e.what(), "RASエラー : Shell_NotifyIcon()の呼び出しに失敗しました")
            << "the code is not part of the message";
        EXPECT_EQ(e.Detail(), "Shell_NotifyIcon()の呼び出しに失敗しました");
        EXPECT_EQ(e.ErrorCode(), 1460u);
    }
    EXPECT_TRUE(Shell.Icons.empty());
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"add"})) << "not removed, never added";
}

TEST_F(TaskTrayTest, TheErrorIsAStandardExceptionThatAnyHandlerCanShow) {
    // Binding to a const reference keeps the temporary alive to the end of the test, and what() is
    // reached through the base class.
    const std::exception& e = ETrayErr("詳細", 7);
    EXPECT_STREQ(e.what(), "RASエラー : 詳細");
}

TEST_F(TaskTrayTest, FreeingTheTrayRemovesItsIconAndARefusalIsSwallowed) {
    Make().reset();
    EXPECT_TRUE(Shell.Icons.empty());
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"add", "delete"}));

    auto tray = Make();
    Shell.RefuseDelete = true;
    // An exception leaving a destructor would normally end the program, so a refused removal must
    // stay inside it.
    EXPECT_NO_THROW(tray.reset());
    EXPECT_EQ(Shell.Calls.back(), "delete");
}

TEST_F(TaskTrayTest, AfterTheTaskBarIsRecreatedTheSameIconIsAddedAgain) {
    auto tray = Make("Mobrey");
    const TNotifyRecord first = Shown();
    Shell.Restart();
    EXPECT_TRUE(tray->AddAgain());
    EXPECT_EQ(Shown(), first) << "the same record";

    EXPECT_FALSE(tray->AddAgain()) << "the shell refuses an icon it already shows";
    Shell.Restart();
    // A refused AddAgain must leave the tray usable, so that a later call can still bring the icon
    // back.
    Shell.RefuseAdd = true;
    EXPECT_FALSE(tray->AddAgain());
    Shell.RefuseAdd = false;
    EXPECT_TRUE(tray->AddAgain());
    tray.reset();
    EXPECT_TRUE(Shell.Icons.empty()) << "the re-added icon goes at the end too";
}

} // namespace
} // namespace mob
