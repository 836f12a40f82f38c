// The property dialog's page 詳細 of the real program, driven with the mouse and the keyboard:
// the start with Windows in the current user's Run key, and the programs whose copies are
// never recorded, told apart by the program that owns the clipboard.
#include <cstring>

#include "e2e/dialogs_support.h"

namespace mob::e2e {
namespace {

constexpr WORD PropertiesKey = VK_F11;
const Binding PropertiesBinding{8, PropertiesKey, NoShift};

constexpr const wchar_t* RunKeyPath = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* RunValue = L"Mobrey";
constexpr const wchar_t* StartBox = L"Windowsの起動時に開始する";

std::optional<std::wstring> RunCommand() {
    std::optional<StoredValue> v = ReadStored(RunKeyPath, RunValue);
    if (!v) return std::nullopt;
    EXPECT_EQ(v->Type, static_cast<DWORD>(REG_SZ));
    std::wstring text(v->Bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), v->Bytes.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

bool SetRunCommand(const std::wstring& command) {
    const std::string bytes(reinterpret_cast<const char*>(command.c_str()),
                            (command.size() + 1) * sizeof(wchar_t));
    return Store(RunKeyPath, RunValue, REG_SZ, bytes);
}

void RemoveRunValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RunKeyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, RunValue);
    RegCloseKey(key);
}

std::wstring Lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The file name of this test program: the program whose window owns the test's copies.
std::string OwnFileName() {
    const std::wstring path = test::win::ExePath();
    return Utf8(path.substr(path.find_last_of(L"\\/") + 1));
}

class DetailPageTest : public ViewsTest {
  protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // A value left in this prefix would start the program with every Wine session.
        RemoveRunValue();
        ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf({PropertiesBinding})));
    }
    void TearDown() override {
        ViewsTest::TearDown();
        RemoveRunValue();
    }

    // The dialog up, turned to the page 詳細.
    DialogView OpenDetailPage(Mobrey& m) {
        DialogView d = OpenPropertiesWith(m, PropertiesKey);
        EXPECT_TRUE(TurnToPage(d, DetailPage)) << "the page 詳細 did not come to the front";
        return d;
    }
    // OK or Cancel clicked with the mouse; the dialog gone.
    void CloseWith(const DialogView& d, const wchar_t* button) {
        ASSERT_TRUE(ClickWithMouse(d.Button(button)));
        ASSERT_TRUE(PumpUntil([&] { return !d.Shown(); })) << Utf8(button) << " left it open";
    }
    std::optional<bool> StartChecked(const DialogView& d) {
        return Checked(d.Button(StartBox, 0, d.Page(DetailPage)));
    }

    // MobCtl of the build, another program that copies: its copies are the ones that count.
    bool OtherProgramCopies(const std::string& text) {
        test::win::ChildProcess ctl;
        const std::wstring args = L"put \"" + std::wstring(text.begin(), text.end()) + L"\"";
        return ctl.Start(test::win::ExeFolder() + L"\\MobCtl.exe", args, Folder) &&
               ctl.WaitExit() == 0u;
    }
};

TEST_F(DetailPageTest, TheStartBoxWritesAndRemovesTheRunValueOnOkAndTellsWhatTheKeyHolds) {
    Mobrey& m = StartReady();
    const std::wstring quoted = L"\"" + test::win::ExeFolder() + L"\\Mobrey.exe\"";

    DialogView d = OpenDetailPage(m);
    ASSERT_EQ(StartChecked(d), false);
    const HWND box = d.Button(StartBox, 0, d.Page(DetailPage));
    ASSERT_TRUE(ClickWithMouse(box));
    ASSERT_TRUE(PumpUntil([&] { return Checked(box) == true; })) << "the click did not check it";
    EXPECT_FALSE(RunCommand()) << "written on the click";
    ASSERT_NO_FATAL_FAILURE(CloseWith(d, L"OK"));
    ASSERT_TRUE(RunCommand()) << "OK did not write the Run value";
    EXPECT_EQ(Lower(*RunCommand()), Lower(quoted));

    // Removed in the system's settings meanwhile: the page shows it so.
    RemoveRunValue();
    d = OpenDetailPage(m);
    EXPECT_EQ(StartChecked(d), false) << "the page did not read the Run key again";
    ASSERT_NO_FATAL_FAILURE(CloseWith(d, L"Cancel"));
    ASSERT_TRUE(SetRunCommand(quoted));
    d = OpenDetailPage(m);
    EXPECT_EQ(StartChecked(d), true) << "the page did not read the Run key again";

    ASSERT_TRUE(ClickWithMouse(box));
    ASSERT_TRUE(PumpUntil([&] { return Checked(box) == false; }));
    ASSERT_NO_FATAL_FAILURE(CloseWith(d, L"OK"));
    EXPECT_FALSE(RunCommand()) << "OK did not remove the Run value";
    ASSERT_EQ(m.Close(), 0u);
}

