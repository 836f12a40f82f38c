// Saves seen from outside: names beside the data files neither stop a save nor go, except
// the program's own leftovers of a save cut short; a file that cannot be replaced at exit is
// named in a message with 再試行, and once the obstacle is gone the retry saves everything.
#include "e2e/history_support.h"

namespace mob::e2e {
namespace {

class SavesTest : public ViewsTest {
  protected:
    // Starts Mobrey and waits until it is up, failing on a message box at start-up.
    Mobrey& StartQuietly() {
        Mobrey& m = Start();
        EXPECT_TRUE(PumpUntil([&] { return ShownMessageBox(m.Pid()) || m.Ready(); }));
        EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr)
            << "told at start-up: " << Utf8(MessageOf(ShownMessageBox(m.Pid())));
        EXPECT_TRUE(m.WaitReady());
        FindViews(m);
        return m;
    }
    // Names in the folder that look like the program's temporary files.
    std::vector<std::wstring> TemporariesLeft() const {
        std::vector<std::wstring> left;
        for (const std::wstring& name : NamesIn(Folder))
            if (name.find(L".mobrey-tmp.") != std::wstring::npos) left.push_back(name);
        return left;
    }
};

TEST_F(SavesTest, OwnLeftoversGoAtStartOtherNamesStayAndNoneStopsTheSave) {
    // What a save killed half-way leaves, and what a user or an older version may keep.
    ASSERT_TRUE(WriteBytes(In(L"Text.200.mobrey-tmp.1"), "cut"));
    ASSERT_TRUE(WriteBytes(In(L"UsrKey.200.mobrey-tmp.2"), "cut"));
    ASSERT_TRUE(WriteBytes(In(L"Text.200.mobrey-tmp.1.txt"), "the user's"));
    ASSERT_TRUE(CreateDirectoryW(In(L"Text.200.tmp").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(In(L"Text.200.mobrey-tmp.3").c_str(), nullptr));
    Mobrey& m = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    EXPECT_FALSE(Exists(In(L"Text.200.mobrey-tmp.1")));
    EXPECT_FALSE(Exists(In(L"UsrKey.200.mobrey-tmp.2")));
    EXPECT_EQ(FileBytes(In(L"Text.200.mobrey-tmp.1.txt")), "the user's");

    Copy("first");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"first"}), std::vector<std::string>{"first"});
    Copy("second");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"second", "first"}),
              (std::vector<std::string>{"second", "first"}));
    PostMessageW(m.Form(), WM_CLOSE, 0, 0);
    HWND told = nullptr;
    PumpUntil([&] { return (told = ShownMessageBox(m.Pid())) != nullptr || !m.Running(); });
    EXPECT_EQ(told, nullptr) << "at exit: " << Utf8(MessageOf(told));
    EXPECT_EQ(m.Process.WaitExit(), 0u);

    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"second", "first"}));
    EXPECT_TRUE(IsFolder(In(L"Text.200.tmp")));
    EXPECT_TRUE(IsFolder(In(L"Text.200.mobrey-tmp.3")));
    EXPECT_EQ(TemporariesLeft(),
              (std::vector<std::wstring>{L"Text.200.mobrey-tmp.1.txt", L"Text.200.mobrey-tmp.3"}))
        << "the save's own temporary file went";
}

TEST_F(SavesTest, AFileThatCannotBeReplacedAtExitIsNamedAndRetrySavesItOnceTheObstacleIsGone) {
    const std::string old = EntriesFile({"old"});
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), old));
    Mobrey& m = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"old"}), std::vector<std::string>{"old"});
    Copy("new");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"new", "old"}),
              (std::vector<std::string>{"new", "old"}));
    // After the program read its files: the history marked read-only, and a folder where
    // the key bindings go.
    ASSERT_TRUE(SetFileAttributesW(In(L"Text.200").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryW(In(L"UsrKey.200").c_str(), nullptr));

    PostMessageW(m.Form(), WM_CLOSE, 0, 0);
    HWND box = WaitMessageBox(m);
    ASSERT_NE(box, nullptr) << "no message at exit";
    const std::wstring message = MessageOf(box);
    EXPECT_NE(message.find(L"「Text.200」を保存できませんでした。"), std::wstring::npos)
        << Utf8(message);
    EXPECT_NE(message.find(L"「UsrKey.200」を保存できませんでした。"), std::wstring::npos)
        << Utf8(message);
    EXPECT_NE(message.find(L"失われます"), std::wstring::npos) << Utf8(message);
    HWND retry = GetDlgItem(box, IDRETRY);
    ASSERT_NE(retry, nullptr) << "no 再試行 button";
    EXPECT_NE(TextOf(retry).find(L"再試行"), std::wstring::npos) << Utf8(TextOf(retry));
    EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr);
    EXPECT_EQ(FileBytes(In(L"Text.200")), old) << "the old file stays while the user decides";

    ASSERT_TRUE(SetFileAttributesW(In(L"Text.200").c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(RemoveDirectoryW(In(L"UsrKey.200").c_str()));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDRETRY, BN_CLICKED), reinterpret_cast<LPARAM>(retry));
    HWND again = nullptr;
    PumpUntil([&] {
        HWND shown = ShownMessageBox(m.Pid());
        if (shown && shown != box) again = shown;
        return again != nullptr || !m.Running();
    });
    EXPECT_EQ(again, nullptr) << "asked again: " << Utf8(MessageOf(again));
    if (again) PostMessageW(again, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(m.Process.WaitExit(), 0u);

    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"new", "old"}));
    EXPECT_FALSE(IsFolder(In(L"UsrKey.200")));
    EXPECT_TRUE(FileBytes(In(L"UsrKey.200")).has_value());
    EXPECT_TRUE(TemporariesLeft().empty());
}

} // namespace
} // namespace mob::e2e
