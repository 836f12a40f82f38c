// Hostile sizes: a copy beyond the text limit, list and key files the program cannot hold,
// and joins whose result would be too large, each refused before it is built and told once,
// with everything already held kept; and failures contained to the one message.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/notices.h"
#include "app/settings.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "clip/textlimit.h"
#include "clip/zeroscan.h"
#include "keys/usrcmd.h"
#include "support/program.h"
#include "ui/faults.h"

namespace mob {
namespace {

using namespace std::string_literals;
using Texts = std::vector<AnsiText>;

TEST(TextLimit, TheStoredMegabytesGiveTheLimitAndValuesOutsideTheRangeKeepTheDefault) {
    // Both ends of the range belong to it: 1 and 1024 are taken as they stand. A value outside is
    // not moved to the nearer end, so 1025, 0 and -5 give the default limit.
    const std::pair<std::int64_t, std::size_t> cases[] = {{1, MiB},
                                                          {64, 64 * MiB},
                                                          {200, 200 * MiB},
                                                          {1024, 1024 * MiB},
                                                          {1025, DefaultTextLimit},
                                                          {0, DefaultTextLimit},
                                                          {-5, DefaultTextLimit}};
    for (const auto& [megabytes, limit] : cases)
        EXPECT_EQ(TextLimitOf(megabytes), limit) << megabytes;
}

TEST(TextLimit, SizesReadAsAFileManagerShowsThem) {
    // Below 1 MiB the text gives bytes alone, so 1,048,575 has no MB part. From there on the MB
    // figure is rounded to the nearest: 200,000,000 / 1,048,576 is 190.7 and shows as 191. The
    // exact byte count follows it, so a size just over a limit can still be told from the limit.
    EXPECT_EQ(SizeText(0), "0 バイト");
    EXPECT_EQ(SizeText(1023), "1,023 バイト");
    EXPECT_EQ(SizeText(1048575), "1,048,575 バイト");
    EXPECT_EQ(SizeText(70 * MiB), "約 70 MB、73,400,320 バイト");
    EXPECT_EQ(SizeText(200000000), "約 191 MB、200,000,000 バイト");
}

TEST(TextLimit, AListFileIsHeldUpToItsBoundsOfEntriesAndOfEntryLength) {
    struct Case {
        const char* what;
        AnsiText bytes;
        std::size_t limit;
        TListBound bound;
    };
    // A 0 byte ends each entry, so n zero bytes are n empty entries. A last entry without its 0
    // counts as well: MaxListEntries - 1 zeros and an "x" make exactly MaxListEntries entries. The
    // length bound leaves the ending 0 out, so 10 bytes pass a limit of 10 and 11 do not, whether
    // the entry is ended or cut.
    const Case cases[] = {
        {"empty", "", DefaultTextLimit, TListBound::Holdable},
        {"a million empty entries", AnsiText(1000000, '\0'), DefaultTextLimit,
         TListBound::Holdable},
        {"the most entries", AnsiText(MaxListEntries, '\0'), DefaultTextLimit,
         TListBound::Holdable},
        {"one entry more", AnsiText(MaxListEntries + 1, '\0'), DefaultTextLimit,
         TListBound::TooManyEntries},
        {"the most entries, the last cut", AnsiText(MaxListEntries - 1, '\0') + "x",
         DefaultTextLimit, TListBound::Holdable},
        {"an entry at the limit", "ab\0"s + AnsiText(10, 'x') + "\0c"s, 10, TListBound::Holdable},
        {"an entry beyond it", "ab\0"s + AnsiText(11, 'x') + "\0c"s, 10, TListBound::EntryTooLarge},
        {"a cut entry beyond it", "ab\0"s + AnsiText(11, 'x'), 10, TListBound::EntryTooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckListFile(c.bytes, c.limit), c.bound) << c.what;
}

// The end of an entry is found wherever the 0 byte lies: in any position of a word, behind
// bytes with the high bit set (Shift_JIS lead bytes), or not at all.
TEST(TextLimit, TheFirstZeroByteIsFoundWhereverItLies) {
    // 0x80 and 0xFF have the high bit set, and 0x01 next to a 0 is the value that the well-known
    // subtract-and-mask test on a whole word can take for a 0 because of the borrow. A search that
    // reads words has to get these right.
    for (const std::string filler : {"a", "\x80", "\xFF", "\x01", "\x81\x40"}) {
        for (std::size_t length = 0; length <= 20; ++length) {
            std::string bytes;
            // The two-byte filler can overshoot by one byte, and the resize cuts it back. An odd
            // length then ends in a lone 0x81.
            while (bytes.size() < length)
                bytes += filler;
            bytes.resize(length);
            const char* end = bytes.data() + bytes.size();
            // With no 0 in the range the result is the end pointer itself, not null, so a caller
            // can take the difference as the entry's length in both cases. Length 0 checks the
            // empty range.
            EXPECT_EQ(FindZero(bytes.data(), end), end) << "no 0 in " << length;
            for (std::size_t zero = 0; zero < length; ++zero) {
                std::string with = bytes;
                with[zero] = '\0';
                if (zero + 1 < length) with[zero + 1] = '\0'; // only the first counts
                EXPECT_EQ(FindZero(with.data(), with.data() + length) - with.data(),
                          static_cast<std::ptrdiff_t>(zero))
                    << length << " " << zero;
            }
        }
    }
}

TEST(TextLimit, ARefusalNamesTheSizeAndWhyTheTextWasNotTaken) {
    // The reason is chosen by comparing the size with the limit. 200,000,000 bytes exceed 64 MiB,
    // so the limit is named; the 5,000 bytes below lie well within it, so the text can only have
    // been refused for want of memory, and that is what is told.
    EXPECT_EQ(
        RefusedText("コピーされたテキスト", 200000000, DefaultTextLimit, "記録しませんでした"),
        "コピーされたテキスト（約 191 MB、200,000,000 バイト）は上限の 64 MB "
        "を超えるため、記録しませんでした。");
    EXPECT_EQ(RefusedText("コピーされたテキスト", 5000, DefaultTextLimit, "記録しませんでした"),
              "コピーされたテキスト（5,000 バイト）はメモリが足りないため、記録しませんでした。");
}

TEST(Faults, AFailureEndsOnlyTheHandlingItHappenedInAndIsToldOnce) {
    struct TTold : IFaultReporter {
        void ReportFault(TFault fault, const char* what) override {
            // A fault may come without a text, as a null pointer. Building a std::string from null
            // is undefined, so it is recorded as an empty string.
            Told.push_back({fault, what ? what : ""});
        }
        std::vector<std::pair<TFault, std::string>> Told;
    } reporter;
    std::vector<std::pair<TFault, std::string>>& told = reporter.Told;
    // Contained returns what the callable returns, or the second argument when the callable
    // throws. The first call gives 1 and reports nothing, which is why three faults are expected
    // below and not four.
    EXPECT_EQ(Contained(&reporter, 7, [] { return 1; }), 1);
    EXPECT_EQ(Contained(&reporter, 7, []() -> int { throw std::bad_alloc(); }), 7);
    EXPECT_EQ(Contained(&reporter, 7, []() -> int { throw std::runtime_error("broken"); }), 7);
    // A thrown int is no std::exception and has no what(), so it must be caught separately. It is
    // reported as a plain Error without a text.
    EXPECT_EQ(Contained(&reporter, 7, []() -> int { throw 3; }), 7);
    // A reporter that fails in turn costs nothing more.
    struct TFailing : IFaultReporter {
        void ReportFault(TFault, const char*) override { throw std::bad_alloc(); }
    } failing;
    // The report is made while a failure is being handled. If the reporter's own exception got
    // out, it would leave Contained and fail this test; instead the fallback 7 still comes back.
    EXPECT_EQ(Contained(&failing, 7, []() -> int { throw std::bad_alloc(); }), 7);
    const std::vector<std::pair<TFault, std::string>> expected = {
        {TFault::NoMemory, ""}, {TFault::Error, "broken"}, {TFault::Error, ""}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(FaultText(TFault::NoMemory, nullptr),
              "メモリが足りないため、操作を最後まで行えませんでした。履歴はそのままです。");
    EXPECT_NE(FaultText(TFault::Error, "broken").find("（broken）"), std::string::npos);
}

// Runs the whole program on the fake registry, files, clipboard and message boxes. A test first
// places its stored values and files, then calls Start, drives the program, and calls Exit when it
// wants to look at what was saved.
class LimitsTest : public test::ProgramTest {
  protected:
    void Start(std::uint32_t limitMB = 0) {
        // The limit is read while the program starts, so it has to be in the registry before
        // StartProgram. With 0 nothing is written and the program runs on its default.
        if (limitMB) Reg.SetDword(ClipOptionKey, TextLimitValueName, limitMB);
        StartProgram();
    }
    void Exit() {
        bool canClose = true;
        // Asking the form whether it may close is what makes the program save its lists and
        // settings. The file and registry checks in the tests below therefore come after this
        // call.
        MainForm->FormCloseQuery(canClose);
    }
    std::vector<Utf8Text> Told() const {
        std::vector<Utf8Text> texts;
        for (const auto& box : App.Boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Puts the entries into the history and selects them all.
    void Select(const Texts& entries) {
        // The list holds the entries and the box shows them, row for row. Both are emptied and
        // filled in the same order, because a selected row stands for the entry at the same place
        // in the list.
        ClipList->Clear();
        ClipBox.ClearItems();
        for (const auto& e : entries) {
            ClipList->Add(std::make_unique<TClipNode>(e));
            ClipBox.Add(e);
        }
        // Row -1 addresses all rows at once, as with the Windows list box message for selecting.
        ClipBox.SetSelected(-1, true);
    }
};

// A key that never had the value gets none (the first-run save writes only the old values).
TEST_F(LimitsTest, TheStoredLimitIsReadAtStartAndKeptAsTheProgramUsesIt) {
    Start(200);
    // Three objects hold the limit for themselves: the history, the saved list and the clipboard
    // reader. One left on the default would take or refuse texts differently from the others.
    EXPECT_EQ(ClipList->TextLimit, 200 * MiB);
    EXPECT_EQ(ClipText->Limit, 200 * MiB);
    EXPECT_EQ(ReserveList->TextLimit, 200 * MiB);
    // With the stored value gone, finding 200 there after the exit shows that it was written from
    // the limit in use.
    Reg.Keys[ClipOptionKey].erase(TextLimitValueName);
    Exit();
    EXPECT_EQ(Reg.Keys[ClipOptionKey].at(TextLimitValueName).Data,
              test::FakeRegistry::Dword(200).Data);
}

TEST_F(LimitsTest, ACopyBeyondTheLimitIsToldOnceAndLeftOnTheClipboardAndTheNextOneRecorded) {
    Start(1);
    OtherProgramCopies("before");
    // 1 MiB + 1 is 1,048,577 bytes, one more than the limit of 1 MB allows.
    OtherProgramCopies(AnsiText(MiB + 1, 'x'));
    ASSERT_EQ(Told().size(), 1u) << "told once, though the system told the program twice";
    EXPECT_EQ(Told()[0],
              "コピーされたテキスト（約 1 MB、1,048,577 バイト）は上限の 1 MB を超えるため、"
              "履歴に記録しませんでした。クリップボードの内容はそのままです。");
    EXPECT_EQ(App.Boxes[0].owner, nullptr) << "a notice keeps no window waiting";
    EXPECT_EQ(Board.Text.size(), MiB + 1);
    EXPECT_EQ(Board.Writes, 0);
    EXPECT_EQ(ClipBox.Items(), (std::vector<std::string>{"before"}));
    EXPECT_FALSE(ClipVw->ReadPending()) << "a refused copy is not looked at again";

    OtherProgramCopies(AnsiText(MiB, 'y')); // at the limit exactly: taken
    OtherProgramCopies("after");
    EXPECT_EQ(ClipBox.Items(), (std::vector<std::string>{"after", AnsiText(MiB, 'y'), "before"}));
    EXPECT_EQ(Told().size(), 1u);
    Exit();
    // The file holds the entries newest first, each ended by a 0 byte. The refused copy left no
    // trace in it, not even an empty entry.
    EXPECT_EQ(Files.Files["Text.200"], "after\0"s + AnsiText(MiB, 'y') + "\0before\0"s);
}

TEST_F(LimitsTest, AnExactTextBeyondTheLimitIsRefusedToo) {
    Start(1);
    // Half a MiB of characters on either side of the é makes 1,048,577 UTF-16 units, one beyond
    // the limit.
    UnicodeProgramCopies(WideText(MiB / 2, u'a') + u"\u00e9" + WideText(MiB / 2, u'b'));
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(ClipList->Count, 0);
}

TEST_F(LimitsTest, ClipboardCommandsLeaveATextBeyondTheLimitWhereItIs) {
    Start(1);
    const AnsiText large(MiB + 1, 'q');
    // The clipboard is filled directly and not through OtherProgramCopies, so recording adds no
    // notice of its own and the two notices below belong to the two commands.
    Board.HasText = true;
    Board.Text = large;
    DoCommand(35);
    // Command 17 is run with the saved list as the shown one, so the boxes are switched by hand
    // first.
    ClipBox.SetVisible(false);
    ReserveBox.SetVisible(true);
    DoCommand(17); // the clipboard text into the saved list
    EXPECT_EQ(Board.Text, large);
    EXPECT_EQ(Board.Writes, 0);
    EXPECT_EQ(ReserveList->Count, 0);
    ASSERT_EQ(Told().size(), 2u);
    EXPECT_NE(Told()[0].find("大文字・小文字を変換しませんでした"), std::string::npos) << Told()[0];
    EXPECT_NE(Told()[1].find("保存リストに挿入しませんでした"), std::string::npos) << Told()[1];
}

TEST_F(LimitsTest, AHistoryFileTooLargeToHoldIsKeptAsideByteForByteAndTheNewHistorySaved) {
    // 30 MiB of zeros are 31,457,280 empty entries. The file is smaller than the default text
    // limit and no entry has any length, so it is the number of entries that makes it too many to
    // hold.
    const std::string zeros(30 * MiB, '\0');
    Files.Files["Text.200"] = zeros;
    Files.Files["ResvText.200"] = "kept\0"s;
    Start();
    EXPECT_EQ(ClipList->Count, 0);
    EXPECT_TRUE(App.Boxes.empty()) << "told when it is kept aside, as a damaged file";
    EXPECT_EQ(ReserveList->Count, 1) << "the other list loads as ever";
    OtherProgramCopies("new");
    Exit();
    // The old file has to be moved to its new name before the new history is written, or the save
    // would overwrite it. Both files existing with their own contents shows that order.
    EXPECT_EQ(Files.Files["Text.200.unreadable"], zeros);
    EXPECT_EQ(Files.Files["Text.200"], "new\0"s);
    EXPECT_EQ(Files.Files["ResvText.200"], "kept\0"s);
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("Text.200.unreadable"), std::string::npos) << Told()[0];
}

TEST_F(LimitsTest, AListFileWithAnEntryBeyondTheLimitIsKeptAsideAndOneWithinLoadsWhole) {
    // The two files differ by a single byte in their middle entry: 1 MiB + 1 against 1 MiB. The
    // first is given up as a whole, its short entries "a" and "b" included, while the second loads
    // all three.
    Files.Files["Text.200"] = "a\0"s + AnsiText(MiB + 1, 'x') + "\0b\0"s;
    Files.Files["ResvText.200"] = "a\0"s + AnsiText(MiB, 'x') + "\0b\0"s;
    Start(1);
    EXPECT_EQ(ClipList->Count, 0);
    EXPECT_EQ(ReserveList->Count, 3);
    Exit();
    EXPECT_EQ(Files.Files.count("Text.200.unreadable"), 1u);
    EXPECT_EQ(Files.Files.count("ResvText.200.unreadable"), 0u);
}

TEST_F(LimitsTest, KeyFilesTooLargeForAnyKeyboardAreKeptAside) {
    const std::string huge(MaxKeyFileBytes + 1, '\0');
    Files.Files["UsrCmd.200"] = huge;
    Files.Files["UsrKey.200"] = huge;
    Files.Files["UsrHtKey.200"] = huge;
    Start();
    EXPECT_EQ(UsrCmdList->Count, 0);
    EXPECT_TRUE(Hotkeys.Registered().empty());
    Exit();
    for (const char* name : {"UsrCmd.200", "UsrKey.200", "UsrHtKey.200"})
        EXPECT_EQ(Files.Files[std::string(name) + ".unreadable"], huge) << name;
}

// The size worked out beforehand is the size of the join built, for every divider and
// order, over texts of every shape the column join knows.
TEST_F(LimitsTest, TheJoinSizeWorkedOutBeforehandIsTheSizeOfTheJoin) {
    Start();
    // The shapes that matter to a column join: no selection, empty texts, unequal numbers of lines
    // and tabs, and a last line with or without its line break.
    const std::vector<Texts> sets = {
        {},
        {"a"},
        {"", "x"},
        {"", "", ""},
        {"a", "x"},
        {"1\r\n2\r\n3", "x\r\ny"},
        {"a\tb", "x\r\ny"},
        {"A1\r\nA2", "B1", "C1\tC2\r\nC3\r\n"},
        {"one\r\n", "two\r\n", "three\r\n"},
        {"x\n", "y\n"},
        {"a\tb\tc\r\nd", "", "e\r\n\r\nf\tg", "h"},
        {"\r\n\r\n\r\n", "\t\t\t", "z"},
    };
    // The fixed seed gives the same texts on each run, so a failure can be repeated. With the 12
    // sets above, the 60 random ones make 72, each joined with five dividers in two orders.
    std::mt19937 random(14);
    std::vector<Texts> all = sets;
    // Carriage return and line feed are separate pieces, so lone and reversed ones turn up beside
    // proper pairs.
    const char pieces[] = {'a', 'b', '\t', '\r', '\n'};
    for (int n = 0; n < 60; ++n) {
        Texts texts(1 + random() % 5);
        for (AnsiText& t : texts)
            for (unsigned k = random() % 12; k > 0; --k)
                t += pieces[random() % sizeof pieces];
        all.push_back(texts);
    }
    for (const Texts& texts : all) {
        Select(texts);
        for (std::int16_t divider :
             std::vector<std::int16_t>{DivNone, DivReturn, DivTab, DivUniversalTab, 7})
            for (bool listOrder : {true, false}) {
                // A new entry for each round keeps the result of the previous join out of the
                // comparison.
                TClipEntry joined;
                JoinSelected(divider, listOrder, joined);
                EXPECT_EQ(JoinedSize(divider, listOrder), joined.Ansi.size())
                    << ::testing::PrintToString(texts) << " divider " << divider << " order "
                    << listOrder;
            }
    }
    EXPECT_TRUE(App.Boxes.empty());
}

TEST_F(LimitsTest, AColumnJoinOfHundredsOfMegabytesIsRefusedBeforeItIsBuilt) {
    Start();
    std::string tabs, lines;
    // The tabs come to 40,000 bytes and are filled up to 60,000 with "x"; the lines are 20,000
    // times 3, already 60,000. Both texts are far below the limit, so it is the join alone that
    // grows past it.
    for (int i = 0; i < 20000; ++i) {
        tabs += "x\t";
        lines += "y\r\n";
    }
    tabs.resize(60000, 'x');
    lines.resize(60000, 'y');
    Select({tabs, lines});
    // 20,000 rows of 20,000 tabs and more.
    EXPECT_GT(JoinedSize(DivUniversalTab, true), 400000000u);
    Board.HasText = true;
    Board.Text = "on the clipboard";
    DoCommand(21); // copy as table columns
    EXPECT_EQ(Board.Text, "on the clipboard");
    EXPECT_EQ(Board.Writes, 0);
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("選択した項目をつなげたテキスト（約 "), std::string::npos)
        << Told()[0];
    EXPECT_NE(Told()[0].find("上限の 64 MB を超えるため、つなげませんでした。"), std::string::npos)
        << Told()[0];
    // The same entries joined by lines are small, and go out as ever.
    DoCommand(19);
    // One line break between the two texts gives 120,002 bytes. The refusal depends on the size of
    // this join, not on the entries selected.
    EXPECT_EQ(Board.Text, tabs + "\r\n" + lines);
    EXPECT_EQ(Told().size(), 1u);
}

TEST_F(LimitsTest, AJoinOverTheLimitIsRefusedForTheMemoAndAtTheLimitBuilt) {
    Start(1);
    // Two halves of 524,288 bytes make exactly 1,048,576 without a divider. A single tab between
    // them brings 1,048,577.
    const AnsiText half(MiB / 2, 'h');
    Select({half, half});
    TClipEntry joined;
    JoinSelected(DivNone, true, joined);
    EXPECT_EQ(joined.Ansi.size(), MiB) << "at the limit exactly";
    // The variable still holds the first result here, so finding it empty shows that a refused
    // join clears its output and leaves no older text to be used by mistake.
    JoinSelected(DivTab, true, joined);
    EXPECT_TRUE(joined.Empty()) << "one byte beyond it";
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("1,048,577 バイト"), std::string::npos) << Told()[0];
}

TEST_F(LimitsTest, AnExactTextCountsInItsOwnUnitsForTheLimit) {
    Start(1);
    ClipList->Clear();
    ClipBox.ClearItems();
    // Bytes within the limit, the exact text beyond it: one "?" per surrogate pair.
    const TClipEntry emoji(AnsiText(MiB / 2 + 1, '?'), [] {
        WideText w;
        for (std::size_t i = 0; i < MiB / 2 + 1; ++i)
            w += u"\U0001F600";
        return w;
    }());
    ClipList->Add(std::make_unique<TClipNode>(emoji));
    ClipBox.Add(emoji);
    ClipBox.SetSelected(-1, true);
    TClipEntry joined;
    JoinSelected(DivNone, true, joined);
    EXPECT_TRUE(joined.Empty());
    EXPECT_EQ(Told().size(), 1u);
}

} // namespace
} // namespace mob