TEST_F(DetailPageTest, AListedProgramsCopyIsNotRecordedTheSameTextFromAnotherIsAndTheListStays) {
    // Typed in capitals: names compare without regard to case.
    std::string typed = OwnFileName();
    CharUpperBuffA(typed.data(), static_cast<DWORD>(typed.size()));
    Mobrey& m = StartReady();
    DialogView d = OpenDetailPage(m);
    const HWND page = d.Page(DetailPage);
    const HWND name = d.Nth(L"Edit", 0, page), list = d.Nth(L"ListBox", 0, page);
    ASSERT_TRUE(TypeInto(name, typed));
    ASSERT_TRUE(ClickWithMouse(d.Button(L"追加", 0, page)));
    ASSERT_TRUE(PumpUntil([&] { return RowsOf(list) == std::vector<std::string>{typed}; }))
        << "the name did not come into the list";
    EXPECT_EQ(TextOf(name), L"") << "the box is ready for the next name";
    ASSERT_NO_FATAL_FAILURE(CloseWith(d, L"OK"));

    // The program reads each change before the next is made: one read late would find the
    // next copy already there and take the two for one.
    Copy("secret");
    ASSERT_TRUE(LetTheProgramCatchUp(m.Form()));
    ASSERT_TRUE(OtherProgramCopies("marker"));
    EXPECT_EQ(WaitRows(Views.ClipListBox, {"marker"}), (std::vector<std::string>{"marker"}))
        << "the listed program's copy was recorded";
    ASSERT_TRUE(OtherProgramCopies("secret"));
    EXPECT_EQ(WaitRows(Views.ClipListBox, {"secret", "marker"}),
              (std::vector<std::string>{"secret", "marker"}));
    ASSERT_EQ(m.Close(), 0u);

    std::optional<StoredValue> stored = ReadStored(ClipOptionKeyPath, L"ExcludedPrograms");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Type, static_cast<DWORD>(REG_MULTI_SZ));

    // After a restart: still listed, still passed over.
    Mobrey& again = StartReady();
    Copy("again");
    ASSERT_TRUE(LetTheProgramCatchUp(again.Form()));
    ASSERT_TRUE(OtherProgramCopies("after"));
    EXPECT_EQ(WaitRows(Views.ClipListBox, {"after", "secret", "marker"}),
              (std::vector<std::string>{"after", "secret", "marker"}));
    d = OpenDetailPage(again);
    EXPECT_EQ(RowsOf(d.Nth(L"ListBox", 0, d.Page(DetailPage))), std::vector<std::string>{typed});
    ASSERT_NO_FATAL_FAILURE(CloseWith(d, L"Cancel"));
    ASSERT_EQ(again.Close(), 0u);
}

// Windows starts the programs of the Run key in its own system folder: the program's files
// are then the ones beside it, as when it is started from its folder by hand.
TEST_F(DetailPageTest, StartedInTheSystemFolderAsWindowsStartsItItKeepsItsFilesBesideItself) {
    for (const wchar_t* file : {L"Mobrey.exe", L"MobHook.dll"})
        ASSERT_TRUE(
            CopyFileW((test::win::ExeFolder() + L"\\" + file).c_str(), In(file).c_str(), FALSE));
    wchar_t system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::wstring strayHistory = std::wstring(system) + L"\\Text.200";
    DeleteFileW(strayHistory.c_str());
    {
        Mobrey m;
        ASSERT_TRUE(m.Process.Start(In(L"Mobrey.exe"), L"", system));
        ASSERT_TRUE(m.WaitReady());
        Copy("started with Windows");
        ASSERT_TRUE(LetTheProgramCatchUp(m.Form()));
        ASSERT_EQ(m.Close(), 0u);
    }
    const bool stray = Exists(strayHistory);
    DeleteFileW(strayHistory.c_str());
    EXPECT_FALSE(stray) << "the history went to the system folder";
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"started with Windows"}));
}

} // namespace
} // namespace mob::e2e
