// The help key as a user meets it: F1 in the list window opens the page that lies beside the
// program in the browser, an old WinHelp file beside the program is asked for instead, and
// the user is told when there is no page or nothing to open it with.
#include "e2e/help_support.h"
#include "e2e/listwindow_support.h"

namespace mob::e2e {
namespace {

class HelpTest : public MobreyTest {
  protected:
    void TearDown() override {
        copies_.clear(); // ended before their folder goes
        MobreyTest::TearDown();
    }

    static std::wstring BesideBuiltProgram(const std::wstring& name) {
        return test::win::ExeFolder() + L"\\" + name;
    }

    // The stand-in browser's command, writing to the test's folder.
    std::wstring Record() const { return In(L"opened.txt"); }
    std::wstring RecorderCommand() const {
        return L"\"" + test::win::ExePath() + L"\" " + WideOf(RecordOpenArg) + L" \"" + Record() +
               L"\" \"%1\"";
    }

    // Mobrey as a user installs it in a folder of their own: the program and its hook library
    // copied into the test's folder and started from there, with only the help files the
    // test puts beside them.
    Mobrey& StartCopy() {
        for (const wchar_t* file : {L"Mobrey.exe", L"MobHook.dll"})
            EXPECT_TRUE(CopyFileW(BesideBuiltProgram(file).c_str(), In(file).c_str(), FALSE))
                << Narrow(file);
        copies_.push_back(std::make_unique<Mobrey>());
        Mobrey& m = *copies_.back();
        EXPECT_TRUE(m.Process.Start(In(L"Mobrey.exe"), L"", Folder))
            << "CreateProcess: " << GetLastError();
        return m;
    }

    // Up, called to the front the way a user does it: a double-click on the tray icon.
    void ShowInFront(Mobrey& m) {
        ASSERT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
        ASSERT_NO_FATAL_FAILURE(e2e::ShowInFront(m));
    }

    // What the stand-in browser was asked to open, once it was.
    std::optional<std::wstring> WaitOpened() {
        std::optional<std::string> opened;
        PumpUntil([&] { return (opened = FileBytes(Record())).has_value(); });
        if (!opened) return std::nullopt;
        return WideOfUtf8(*opened);
    }

  private:
    std::deque<std::unique_ptr<Mobrey>> copies_;
};

TEST_F(HelpTest, F1OpensThePageBesideTheProgramInTheBrowser) {
    HtmlFileType browser(RecorderCommand());
    ASSERT_TRUE(browser.Ready()) << "the .html type could not be pointed at the stand-in";
    const std::wstring page = BesideBuiltProgram(L"Mobrey.html");
    ASSERT_TRUE(Exists(page)) << "the build did not put the page beside the program";
    ASSERT_FALSE(Exists(BesideBuiltProgram(L"Mobrey2.hlp")));
    // The folder the program is started in is not where it lies: an old help file there is
    // not the program's.
    ASSERT_TRUE(WriteBytes(In(L"Mobrey2.hlp"), "not beside the program"));

    Mobrey& m = Start();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    ASSERT_TRUE(PressKey(VK_F1));

    const std::optional<std::wstring> opened = WaitOpened();
    ASSERT_TRUE(opened) << "F1 did not ask the shell to open anything";
    EXPECT_TRUE(SamePath(*opened, page)) << Utf8(*opened);
    EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr)
        << "told: " << Utf8(MessageOf(ShownMessageBox(m.Pid())));
    EXPECT_EQ(FindWindowW(HelpViewer::WindowClass, nullptr), nullptr) << "WinHelp was asked too";
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(HelpTest, AnOldHelpFileBesideTheProgramIsAskedForInstead) {
    HtmlFileType browser(RecorderCommand());
    ASSERT_TRUE(browser.Ready());
    ASSERT_TRUE(WriteBytes(In(L"Mobrey2.hlp"), "an old help file"));
    ASSERT_TRUE(
        CopyFileW(BesideBuiltProgram(L"Mobrey.html").c_str(), In(L"Mobrey.html").c_str(), FALSE));

    Mobrey& m = StartCopy();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    HelpViewer viewer;
    ASSERT_TRUE(PressKey(VK_F1));

    // Wine's viewer cannot read the file and says which one it was asked for.
    std::wstring told;
    EXPECT_TRUE(PumpUntil([&] {
        return !(told = viewer.MessageNaming(In(L"Mobrey2.hlp"))).empty();
    })) << "no help viewer came up for "
        << Utf8(In(L"Mobrey2.hlp"));
    EXPECT_FALSE(Exists(Record()))
        << "the shell was asked to open " << FileBytes(Record()).value_or("");
    // The viewer goes before the program ends, which tells it to quit.
    viewer.Close();
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(HelpTest, WithoutThePageTheUserIsToldWhichPageIsMissing) {
    HtmlFileType browser(RecorderCommand());
    ASSERT_TRUE(browser.Ready());
    Mobrey& m = StartCopy();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    ASSERT_TRUE(PressKey(VK_F1));

    HWND box = WaitMessageBox(m);
    ASSERT_NE(box, nullptr) << "nobody was told";
    EXPECT_TRUE(SamePath(MessageOf(box), L"ヘルプファイルが見つかりません: " + In(L"Mobrey.html")))
        << Utf8(MessageOf(box));
    EXPECT_FALSE(Exists(Record()));
    ASSERT_TRUE(PressOk(box));
    EXPECT_EQ(m.Close(), 0u);
}

TEST_F(HelpTest, APageThatNothingOpensIsReported) {
    HtmlFileType noBrowser(L"");
    ASSERT_TRUE(noBrowser.Ready());
    Mobrey& m = Start();
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    ASSERT_TRUE(PressKey(VK_F1));

    HWND box = WaitMessageBox(m);
    ASSERT_NE(box, nullptr) << "nobody was told";
    const std::wstring message = MessageOf(box);
    EXPECT_EQ(message.rfind(L"ヘルプを開けませんでした", 0), 0u) << Utf8(message);
    EXPECT_TRUE(ContainsPath(message, BesideBuiltProgram(L"Mobrey.html"))) << Utf8(message);
    ASSERT_TRUE(PressOk(box));
    EXPECT_EQ(m.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
