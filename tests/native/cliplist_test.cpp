/*
 * Drives the main form through copies, commands, exit and restart, and checks that the list of
 * nodes, the rows of its box and the saved bytes agree. A test puts files and clipboard in place
 * before StartProgram, since starting loads the lists; later copies arrive through notices and end
 * up in the history. Exit writes the files but leaves the form and the box rows, so a test that
 * starts again must delete the form and clear the boxes first. The exact Unicode texts are
 * followed through side files next to the plain list files. The last tests leave the form out and
 * use the disk-backed file class in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/datafile.h"
#include "clip/cliplist.h"
#include "clip/join.h"

#ifndef _WIN32
#include <unistd.h>
#endif
#include "support/program.h"

namespace mob {
namespace {

using namespace std::string_literals;
using Texts = std::vector<AnsiText>;

// Walks the nodes from Head, so the result has the order of the box's rows and can be compared
// with Items() directly. It takes only the code-page bytes; two entries that differ just in their
// exact text look the same here.
Texts Entries(const TClipList& list) {
    Texts out;
    for (TBNode* p = list.Head; p; p = p->Next)
        out.push_back(NodeAt<TClipNode>(p)->Entry.Ansi);
    return out;
}

using Exact = std::vector<TClipEntry>;

// Copies whole entries, so a comparison also fails when an exact text is missing, left over or
// different. Use this instead of Entries wherever equal bytes may stand for different texts.
Exact ExactEntries(const TClipList& list) {
    Exact out;
    for (TBNode* p = list.Head; p; p = p->Next)
        out.push_back(NodeAt<TClipNode>(p)->Entry);
    return out;
}

// Copies of Unicode programs with characters that code page 932 lacks, as the system's
// CF_TEXT and the exact text.
const WideText Cafe = u"caf\u00e9";                       // bytes "cafe": best fit, no trace
const WideText Smile = u"\U0001F600 \u00a5100";           // bytes "?? \100"
// Differs from Smile only in the second unit of the emoji, which the bytes lose. The pair
// therefore shows whether texts are compared by their exact form or only by their bytes.
const WideText Grin = u"\U0001F601 \u00a5100";            // the same bytes as Smile
const WideText Lines = u"\u2014 a\r\n\ud55c\t\U00020BB7"; // em dash, Korean, 𠮷

// Adds the exit, restart and selection steps that the list tests share. The boxes, the clipboard
// and the file store belong to the fixture and outlive the form, so what one start leaves in them
// is met by the next.
class ClipListTest : public test::ProgramTest {
  protected:
    // Closes the program the way its exit item does.
    void Exit() {
        // The answer is not looked at: the tests judge the exit by the files it wrote and the
        // questions it asked. MainForm still exists afterwards.
        bool canClose = true;
        MainForm->FormCloseQuery(canClose);
    }
    // Exit, and the controls as a fresh start finds them, for the next case of a table.
    void ExitAndForget() {
        // The exit has to come before the delete, since it is what saves the lists. Files is left
        // alone on purpose: the next StartProgram reads what this exit wrote.
        Exit();
        delete MainForm;
        MainForm = nullptr;
        ClipBox.ClearItems();
        ReserveBox.ClearItems();
        ClipBox.SetVisible(true);
        ReserveBox.SetVisible(false);
    }
    // Adds rows to the selection and clears none, so rows selected earlier stay selected. The
    // order of the arguments is the order of the clicks, not of the result.
    void Select(TMemListBox& box, std::initializer_list<int> rows) {
        for (int row : rows)
            box.SetSelected(row, true);
    }
    // The commands choose their list by which control is visible, so exactly one of the two boxes
    // is shown after this call.
    void ShowSavedList() {
        ClipBox.SetVisible(false);
        ReserveBox.SetVisible(true);
    }
    // The history with its newest entry first, as the viewer would have recorded it.
    void Record(const Texts& newestFirst) {
        // Copies from the back: Record({"c", "b", "a"}) copies a, then b, then c, and the history
        // reads c, b, a. Equal neighbours would be taken as a repeat of the newest text and give
        // one entry, so callers don't pass them.
        for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
            OtherProgramCopies(*it);
    }
};

// ---- the file format, for both lists

struct FormatCase {
    // The raw content put in place before the start. The two strings are kept apart because a file
    // without its last 0 is saved with one.
    std::string file;
    Texts entries;
    std::string saved;
};

TEST_F(ClipListTest, BothFilesLoadIntoListAndBoxAndSaveBackByteForByte) {
    // A 0 ends each entry rather than parting two, so "ab\0\0c\0" is ab, an empty entry and c, and
    // a lone 0 is one empty entry while an empty file is none. The s suffix keeps the zeros inside
    // the literals; without it each string would stop at the first one.
    const std::vector<FormatCase> cases = {
        {"ab\0\0c\0"s, {"ab", "", "c"}, "ab\0\0c\0"s},
        {"", {}, ""},
        {"ab\0cd"s, {"ab", "cd"}, "ab\0cd\0"s}, // a cut file keeps its last entry
        {"\0"s, {""}, "\0"s},
        {"\0\0"s, {"", ""}, "\0\0"s},
        // Shift-JIS and line breaks pass through untouched.
        {"\x82\xa0\r\n\x83\x5c\n\r\0x\0"s,
         {"\x82\xa0\r\n\x83\x5c\n\r", "x"},
         "\x82\xa0\r\n\x83\x5c\n\r\0x\0"s},
    };
    for (const char* name : {HistoryFileName, ReserveFileName}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + " holding " + std::to_string(c.file.size()) +
                         " bytes");
            // Drops both list files of the round before, so only the file under test has entries
            // and the other list starts empty.
            Files.Files.clear();
            Files.Files[name] = c.file;
            StartProgram();
            const bool history = std::string(name) == HistoryFileName;
            EXPECT_EQ(Entries(history ? *ClipList : *ReserveList), c.entries);
            EXPECT_EQ((history ? ClipBox : ReserveBox).Items(), c.entries);
            Exit();
            EXPECT_EQ(Files.Files[name], c.saved);
            delete MainForm;
            MainForm = nullptr;
            ClipBox.ClearItems();
            ReserveBox.ClearItems();
        }
    }
}

TEST_F(ClipListTest, AFirstRunCreatesBothFilesEmptyAndSavesTheSavedListFirst) {
    StartProgram();
    EXPECT_EQ(ClipList->Count, 0);
    EXPECT_EQ(ReserveList->Count, 0);
    EXPECT_TRUE(App.Boxes.empty()) << "a missing file is no error";
    Exit();
    // The vector compares the order as well as the names: the saved list is written before the
    // history, and both come after the three settings files.
    EXPECT_EQ(Files.Written, (std::vector<std::string>{"UsrHtKey.200", "UsrKey.200", "UsrCmd.200",
                                                       "ResvText.200", "Text.200"}));
    EXPECT_EQ(Files.Files["Text.200"], "");
    EXPECT_EQ(Files.Files["ResvText.200"], "");
}

TEST_F(ClipListTest, ALongerHistoryFileIsLoadedWhole) {
    std::string file;
    // Twelve entries, e0 to e11, two more than the limit of 10 checked below. Loading does not
    // trim them, and one recorded text removes just one: "new" comes in, e11 goes, and e10 is the
    // last row.
    for (int i = 0; i < 12; ++i)
        file += "e" + std::to_string(i) + '\0';
    Files.Files["Text.200"] = file;
    StartProgram();
    EXPECT_EQ(Options.MaxCount, 10);
    EXPECT_EQ(ClipList->Count, 12);
    OtherProgramCopies("new");
    EXPECT_EQ(ClipList->Count, 12) << "one entry goes per recorded text";
    EXPECT_EQ(ClipBox.Count(), 12);
    EXPECT_EQ(ClipBox.Item(0), "new");
    EXPECT_EQ(ClipBox.Item(11), "e10");
}

// ---- the recording

TEST_F(ClipListTest, ANewTextGoesOnTopOfListAndBoxUnselectedAndIsSavedAtExit) {
    // Has to be set before the start: the point is a text that is already there when the viewer
    // joins.
    Board.HasText = true;
    Board.Text = "at start";
    StartProgram();
    EXPECT_EQ(ClipList->Count, 0) << "the text present at start-up is not recorded";
    EXPECT_FALSE(ClipVw->SkipNext);
    OtherProgramCopies("A");
    // Selected while A is still row 0. The insertion of B on top must shift the selection to row 1
    // along with A.
    ClipBox.SetSelected(0, true);
    OtherProgramCopies("B");
    EXPECT_EQ(Entries(*ClipList), (Texts{"B", "A"}));
    EXPECT_EQ(ClipBox.Items(), (Texts{"B", "A"}));
    EXPECT_FALSE(ClipBox.Selected(0)) << "the new row is not selected";
    EXPECT_TRUE(ClipBox.Selected(1)) << "the user's selection stays with its row";
    EXPECT_EQ(FormWnd.Caption, "Mobrey") << "ViewInTitle is off by default";
    Exit();
    EXPECT_EQ(Files.Files["Text.200"], "B\0A\0"s);
}

TEST_F(ClipListTest, TheNewestTextIsNotRepeatedButAnOlderOneComesBackOnTop) {
    StartProgram();
    // The second A is recorded because only the newest entry is compared, and that is B at the
    // time. The A copied afterwards meets an A on top and is dropped; "a" differs in case and is
    // kept.
    Record({"A", "B", "A"});
    EXPECT_EQ(Entries(*ClipList), (Texts{"A", "B", "A"}));
    OtherProgramCopies("A");
    OtherProgramCopies("a");
    EXPECT_EQ(ClipBox.Items(), (Texts{"a", "A", "B", "A"})) << "case counts";
}

TEST_F(ClipListTest, WithViewInTitleTheCaptionShowsEveryCopyAlsoARepeat) {
    StartProgram();
    Options.ViewInTitle = true;
    OtherProgramCopies("line 1\r\nline 2");
    EXPECT_EQ(FormWnd.Caption, "line 1\r\nline 2");
    EXPECT_TRUE(FormWnd.CaptionIsAnsi);
    // Overwrites the caption so that the repeat can be seen to set it again; otherwise the old
    // caption would satisfy the check even if the repeat did nothing.
    FormWnd.SetCaption("other");
    OtherProgramCopies("line 1\r\nline 2");
    EXPECT_EQ(FormWnd.Caption, "line 1\r\nline 2") << "a repeat still sets the caption";
    EXPECT_EQ(ClipList->Count, 1);
}

TEST_F(ClipListTest, NoTextOrAHeldClipboardRecordsNothingAndKeepsTheCaption) {
    StartProgram();
    Options.ViewInTitle = true;
    FormWnd.SetCaption("before");
    // Three cases in a row: no text at all, an empty text, and a clipboard that cannot be opened.
    // The checks come after the last, so a single entry or caption change from any of them fails
    // the test.
    Board.HasText = false; // a bitmap
    NotifyViewers();
    OtherProgramCopies("");
    Board.HeldByOther = true;
    OtherProgramCopies("held");
    EXPECT_EQ(ClipList->Count, 0);
    EXPECT_EQ(ClipBox.Count(), 0);
    EXPECT_EQ(FormWnd.Caption, "before");
}

TEST_F(ClipListTest, APrivateCopyIsPassedOverLikeOurOwn) {
    StartProgram();
    Options.ViewInTitle = true;
    FormWnd.SetCaption("before");
    Board.HasText = true;
    Board.Text = "secret";
    Board.AsksNotToRecord = true;
    NotifyViewers();
    EXPECT_EQ(ClipList->Count, 0);
    EXPECT_EQ(FormWnd.Caption, "before");
    // The next copy must be recorded at once. A skip mark left over from the private copy would
    // swallow "plain".
    Board.AsksNotToRecord = false;
    OtherProgramCopies("plain");
    EXPECT_EQ(Entries(*ClipList), (Texts{"plain"}));
}

TEST_F(ClipListTest, MaxCountDropsTheOldestFromListAndLastRow) {
    StartProgram();
    // The limit is lowered after the start and the list is filled to exactly 3, with a as the
    // oldest. Copying d then makes a fourth entry, and a is the one that goes.
    Options.MaxCount = 3;
    Record({"c", "b", "a"});
    OtherProgramCopies("d");
    EXPECT_EQ(Entries(*ClipList), (Texts{"d", "c", "b"}));
    EXPECT_EQ(ClipBox.Items(), (Texts{"d", "c", "b"}));
}

TEST_F(ClipListTest, RecordingGoesToTheHistoryWhateverIsShown) {
    StartProgram();
    // The history's box is hidden during both copies, first behind the saved list and then behind
    // the memo, yet its rows must keep up with the list.
    ShowSavedList();
    OtherProgramCopies("one");
    ReserveBox.SetVisible(false);
    Memo.SetVisible(true);
    OtherProgramCopies("two");
    EXPECT_EQ(ClipBox.Items(), (Texts{"two", "one"}));
    EXPECT_EQ(ReserveList->Count, 0);
}

// The text on the clipboard at start-up is not recorded; a copy made meanwhile always is,
// however late the system tells of the joining, or whether it tells at all.
TEST_F(ClipListTest, ACopyRightAfterStartIsRecordedWhenTheNoticeOfJoiningIsLateOrMissing) {
    // Each case is a way in which the notice of joining and the notices of a real copy can be
    // interleaved. All must end with "first" recorded once and "there before" not at all.
    struct Case {
        const char* what;
        std::function<void(ClipListTest&)> first; // "first" copied, told one way or another
    };
    const Case cases[] = {
        {"the notice of joining at once (as on Windows)",
         [](ClipListTest& t) { t.OtherProgramCopies("first"); }},
        {"the notice of joining after the copy's own",
         [](ClipListTest& t) {
             t.OtherProgramCopies("first");
             t.TellByChain();
         }},
        {"the notice of joining between the copy and its notices",
         [](ClipListTest& t) {
             // Text and change count are set by hand, without a notice, so that the notice of
             // joining arrives when the clipboard already holds the new copy. TellBothWays then
             // reports that same copy again, which must not add a second entry.
             t.Board.Text = "first";
             ++t.Board.Changes;
             t.TellByChain();
             t.TellBothWays();
         }},
        {"no notice of joining at all", [](ClipListTest& t) { t.OtherProgramCopies("first"); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        Board.HasText = true;
        Board.Text = "there before";
        // Only the first case tells of the joining while joining.
        if (i != 0) Chain.OnJoin = nullptr;
        StartProgram();
        cases[i].first(*this);
        OtherProgramCopies("second");
        EXPECT_EQ(Entries(*ClipList), (Texts{"second", "first"}));
        EndProgram();
        // EndProgram may have saved the two entries; without this the next round would load them
        // and start with a filled history.
        Files.Files.clear();
        Chain.OnJoin = [this](Hwnd) { TellByChain(); };
    }
}

TEST_F(ClipListTest, OurOwnCopyIsNotRecordedButTheNextCopyOfAnotherProgramIs) {
    StartProgram();
    Record({"b", "a"});
    // Row 1 is the older entry "a". Copying the top row would prove nothing, since a text equal to
    // the newest entry is not recorded anyway.
    ClipBox.SetSelected(1, true);
    CopyJoined(DivReturn, true);
    EXPECT_EQ(Board.Text, "a");
    EXPECT_EQ(Entries(*ClipList), (Texts{"b", "a"})) << "copying an old entry does not move it";
    OtherProgramCopies("c");
    EXPECT_EQ(Entries(*ClipList), (Texts{"c", "b", "a"}));
}

TEST_F(ClipListTest, TextsOutsideTheCodePageAreRecordedAndComparedAsTheyWereCopied) {
    StartProgram();
    Options.ViewInTitle = true;
    UnicodeProgramCopies(Cafe);
    EXPECT_EQ(FormWnd.CaptionWide, Cafe) << "the title shows the exact text";
    UnicodeProgramCopies(Cafe);
    OtherProgramCopies("cafe");
    UnicodeProgramCopies(Smile);
    UnicodeProgramCopies(Grin);
    UnicodeProgramCopies(u"\u65e5\u672c"); // 日本: the bytes hold it
    // Six copies give five entries. The second Cafe is a repeat, but "cafe" without an exact text
    // is another entry, and Smile and Grin stay apart although their bytes are equal. The last
    // copy fits code page 932, so it carries bytes only.
    const Exact expected = {
        "\x93\xfa\x96\x7b", {"?? \\100", Grin}, {"?? \\100", Smile}, "cafe", {"cafe", Cafe}};
    EXPECT_EQ(ExactEntries(*ClipList), expected)
        << "one entry per text; the same bytes are two texts when the copies differ";
    EXPECT_EQ(ClipBox.Shown(), expected) << "the rows show the exact texts";
    EXPECT_TRUE(FormWnd.CaptionWide.empty());
    EXPECT_EQ(FormWnd.Caption, "\x93\xfa\x96\x7b");
}

TEST_F(ClipListTest, OurOwnWriteOfAnExactTextIsPassedOverAndPutsBothForms) {
    StartProgram();
    UnicodeProgramCopies(Smile);
    OtherProgramCopies("plain");
    // Row 1 is Smile, below "plain".
    ClipBox.SetSelected(1, true);
    CopyJoined(DivReturn, true);
    EXPECT_EQ(Board.Text, "?? \\100") << "code-page programs get the bytes";
    EXPECT_EQ(Board.Unicode, Smile) << "Unicode programs get the exact text";
    EXPECT_EQ(ClipList->Count, 2);
    // Has the same bytes as the Smile just written by the program itself. If our own write were
    // recognised by its bytes alone, this copy of another program would be lost.
    UnicodeProgramCopies(Grin);
    EXPECT_EQ(ClipBox.Item(0), TClipEntry("?? \\100", Grin));
}

TEST_F(ClipListTest, AViewerThatSwallowsTheChainsNoticesDoesNotEndTheHistory) {
    StartProgram();
    OtherProgramCopies("before");
    // From here on the chain brings nothing, so the copies have to be noticed by the other way,
    // the listeners.
    ChainSwallowed = true; // a viewer that joined after ours passes nothing on
    Record({"c", "b", "a"});
    // A repeat of the newest text. It must not add an entry in this mode either, so the list stays
    // at four.
    OtherProgramCopies("c");
    EXPECT_EQ(Entries(*ClipList), (Texts{"c", "b", "a", "before"})) << "each copy once, in order";
    ClipBox.SetSelected(3, true);
    CopyJoined(DivNone, true);
    EXPECT_EQ(Board.Text, "before");
    EXPECT_EQ(ClipList->Count, 4) << "our own write is passed over";
    OtherProgramCopies("d");
    EXPECT_EQ(ClipBox.Item(0), "d");
}

TEST_F(ClipListTest, OurOwnWriteIsPassedOverOnceHoweverManyWaysItIsTold) {
    StartProgram();
    Record({"b", "a"});
    ClipBox.SetSelected(1, true);
    ChainSwallowed = true; // the chain's notice of the write comes late
    // The one write is then reported twice more, by the chain and by the listeners, with no change
    // to the clipboard in between. Neither may record "a" again, nor may they leave a skip behind
    // that would swallow "c".
    CopyJoined(DivNone, true);
    ChainSwallowed = false;
    TellByChain();
    TellListeners();
    EXPECT_EQ(Entries(*ClipList), (Texts{"b", "a"}));
    OtherProgramCopies("c");
    EXPECT_EQ(Entries(*ClipList), (Texts{"c", "b", "a"}));
}

// ---- the exact texts beside the files

class SideFileTest : public ClipListTest {
  protected:
    // A run that leaves a history of mixed entries and a saved list with one exact text.
    void RecordMixedAndExit() {
        // Lines is copied first and ends up last, with the plain Shift-JIS text in the middle and
        // Cafe in row 0. That row is then added to the saved list, so both lists have an exact
        // text to keep.
        StartProgram();
        UnicodeProgramCopies(Lines);
        OtherProgramCopies("\x82\xa0");
        UnicodeProgramCopies(Cafe);
        ClipBox.SetSelected(0, true);
        AddToReserve();
        ExitAndForget();
    }
    // The em dash has the two bytes 81 5C, the Korean syllable becomes one '?', and the last
    // character, two UTF-16 units, becomes two. Must stay declared before History, which is
    // initialised from it.
    const AnsiText LinesBytes = "\x81\x5c a\r\n?\t??";
    const Exact History = {{"cafe", Cafe}, "\x82\xa0", {LinesBytes, Lines}};
    // Starts again and expects these entries, none with an exact text, and the saved list
    // still with its own.
    void ExpectBytesOnly(const Texts& bytes) {
        // The expected entries are built from bytes alone, so an entry that still has an exact
        // text compares unequal. The saved list is checked too: losing one side file must not cost
        // the other list its texts. The exit at the end writes the files again, which callers may
        // inspect.
        StartProgram();
        Exact expected(bytes.begin(), bytes.end());
        EXPECT_EQ(ExactEntries(*ClipList), expected) << "every entry, no exact text";
        EXPECT_EQ(ClipBox.Shown(), expected);
        EXPECT_EQ(ReserveBox.Shown(), (Exact{{"cafe", Cafe}}));
        ExitAndForget();
    }
};

TEST_F(SideFileTest, ExactTextsSurviveARestartBesideUnchangedListFiles) {
    RecordMixedAndExit();
    EXPECT_EQ(Files.Files["Text.200"], "cafe\0\x82\xa0\0\x81\x5c a\r\n?\t??\0"s)
        << "each entry's bytes and a 0, as ever";
    EXPECT_EQ(Files.Files["ResvText.200"], "cafe\0"s);
    EXPECT_EQ(Files.Files.count("TextW.200"), 1u);
    EXPECT_EQ(Files.Files.count("ResvTextW.200"), 1u);
    StartProgram();
    EXPECT_EQ(ExactEntries(*ClipList), History);
    EXPECT_EQ(ClipBox.Shown(), History);
    EXPECT_EQ(ReserveBox.Shown(), (Exact{{"cafe", Cafe}}));
}

TEST_F(SideFileTest, ListsWithoutExactTextsHaveNoSideFiles) {
    StartProgram();
    OtherProgramCopies("a");
    // Came as Unicode, but code page 932 holds every character of it. No exact text is needed, so
    // this copy must not bring a side file about.
    UnicodeProgramCopies(u"plain \u3042");
    Exit();
    EXPECT_EQ(Files.Files.count("TextW.200"), 0u);
    EXPECT_EQ(Files.Files.count("ResvTextW.200"), 0u);
}

TEST_F(SideFileTest, ASideFileOfTheSameBytesDoesNotOutliveItsTexts) {
    StartProgram();
    UnicodeProgramCopies(Cafe);
    ExitAndForget();
    StartProgram();
    ClipBox.SetSelected(0, true);
    // Removes the entry with the exact text, so that the same bytes can be copied anew without
    // one. The list file is then byte for byte the one saved before, and a side file left from the
    // first run would match it and bring the accent back.
    DeleteSelected();
    OtherProgramCopies("cafe"); // the very bytes, now without an exact text
    ExitAndForget();
    EXPECT_EQ(Files.Files["Text.200"], "cafe\0"s);
    StartProgram();
    EXPECT_EQ(ExactEntries(*ClipList), (Exact{"cafe"}));
}

TEST_F(SideFileTest, AListFileEditedByAnotherProgramKeepsItsEntriesAndLosesTheExactTexts) {
    struct Edit {
        const char* What;
        std::function<void(std::string&)> Change;
        Texts Entries;
    };
    // The edits cover a shifted list, a change that keeps the length, and a cut that leaves the
    // entries themselves equal. Even the last one costs the exact texts, because the file's bytes
    // are no longer those the side file was written for.
    const Edit edits[] = {
        {"an entry added in front",
         [](std::string& f) { f.insert(0, "new\0"s); },
         {"new", "cafe", "\x82\xa0", LinesBytes}},
        {"a byte changed", [](std::string& f) { f[0] = 'C'; }, {"Cafe", "\x82\xa0", LinesBytes}},
        {"the last 0 cut off",
         [](std::string& f) { f.pop_back(); },
         {"cafe", "\x82\xa0", LinesBytes}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.What);
        // A fresh store for each edit, so no list or side file of the previous one is loaded by
        // RecordMixedAndExit.
        Files = test::FakeDataFiles{};
        RecordMixedAndExit();
        e.Change(Files.Files["Text.200"]);
        ExpectBytesOnly(e.Entries);
    }
}

TEST_F(SideFileTest, ADamagedSideFileAnywhereCostsTheExactTextsAndNoEntry) {
    RecordMixedAndExit();
    const std::string side = Files.Files["TextW.200"];
    const Texts bytes = {"cafe", "\x82\xa0", LinesBytes};
    std::vector<std::pair<std::string, std::string>> damages = {
        {"garbage", "not a side file at all, only words"},
        {"one byte", "M"},
        {"twice over", side + side},
    };
    // Tries each position of the side file twice: with one bit changed there, and with everything
    // from there on cut off. Position 0 gives an empty file.
    for (std::size_t at = 0; at < side.size(); ++at) {
        std::string flipped = side;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        damages.push_back({"a bit flipped at " + std::to_string(at), flipped});
        damages.push_back({"cut to " + std::to_string(at) + " bytes", side.substr(0, at)});
    }
    for (const auto& [what, damaged] : damages) {
        SCOPED_TRACE(what);
        // Put in place anew for each damage, because the exit of the round before saved a list
        // that had lost its exact texts.
        Files.Files["TextW.200"] = damaged;
        ExpectBytesOnly(bytes);
        // The exit inside ExpectBytesOnly wrote this file. It must equal the original, which also
        // gives the next round the same list to start from.
        EXPECT_EQ(Files.Files["Text.200"], "cafe\0\x82\xa0\0"s + LinesBytes + '\0');
    }
}

TEST_F(SideFileTest, AnUnreadableSideFileIsKeptAsideLikeAListFile) {
    RecordMixedAndExit();
    const std::string side = Files.Files["TextW.200"];
    Files.PutUnreadable("TextW.200", side);
    // Drops messages from the first run, so the count of one below covers only this start and
    // exit.
    App.Boxes.clear();
    StartProgram();
    EXPECT_EQ(ExactEntries(*ClipList), (Exact{"cafe", "\x82\xa0", LinesBytes}));
    ExitAndForget();
    EXPECT_EQ(Files.Files["TextW.200.unreadable"], side);
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_NE(App.Boxes[0].text.find("「TextW.200」"), std::string::npos);
    // A second start finds nothing under the side file's own name; the copy put aside must not be
    // picked up in its place.
    StartProgram();
    EXPECT_EQ(ExactEntries(*ClipList), (Exact{"cafe", "\x82\xa0", LinesBytes}))
        << "what was not read is not written back";
}

// ---- command 17 and command 6

TEST_F(ClipListTest, AddToReserveFromTheHistoryAppendsTheSelectedInHistoryOrder) {
    Files.Files["ResvText.200"] = "kept\0"s;
    StartProgram();
    Record({"r0", "r1", "r2", "r3"});
    // Set without a notice, so it does not enter the history. It stands ready to show up if the
    // command wrongly took the clipboard instead of the selection.
    Board.Text = "clipboard";
    AddToReserve();
    EXPECT_EQ(ReserveBox.Items(), (Texts{"kept"})) << "nothing selected adds nothing";
    // Selected in the order 2, 0, yet r0 must be added before r2: the rows are taken from top to
    // bottom. The second AddToReserve finds the same selection and appends both again.
    Select(ClipBox, {2, 0});
    AddToReserve();
    AddToReserve();
    EXPECT_EQ(Entries(*ReserveList), (Texts{"kept", "r0", "r2", "r0", "r2"}))
        << "no duplicate test";
    EXPECT_EQ(ReserveBox.Items(), Entries(*ReserveList));
    EXPECT_EQ(ClipBox.Items(), (Texts{"r0", "r1", "r2", "r3"}));
    EXPECT_EQ(ClipBox.SelCount(), 2);
    EXPECT_EQ(Board.Text, "clipboard");
    Exit();
    EXPECT_EQ(Files.Files["ResvText.200"], "kept\0r0\0r2\0r0\0r2\0"s);
}

TEST_F(ClipListTest, AddToReserveFromTheSavedListInsertsTheClipboardAtTheCaret) {
    Files.Files["ResvText.200"] = "s0\0s1\0s2\0"s;
    StartProgram();
    ShowSavedList();
    // The caret is on s1, so the new entry goes in front of it and s1 moves to row 2.
    ReserveBox.SetItemIndex(1);
    Board.HasText = true;
    Board.Text = "new";
    AddToReserve();
    EXPECT_EQ(Entries(*ReserveList), (Texts{"s0", "new", "s1", "s2"}));
    EXPECT_EQ(ReserveBox.Items(), Entries(*ReserveList));
    EXPECT_EQ(ClipList->Count, 0);
}

TEST_F(ClipListTest, AddToReserveInTheMemoViewAcceptsAnEmptyClipboard) {
    StartProgram();
    ClipBox.SetVisible(false);
    Memo.SetVisible(true);
    // Without any text the command still adds an entry, an empty one. The history command differs:
    // there, nothing selected adds nothing.
    Board.HasText = false;
    AddToReserve();
    EXPECT_EQ(Entries(*ReserveList), (Texts{""})) << "the only entry of an empty saved list";
    Board.HasText = true;
    Board.Text = "x";
    AddToReserve();
    EXPECT_EQ(ReserveBox.Items(), Entries(*ReserveList));
}

// One deletion from the five rows a to e. The caret is a row number before the deletion,
// selectedAfter one after it.
struct DeleteCase {
    const char* what;
    std::vector<int> selected;
    int caret;
    Texts left;
    int selectedAfter; // -1: nothing selected
};

TEST_F(ClipListTest, DeleteSelectedRemovesFromListAndBoxAndSelectsTheRowAtTheOldFocus) {
    // The selection goes to the old caret index, cut down to the last row left. With a and b
    // deleted and the caret at 3, three rows remain and row 2, e, is selected; with b and d
    // deleted and the caret at 1, it is c. With nothing selected no row goes, but the caret's row
    // becomes selected.
    const std::vector<DeleteCase> cases = {
        {"the focused last row", {4}, 4, {"a", "b", "c", "d"}, 3},
        {"every row", {0, 1, 2, 3, 4}, 2, {}, -1},
        {"rows above the focus", {0, 1}, 3, {"c", "d", "e"}, 2},
        {"rows around the focus", {1, 3}, 1, {"a", "c", "e"}, 1},
        {"nothing", {}, 2, {"a", "b", "c", "d", "e"}, 2},
    };
    for (bool saved : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (saved ? " of the saved list" : " of the history"));
            // The exit of the round before saved both lists, so they are dropped before the five
            // rows are put in place again.
            Files.Files.clear();
            Files.Files[saved ? ReserveFileName : HistoryFileName] = "a\0b\0c\0d\0e\0"s;
            StartProgram();
            TMemListBox& box = saved ? ReserveBox : ClipBox;
            TClipList& list = saved ? *ReserveList : *ClipList;
            if (saved) ShowSavedList();
            for (int row : c.selected)
                box.SetSelected(row, true);
            // Set after the rows are selected, so that the focus is on the wanted row whatever
            // selecting did to it.
            box.SetItemIndex(c.caret);
            DeleteSelected();
            EXPECT_EQ(Entries(list), c.left);
            EXPECT_EQ(box.Items(), c.left);
            EXPECT_EQ(box.SelCount(), c.selectedAfter < 0 ? 0 : 1);
            if (c.selectedAfter >= 0) {
                EXPECT_TRUE(box.Selected(c.selectedAfter));
            }
            EXPECT_EQ((saved ? *ClipList : *ReserveList).Count, 0) << "the other list is untouched";
            ExitAndForget();
        }
    }
}

// A deletion from 200 rows. The pattern of every seventh row is common to all cases; a case names
// only what it adds.
struct ScatteredCase {
    const char* what;
    std::vector<int> alsoSelected; // besides every seventh row from row 3
    int caret;
};

TEST_F(ClipListTest, DeleteSelectedTakesScatteredRowsOfALongListAndKeepsListAndBoxInStep) {
    constexpr int Rows = 200;
    std::vector<int> tail;
    for (int row = 190; row < Rows; ++row)
        tail.push_back(row);
    std::vector<int> fromRow60;
    for (int row = 60; row < Rows; ++row)
        fromRow60.push_back(row);
    // The pattern selects 29 rows, 3 to 199. The first case adds rows 0 and 1 (199 is in it
    // already) and leaves 169, so caret 100 stays. The tail case leaves 163 rows and caret 199
    // becomes 162. The last leaves 51 of the rows below 60, and caret 150 becomes 50.
    const std::vector<ScatteredCase> cases = {
        {"the focus on a row that stays", {0, 1, 199}, 100},
        {"the focus on a selected row", {0, 1, 199}, 3},
        {"the focus in a selected run at the end", tail, 199},
        {"the focus past the rows that stay", fromRow60, 150},
    };
    std::string file;
    for (int row = 0; row < Rows; ++row)
        file += "e" + std::to_string(row) + '\0';
    for (bool saved : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (saved ? " of the saved list" : " of the history"));
            Files.Files.clear();
            Files.Files[saved ? ReserveFileName : HistoryFileName] = file;
            StartProgram();
            TMemListBox& box = saved ? ReserveBox : ClipBox;
            if (saved) ShowSavedList();
            // Marks first and selects afterwards, so a row named by both the pattern and the case
            // counts once, and the expected rest comes from the same marks as the selection.
            std::vector<bool> selected(Rows, false);
            for (int row = 3; row < Rows; row += 7)
                selected[static_cast<std::size_t>(row)] = true;
            for (int row : c.alsoSelected)
                selected[static_cast<std::size_t>(row)] = true;
            Texts left;
            for (int row = 0; row < Rows; ++row) {
                if (selected[static_cast<std::size_t>(row)])
                    box.SetSelected(row, true);
                else
                    left.push_back("e" + std::to_string(row));
            }
            box.SetItemIndex(c.caret);
            DeleteSelected();
            EXPECT_EQ(Entries(saved ? *ReserveList : *ClipList), left);
            EXPECT_EQ(box.Items(), left);
            // The row now at the old focus index, or the last row when that fell off.
            const int expected = std::min(c.caret, static_cast<int>(left.size()) - 1);
            EXPECT_EQ(box.SelCount(), 1);
            EXPECT_TRUE(box.Selected(expected)) << "row " << expected << " of " << left.size();
            ExitAndForget();
        }
    }
}

TEST_F(ClipListTest, DeleteSelectedOnAnEmptyListDoesNothing) {
    StartProgram();
    DeleteSelected();
    EXPECT_EQ(ClipBox.Count(), 0);
    EXPECT_EQ(ClipBox.SelCount(), 0);
}

// ---- saving: failures and files that could not be read

struct UnreadableCase {
    std::string name;
    std::vector<std::string> taken; // names already there
    std::string aside;
};

TEST_F(ClipListTest, AnUnreadableFileIsKeptAsideOnceBeforeItsNameIsWritten) {
    // The last case has the plain aside name and the one with .1 taken, so the next number, 2, is
    // used and neither existing file is touched.
    const std::vector<UnreadableCase> cases = {
        {"Text.200", {}, "Text.200.unreadable"},
        {"ResvText.200", {}, "ResvText.200.unreadable"},
        {"Text.200", {"Text.200.unreadable", "Text.200.unreadable.1"}, "Text.200.unreadable.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aside);
        // A new store also starts with an empty list of renames, which the count of one at the end
        // of the round relies on.
        Files = test::FakeDataFiles{};
        App.Boxes.clear();
        Files.PutUnreadable(c.name, "precious\0"s);
        for (const auto& t : c.taken)
            Files.Files[t] = "other";
        StartProgram();
        EXPECT_EQ(ClipList->Count + ReserveList->Count, 0);
        OtherProgramCopies("new");
        // Puts "new" into the saved list as well. Both files then hold the same bytes, and the
        // check on c.name works for either list.
        ClipBox.SetSelected(0, true);
        AddToReserve();
        // The save command writes both files, and tells where the unreadable one went; the
        // exit later writes them again.
        DoCommand(10);
        EXPECT_EQ(Files.Files[c.aside], "precious\0"s);
        EXPECT_EQ(Files.Files[c.name], "new\0"s);
        for (const auto& t : c.taken)
            EXPECT_EQ(Files.Files[t], "other");
        ASSERT_EQ(App.Boxes.size(), 1u);
        EXPECT_EQ(App.Boxes[0].owner, FormWnd.Handle());
        EXPECT_EQ(App.Boxes[0].caption, "Mobrey");
        EXPECT_NE(App.Boxes[0].text.Bytes().find("「" + c.name + "」"), std::string::npos);
        EXPECT_NE(App.Boxes[0].text.Bytes().find("「" + c.aside + "」"), std::string::npos);
        Exit();
        EXPECT_EQ(App.Boxes.size(), 1u) << "told once";
        // Two saves, one rename: after the first, the name holds a file of the program's own, and
        // putting that aside too would pile up copies.
        EXPECT_EQ(Files.Renamed.size(), 1u);
        delete MainForm;
        MainForm = nullptr;
        ClipBox.ClearItems();
        ReserveBox.ClearItems();
    }
}

TEST_F(ClipListTest, AnUnreadableFileThatCannotBeKeptAsideIsNotOverwrittenAndTheSaveFails) {
    Files.PutUnreadable("Text.200", "precious\0"s);
    Files.FailRename = true;
    StartProgram();
    OtherProgramCopies("new");
    // Saves directly first, to see the outcome itself; the exit below tries the same save again.
    // The unreadable file must survive both attempts.
    const TSaveOutcome outcome = ClipList->Save(Files, HistoryFileName);
    ASSERT_EQ(outcome.Failures().size(), 1u);
    EXPECT_EQ(outcome.Failures()[0].Name, "Text.200");
    EXPECT_EQ(outcome.Failures()[0].Reason,
              "読み込めなかったファイルを別名で残せなかったため、上書きしませんでした。");
    Exit();
    EXPECT_EQ(Files.Files["Text.200"], "precious\0"s);
    EXPECT_EQ(Files.Files.count("Text.200.unreadable"), 0u);
    EXPECT_TRUE(App.Boxes.empty()) << "no message of its own";
    ASSERT_EQ(App.Questions.size(), 1u) << "the exit's one question tells of it";
    EXPECT_NE(App.Questions[0].text.find("「Text.200」を保存できませんでした。"),
              std::string::npos);
    EXPECT_EQ(Files.Files["ResvText.200"], "") << "the other file is saved as usual";
}

// ---- the portable files on a real disk (natively and, in the Windows build, under Wine)

class StdDataFilesTest : public ::testing::Test {
  protected:
    // The test's name gives each test its own folder. The seed may be the same in two runs, so a
    // folder left by an earlier one is removed before use.
    StdDataFilesTest() {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("mobrey-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~StdDataFilesTest() override {
        // With an error code the removal does not throw on a file system error. An exception
        // leaving a destructor would end the whole test program, not just this test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode keeps line breaks as given on Windows. The stream is a temporary and is closed
    // at the end of the statement, so the bytes are in the file before the next call.
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string; tests that care whether a file exists
    // look at Names() or Exists().
    std::string Get(const std::string& name) {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Names() const {
        // Lists folders as well as files. The directory gives its entries in no fixed order, hence
        // the sort before any comparison.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path dir_;
    TStdDataFiles files_;
};

TEST_F(StdDataFilesTest, WritesReplaceTheTargetWholeAndLeaveNoTemporaryFile) {
    // Three mebibytes, followed by a write of six bytes. If the second went into the old file
    // without cutting it, the rest of the first would still be there.
    const std::string big(3 << 20, 'x');
    ASSERT_TRUE(files_.WriteAll(Path("Text.200"), big + "\0end"s).Ok());
    ASSERT_TRUE(files_.WriteAll(Path("Text.200"), "ab\0\0c\0"s).Ok())
        << "an existing file is replaced";
    EXPECT_EQ(Get("Text.200"), "ab\0\0c\0"s);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Text.200"}));
    // Shows that a read replaces what the string held rather than adding to it.
    std::string bytes = "stale";
    EXPECT_EQ(files_.ReadAll(Path("Text.200"), bytes), ReadResult::Ok);
    EXPECT_EQ(bytes, "ab\0\0c\0"s);
    ASSERT_TRUE(files_.WriteAll(Path("Text.200"), "").Ok());
    EXPECT_EQ(files_.ReadAll(Path("Text.200"), bytes), ReadResult::Ok);
    EXPECT_EQ(bytes, "");
}

TEST_F(StdDataFilesTest, NamesAlreadyTakenBesideTheTargetDoNotStopASave) {
    Put("Text.200", "old\0"s);
    // The old fixed temporary name, and the first two of ours: a folder, a file of the user's.
    std::filesystem::create_directory(Path("Text.200.tmp"));
    // A folder under the first temporary name and a file under the second: the save has to get
    // past both kinds. The list of names at the end shows that its own temporary file is gone and
    // these two are not.
    std::filesystem::create_directory(Path("Text.200.mobrey-tmp.1"));
    Put("Text.200.mobrey-tmp.2", "someone's");
    ASSERT_TRUE(files_.WriteAll(Path("Text.200"), "new\0"s).Ok());
    EXPECT_EQ(Get("Text.200"), "new\0"s);
    EXPECT_EQ(Get("Text.200.mobrey-tmp.2"), "someone's") << "never written over";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Text.200", "Text.200.mobrey-tmp.1",
                                                 "Text.200.mobrey-tmp.2", "Text.200.tmp"}));
}

TEST_F(StdDataFilesTest, ATargetThatCannotBeReplacedFailsSaysWhyAndLeavesNothingBehind) {
    std::filesystem::create_directory(Path("UsrKey.200"));
    const TWriteResult folder = files_.WriteAll(Path("UsrKey.200"), "new");
    EXPECT_EQ(folder.Error, WriteError::Folder);
    EXPECT_EQ(ReasonText(folder), "同じ名前のフォルダーがあります。");
    EXPECT_EQ(Names(), (std::vector<std::string>{"UsrKey.200"}));
#ifndef _WIN32
    // A folder the user may not write to; the superuser may write anywhere.
    if (::geteuid() == 0) return;
    Put("Text.200", "old\0"s);
    // Leaves the folder readable but not writable: Text.200 itself could be opened, but no file
    // can be created or renamed beside it.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
    const TWriteResult denied = files_.WriteAll(Path("Text.200"), "new\0"s);
    // Given back before the checks, so that the fixture can remove the folder whatever they find.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    EXPECT_EQ(denied.Error, WriteError::Denied);
    EXPECT_EQ(Get("Text.200"), "old\0"s);
#endif
}

TEST_F(StdDataFilesTest, OnlyTheProgramsOwnTemporaryFilesAreRemovedAtStart) {
    const std::vector<std::string> own = {"Text.200.mobrey-tmp.1", "Text.200.mobrey-tmp.12",
                                          "UsrKey.200.mobrey-tmp.3"};
    // Near misses that must stay: no number, a leading zero, something after the number, no
    // digits, a number too high, and other base names, one of which merely ends in a name asked
    // for. Since 12 is removed and 101 is not, the number has an upper bound.
    const std::vector<std::string> others = {
        "Text.200",
        "Text.200.tmp",
        "Text.200.mobrey-tmp",
        "Text.200.mobrey-tmp.01",
        "Text.200.mobrey-tmp.1.txt",
        "Text.200.mobrey-tmp.x",
        "Text.200.mobrey-tmp.101",
        "ResvText.200.mobrey-tmp.1", // not a name asked for
        "My Text.200.mobrey-tmp.1",
    };
    for (const auto& name : own)
        Put(name, "cut");
    for (const auto& name : others)
        Put(name, "kept");
    // The name fits the pattern, but it is a folder, and only files are removed.
    std::filesystem::create_directory(Path("Text.200.mobrey-tmp.4"));
    RemoveOwnTemporaries(files_, {Path("Text.200"), Path("UsrKey.200")});
    std::vector<std::string> left = others;
    left.push_back("Text.200.mobrey-tmp.4");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(), left);
    for (const auto& name : others)
        EXPECT_EQ(Get(name), "kept") << name;
}

TEST_F(StdDataFilesTest, ReadsTellMissingFromUnreadable) {
    std::string bytes;
    EXPECT_EQ(files_.ReadAll(Path("none"), bytes), ReadResult::Missing);
    EXPECT_FALSE(files_.Exists(Path("none")));
    std::filesystem::create_directory(Path("folder"));
    EXPECT_EQ(files_.ReadAll(Path("folder"), bytes), ReadResult::Unreadable);
    // A folder under the name counts as existing. Missing and Unreadable have to stay apart, since
    // an unreadable file is put aside before its name is written and a missing one is no error.
    EXPECT_TRUE(files_.Exists(Path("folder")));
}

TEST_F(StdDataFilesTest, RenameNeverReplaces) {
    Put("a", "A");
    Put("b", "B");
    // A plain rename on POSIX systems silently replaces an existing file, so the refusal has to be
    // made on purpose. The rename to c afterwards works only if this failed one left a in place.
    EXPECT_FALSE(files_.Rename(Path("a"), Path("b")));
    EXPECT_EQ(Get("b"), "B");
    EXPECT_TRUE(files_.Rename(Path("a"), Path("c")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
}

} // namespace
} // namespace mob
