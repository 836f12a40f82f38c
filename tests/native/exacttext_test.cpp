// Texts with characters that code page 932 lacks, through everything that shows or writes an
// entry: the memo and its copy, the copy commands, the case commands, the hotkeys that step
// and copy or change the case, and the saved list's two ways in. Unicode programs must get
// back exactly what was copied, code-page programs the bytes they always got.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/hotkeyactions.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "support/program.h"

namespace mob {
namespace {

// The emoji takes two UTF-16 units, hence two question marks in the bytes; é falls back to plain
// e.
const WideText Smile = u"\U0001F600 caf\u00e9"; // bytes "?? cafe"
// The won sign is a single unit and gives one question mark; ü falls back to u.
const WideText Won = u"\u20a9 \u00fcber";       // bytes "? uber"

class ExactTextTest : public test::ProgramTest {
  protected:
    void SetUp() override {
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        LastList = 0;
        // The history, newest first: Won, "plain", Smile.
        UnicodeProgramCopies(Smile);
        // A copy with bytes only, placed between the two Unicode ones, so that joins have to mix
        // both sorts of entry.
        OtherProgramCopies("plain");
        UnicodeProgramCopies(Won);
        Board.Writes = 0;
    }
    void Select(std::initializer_list<int> rows) {
        // Row -1 with false clears the whole selection, so each call starts afresh whatever the
        // previous case left.
        ClipBox.SetSelected(-1, false);
        for (int row : rows)
            ClipBox.SetSelected(row, true);
    }
    void PressHotkey(std::int32_t id) {
        LResult r = 0;
        // Sent as a window message, so the way from the message to the action is covered too, not
        // just the action.
        DispatchSharedMessage(Host, Host.Members->Handle, msg::Hotkey, static_cast<WParam>(id), 0, r);
    }
    // What a Unicode program pastes now.
    WideText Pasted() const {
        // Without a Unicode form the bytes are widened one by one, which is right for ASCII only;
        // a test with other code-page text would need a real conversion.
        return Board.Unicode.empty() ? WideText(Board.Text.begin(), Board.Text.end())
                                     : Board.Unicode;
    }
    std::vector<TClipEntry> History() const { return ClipBox.Shown(); }

    Hwnd Editor = test::FakeHwnd(40);
};

struct CopyCase {
    const char* What;
    std::function<void()> Do;
    AnsiText Bytes;
    WideText Exact;
};

TEST_F(ExactTextTest, EveryCopyOutGivesBothFormsAndRecordsNothing) {
    // The cases run one after another in one program, so each sets its own selection or caret
    // before acting.
    const std::vector<CopyCase> cases = {
        {"command 1 of one entry",
         [this] {
             Select({2});
             DoCommand(1);
         },
         "?? cafe", Smile},
        {"command 19, lines, of the three",
         [this] {
             Select({0, 1, 2});
             DoCommand(19);
         },
         "? uber\r\nplain\r\n?? cafe", Won + u"\r\nplain\r\n" + Smile},
        {"command 25, table columns reversed",
         [this] {
             Select({0, 2});
             DoCommand(25);
         },
         "?? cafe\t? uber\r\n", Smile + u"\t" + Won + u"\r\n"},
        {"hotkey 1004 steps down from the top and copies that row",
         [this] {
             Select({});
             // From row 0 two presses go to row 1 and then row 2, which is Smile.
             ClipBox.SetItemIndex(0);
             PressHotkey(1004);
             PressHotkey(1004);
         },
         "?? cafe", Smile},
        {"hotkey 1003 steps back up",
         [this] {
             // The same from the other end: from row 2 over row 1 to row 0, which is Won.
             ClipBox.SetItemIndex(2);
             PressHotkey(1003);
             PressHotkey(1003);
         },
         "? uber", Won},
        {"the memo's copy item",
         [this] {
             Select({0, 2});
             DoCommand(27);
             MainForm->mnuCopyOKClick();
         },
         "? uber\r\n?? cafe", Won + u"\r\n" + Smile},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.What);
        const int writes = Board.Writes;
        c.Do();
        // More writes, not exactly one more: the hotkey cases press twice.
        EXPECT_GT(Board.Writes, writes);
        EXPECT_EQ(Board.Text, c.Bytes) << "code-page programs get the bytes";
        EXPECT_EQ(test::Utf8Of(Pasted()), test::Utf8Of(c.Exact));
        EXPECT_EQ(History().size(), 3u) << "our own write is no entry";
    }
}

TEST_F(ExactTextTest, TheMemoAndTheTitleShowTheExactText) {
    Options.ViewInTitle = true;
    Options.DivChr = DivReturn;
    // Won is already the newest entry, so the repeat adds no row and rows 1 and 2 are still plain
    // and Smile.
    UnicodeProgramCopies(Won);
    EXPECT_EQ(FormWnd.CaptionWide, Won) << "the copy of the newest text again";
    Select({1, 2});
    DoCommand(13);
    EXPECT_EQ(Memo.Text(), TClipEntry("plain\r\n?? cafe", u"plain\r\n" + Smile));
    DoCommand(13);
    // One step down from row 1 copies row 2, and the title must follow this write as it followed
    // the other program's copy.
    ClipBox.SetItemIndex(1);
    PressHotkey(1004);
    EXPECT_EQ(FormWnd.CaptionWide, Smile) << "the last own write";
}

TEST_F(ExactTextTest, TheCaseCommandsMapTheExactTextAndTheBytesEachOnTheirOwn) {
    Select({0});
    // Puts Won on the clipboard in both forms, which the case commands then change.
    DoCommand(1);
    DoCommand(35);
    EXPECT_EQ(Board.Text, "? UBER");
    // Had the exact text been made from the bytes, the won sign would be a question mark and Ü a
    // plain U.
    EXPECT_EQ(Pasted(), u"\u20a9 \u00dcBER") << "ü has its upper case outside the code page";
    PressHotkey(1006);
    EXPECT_EQ(Board.Text, "? uber");
    EXPECT_EQ(Pasted(), Won);
    OtherProgramCopies("abc");
    PressHotkey(1005);
    EXPECT_EQ(Board.Text, "ABC");
    EXPECT_TRUE(Board.Unicode.empty()) << "a code-page text needs no second form";
    // The three entries from the start and abc; none of the case changes was recorded.
    EXPECT_EQ(History().size(), 4u);
}

TEST_F(ExactTextTest, TheSavedListTakesEntriesAndTheClipboardWithTheirExactTexts) {
    Select({0, 2});
    DoCommand(17);
    UnicodeProgramCopies(u"\u00a5 sign");
    DoCommand(18);
    // The clipboard text went in before the two entries already there. Its yen sign becomes a
    // backslash in the bytes, so the two forms of one entry differ even in their first character.
    const std::vector<TClipEntry> saved = {
        {"\\ sign", u"\u00a5 sign"}, {"? uber", Won}, {"?? cafe", Smile}};
    EXPECT_EQ(ReserveBox.Shown(), saved);
    std::vector<TClipEntry> list;
    // The nodes must carry the exact texts as well, not only the rows on display.
    for (TBNode* p = ReserveList->Head; p; p = p->Next)
        list.push_back(NodeAt<TClipNode>(p)->Entry);
    EXPECT_EQ(list, saved);
}

} // namespace
} // namespace mob
