// Hostile sizes seen from outside: copies far beyond the text limit, a history file of 30
// million empty entries, and a table join of hundreds of megabytes. The program keeps
// running and answering, tells the user once, keeps every entry it had, and goes on
// recording and saving.
#include "e2e/listwindow_support.h"

namespace mob::e2e {
namespace {

using test::win::ClipboardBlock;
using Entries = std::vector<std::string>;

class LimitsTest : public ViewsTest {
  protected:
    // Another program copies a text of size bytes straight from a global block of its own,
    // so that the test holds the text once, and only while it is being copied.
    bool CopyLarge(std::size_t size, char fill) {
        test::win::OpenedClipboard clip(Writer.Wnd());
        if (!clip.IsOpen() || !EmptyClipboard()) return false;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size + 1);
        if (!block) return false;
        char* p = static_cast<char*>(GlobalLock(block));
        if (!p) {
            GlobalFree(block);
            return false;
        }
        memset(p, fill, size);
        p[size] = '\0';
        GlobalUnlock(block);
        if (SetClipboardData(CF_TEXT, block)) return true;
        GlobalFree(block);
        return false;
    }

    // The notice the program shows, read and closed; empty when none came.
    std::wstring TakeNotice(Mobrey& m) {
        const HWND box = WaitMessageBox(m);
        if (!box) return std::wstring();
        const std::wstring told = MessageOf(box);
        EXPECT_TRUE(PressOk(box)) << "the notice did not go";
        return told;
    }

    // Ends Mobrey as its exit does, answering every message box on the way.
    std::optional<DWORD> CloseAnswering(Mobrey& m, std::vector<std::wstring>& told) {
        PostMessageW(m.Form(), WM_CLOSE, 0, 0);
        PumpUntil([&] {
            if (HWND box = ShownMessageBox(m.Pid())) {
                told.push_back(MessageOf(box));
                EXPECT_TRUE(PressOk(box)) << "the message box did not go";
            }
            return !m.Running();
        });
        return m.Process.WaitExit();
    }

    std::string ClipboardText() {
        std::string block = ClipboardBlock(Writer.Wnd(), CF_TEXT).value_or("<no text>");
        return block.substr(0, block.find('\0'));
    }
};

bool Has(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

TEST_F(LimitsTest, CopiesFarBeyondTheLimitAreToldAndTheHistoryGoesOnAndIsSaved) {
    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    Copy("first");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"first"}), Entries{"first"});

    struct Huge {
        std::size_t size;
        std::wstring named;
    };
    for (const Huge& huge :
         {Huge{200000000, L"200,000,000 バイト"}, Huge{70 * 1024 * 1024, L"73,400,320 バイト"}}) {
        SCOPED_TRACE(huge.size);
        ASSERT_TRUE(CopyLarge(huge.size, 'x')) << "the test could not copy " << huge.size;
        const DWORD copied = GetClipboardSequenceNumber();
        const std::wstring told = TakeNotice(m);
        ASSERT_TRUE(m.Running()) << "the program ended";
        EXPECT_TRUE(Has(told, huge.named)) << Utf8(told);
        EXPECT_TRUE(Has(told, L"上限の 64 MB を超えるため、履歴に記録しませんでした"))
            << Utf8(told);
        EXPECT_TRUE(m.Answers());
        EXPECT_EQ(Rows(Views.ClipListBox), Entries{"first"});
        // The other program's copy is still there: nothing was written over it (read back,
        // it would cost the test as much memory again).
        EXPECT_EQ(GetClipboardSequenceNumber(), copied);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    }
    EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr) << "told more than once";

    Copy("next");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"next", "first"}), (Entries{"next", "first"}));
    std::vector<std::wstring> told;
    EXPECT_EQ(CloseAnswering(m, told), 0u);
    EXPECT_TRUE(told.empty()) << "at exit: " << Utf8(told.front());
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"next", "first"}));
}

TEST_F(LimitsTest, AHistoryOfThirtyMillionEmptyEntriesIsKeptAsideByteForByte) {
    const std::string zeros(30 * 1024 * 1024, '\0');
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), zeros));
    Mobrey& m = Start();
    ASSERT_TRUE(PumpUntil([&] { return ShownMessageBox(m.Pid()) || m.Ready() || !m.Running(); }));
    ASSERT_TRUE(m.Running()) << "the start failed";
    ASSERT_EQ(ShownMessageBox(m.Pid()), nullptr)
        << "told at start-up: " << Utf8(MessageOf(ShownMessageBox(m.Pid())));
    ASSERT_TRUE(m.WaitReady());
    FindViews(m);
    ASSERT_NE(Views.ClipListBox, nullptr);
    EXPECT_EQ(Rows(Views.ClipListBox), Entries{});
    Copy("new");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"new"}), Entries{"new"});

    std::vector<std::wstring> told;
    EXPECT_EQ(CloseAnswering(m, told), 0u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(Has(told[0], L"Text.200.unreadable")) << Utf8(told[0]);
    EXPECT_TRUE(FileBytes(In(L"Text.200.unreadable")) == zeros) << "not kept byte for byte";
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"new"}));
}

TEST_F(LimitsTest, ATableJoinOfHundredsOfMegabytesIsRefusedAndTheProgramGoesOn) {
    std::string tabs, lines;
    for (int i = 0; i < 20000; ++i) {
        tabs += "x\t";
        lines += "y\r\n";
    }
    tabs.resize(60000, 'x');
    lines.resize(60000, 'y');
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile({tabs, lines})));
    // J: copy as table columns (the universal tab).
    ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf({{21, 'J', NoShift}})));
    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
    for (int row : {0, 1}) {
        std::optional<RECT> r = RowRect(Views.ClipListBox, row);
        ASSERT_TRUE(r) << "no row " << row;
        ASSERT_TRUE(ClickAt(CentreOf(*r), row == 0 ? NoShift : ShiftKey));
    }
    const Selection both{{0, 1}, 1};
    ASSERT_EQ(WaitSelection(Views.ClipListBox, both), both);
    Copy("on the clipboard");

    ASSERT_TRUE(PressKey('J'));
    const std::wstring told = TakeNotice(m);
    EXPECT_TRUE(Has(told, L"選択した項目をつなげたテキスト（約 ")) << Utf8(told);
    EXPECT_TRUE(Has(told, L"上限の 64 MB を超えるため、つなげませんでした")) << Utf8(told);
    EXPECT_TRUE(m.Running());
    EXPECT_TRUE(m.Answers());
    EXPECT_EQ(ClipboardText(), "on the clipboard");
    EXPECT_EQ(Rows(Views.ClipListBox), (Entries{"on the clipboard", tabs, lines}));

    Copy("after");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"after", "on the clipboard", tabs, lines}),
              (Entries{"after", "on the clipboard", tabs, lines}));
    std::vector<std::wstring> atExit;
    EXPECT_EQ(CloseAnswering(m, atExit), 0u);
    EXPECT_TRUE(atExit.empty());
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"after", "on the clipboard", tabs, lines}));
}

} // namespace
} // namespace mob::e2e
