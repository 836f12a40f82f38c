/*
 * Checks how the selected rows of a list box become one text, in bytes and also in UTF-16 when an
 * entry carries an exact text, and how that text gets onto the clipboard. JoinTest hands a bare
 * list box and list to JoinSelectedOf, while WorkingPairTest starts the program and calls
 * JoinSelected and CopyJoined, which find the pair to use themselves. Tables pin the results for
 * the dividers, and two seeded random tests compare the joins with simpler models. In both
 * fixtures a row number must stand for the same entry in list and box, so the two are always
 * filled together.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "clip/cliplist.h"
#include "clip/join.h"
#include "support/fakecase.h"
#include "support/program.h"

namespace mob {
namespace {

using namespace std::string_literals;
using Texts = std::vector<AnsiText>;

// The join of a list box and its list: no program needed, only the code page that makes
// the exact texts of entries without one.
class JoinTest : public ::testing::Test {
  protected:
    // Puts the entries into the list and selects the given rows (all when none given).
    void Show(const Texts& entries, std::vector<int> selected = {-1}) {
        List.Clear();
        Box.ClearItems();
        for (const auto& e : entries) {
            List.Add(std::make_unique<TClipNode>(e));
            Box.Add(e);
        }
        // The -1 is passed on as a row and selects them all. An empty vector leaves the refilled
        // box with nothing selected.
        for (int row : selected)
            Box.SetSelected(row, true);
    }
    // The same with entries that may have exact texts of their own.
    void ShowExact(const std::vector<TClipEntry>& entries) {
        List.Clear();
        Box.ClearItems();
        for (const auto& e : entries) {
            List.Add(std::make_unique<TClipNode>(e));
            Box.Add(e);
        }
        Box.SetSelected(-1, true);
    }
    TClipEntry Joined(std::int16_t divider, bool listOrder) {
        // Starts with old content in both forms, so a join that appends, or that leaves a former
        // exact text behind, gives a wrong result.
        TClipEntry result("stale", u"stale");
        JoinSelectedOf(Case, Box, List, divider, listOrder, result);
        return result;
    }

    test::FakeAnsiCase Case;
    // Declared before Box because Box is built with a reference to it, and members are initialised
    // in the order of declaration.
    TMemFocus Focus;
    TMemListBox Box{Focus, test::FakeHwnd(2)};
    TClipList List;
};

// The working pair (the shown list box and its list) and the copy-out, in the program.
class WorkingPairTest : public test::ProgramTest {
  protected:
    WorkingPairTest() { StartProgram(); }
    // Puts the entries into the shown list and selects the given rows (all when none given).
    void Show(const Texts& entries, std::vector<int> selected = {-1}) {
        // The pair is chosen by what is visible at the moment of the call, so a test must switch
        // the boxes before it fills them. With the history box hidden the entries go into the
        // saved list.
        const bool history = ClipBox.Visible();
        TMemListBox& box = history ? ClipBox : ReserveBox;
        TClipList& list = history ? *ClipList : *static_cast<TClipList*>(ReserveList);
        list.Clear();
        box.ClearItems();
        for (const auto& e : entries) {
            list.Add(std::make_unique<TClipNode>(e));
            box.Add(e);
        }
        for (int row : selected)
            box.SetSelected(row, true);
    }
    // The same with entries that may have exact texts of their own.
    void ShowExact(const std::vector<TClipEntry>& entries) {
        const bool history = ClipBox.Visible();
        TMemListBox& box = history ? ClipBox : ReserveBox;
        TClipList& list = history ? *ClipList : *static_cast<TClipList*>(ReserveList);
        list.Clear();
        box.ClearItems();
        for (const auto& e : entries) {
            list.Add(std::make_unique<TClipNode>(e));
            box.Add(e);
        }
        box.SetSelected(-1, true);
    }
    TClipEntry Joined(std::int16_t divider, bool listOrder) {
        TClipEntry result("stale", u"stale");
        // Takes no box or list: which pair it joins from is part of what these tests check.
        JoinSelected(divider, listOrder, result);
        return result;
    }
};

// With listOrder false the selected entries are joined from the bottom row up.
struct JoinCase {
    Texts entries;
    std::int16_t divider;
    bool listOrder;
    AnsiText expected;
};

// A plain divider stands between entries and not after the last. Empty entries keep their place,
// so two of them with a tab give a single tab. Divider values outside the known ones, 7 and -1
// here, join with nothing between.
TEST_F(JoinTest, JoinsTheSelectedEntriesOfTheShownList) {
    // For the universal tab, {"a\tb", "x\r\ny"} shows the padding: the left entry is two columns
    // wide, so its absent second line still takes two tabs before "y". Each row then ends in CR
    // LF. {"", "x"} gives a bare "x", because an empty result so far is replaced by the next entry
    // and not joined with it.
    const std::vector<JoinCase> cases = {
        {{"a", "b", "c"}, DivReturn, true, "a\r\nb\r\nc"},
        {{"a", "b", "c"}, DivReturn, false, "c\r\nb\r\na"},
        {{"a", "b", "c"}, DivTab, true, "a\tb\tc"},
        {{"a", "b", "c"}, DivNone, true, "abc"},
        {{"a", "b", "c"}, 7, true, "abc"},
        {{"a", "b", "c"}, -1, false, "cba"},
        {{"a", "", "b"}, DivReturn, true, "a\r\n\r\nb"},
        {{"", ""}, DivTab, true, "\t"},
        // Universal tab: the entries side by side as table columns.
        {{"a", "x"}, DivUniversalTab, true, "a\tx\r\n"},
        {{"a", "x"}, DivUniversalTab, false, "x\ta\r\n"},
        {{"1\r\n2\r\n3", "x\r\ny"}, DivUniversalTab, true, "1\tx\r\n2\ty\r\n3\t\r\n"},
        {{"a\tb", "x\r\ny"}, DivUniversalTab, true, "a\tb\tx\r\n\t\ty\r\n"},
        {{"", "x"}, DivUniversalTab, true, "x"},
        {{"a", "", "b"}, DivUniversalTab, true, "a\t\tb\r\n"},
        {{"a\r\n", "b\r\n", "c\r\n"}, DivUniversalTab, true, "a\tb\tc\r\n"},
        {{"A1\r\nA2", "B1", "C1\tC2\r\nC3\r\n"},
         DivUniversalTab,
         true,
         "A1\tB1\tC1\tC2\r\nA2\t\tC3\r\n"},
        {{"A1\r\nA2", "B1", "C1\tC2\r\nC3\r\n"},
         DivUniversalTab,
         false,
         "C1\tC2\tB1\tA1\r\nC3\t\t\tA2\r\n"},
        // A lone CR or LF is an ordinary byte of its line.
        {{"a\r", "b"}, DivUniversalTab, true, "a\r\tb\r\n"},
        {{"a\nb", "c"}, DivUniversalTab, true, "a\nb\tc\r\n"},
        // A text ending in a lone LF keeps its last line.
        {{"x\r\ny\n", "1"}, DivUniversalTab, true, "x\t1\r\ny\n\t\r\n"},
        {{"a\n", "b\n"}, DivUniversalTab, true, "a\n\tb\n\r\n"},
    };
    for (const auto& c : cases) {
        ::testing::Message trace;
        // Printed with escapes, so that tabs, CR and LF can be told apart in the failure message.
        for (const auto& e : c.entries)
            trace << '[' << ::testing::PrintToString(e) << ']';
        SCOPED_TRACE(trace << " divider " << c.divider << (c.listOrder ? "" : " reversed"));
        Show(c.entries);
        EXPECT_EQ(Joined(c.divider, c.listOrder), c.expected);
    }
}

TEST_F(JoinTest, OneEntryIsItselfAndNothingSelectedIsEmpty) {
    // Holds line breaks, a tab, a final CR LF and a two-byte character. A lone entry must come
    // back untouched even with the universal tab, which would otherwise rebuild its rows.
    const AnsiText text = "x\r\ny\tz\r\n\x82\xa0";
    for (std::int16_t divider : {DivNone, DivReturn, DivTab, DivUniversalTab}) {
        SCOPED_TRACE(divider);
        Show({"a", text, "b"}, {1});
        EXPECT_EQ(Joined(divider, true), text);
        EXPECT_EQ(Joined(divider, false), text);
        Show({"a", "b"}, {});
        EXPECT_EQ(Joined(divider, true), "");
    }
}

TEST_F(JoinTest, OnlySelectedRowsTakePartInListOrSavedListOrder) {
    // Row 3 is selected before row 1 to show that the order of selecting has no effect; only the
    // row numbers and listOrder do.
    Show({"r0", "r1\r\nr1b", "r2", "r3"}, {3, 1});
    EXPECT_EQ(Joined(DivTab, true), "r1\r\nr1b\tr3");
    // Reversed, "r3" is the first column. It has one line, so the second line of row 1 follows an
    // empty cell.
    EXPECT_EQ(Joined(DivUniversalTab, false), "r3\tr1\r\n\tr1b\r\n");
}

TEST_F(WorkingPairTest, TheMemoViewJoinsTheSavedListsSelection) {
    Show({"h1", "h2"});
    // The first Show filled the history. Only after this switch does the next one fill the saved
    // list.
    ClipBox.SetVisible(false);
    ReserveBox.SetVisible(true);
    Show({"s1", "s2", "s3"}, {0, 2});
    ReserveBox.SetVisible(false);
    Memo.SetVisible(true);
    // Both boxes are hidden now, and the history still has its rows selected, so taking the wrong
    // pair would give "h1\r\nh2".
    EXPECT_EQ(Joined(DivReturn, true), "s1\r\ns3");
}

struct CountCase {
    AnsiText pattern, text;
    std::int32_t count;
};

TEST_F(JoinTest, CountOfCountsWithoutOverlap) {
    // Counting goes on behind each match: "aa" is found in "aaaa" at 0 and 2, and in "aaa" only at
    // 0. An empty pattern counts as 0 and not as a match at each position.
    const std::vector<CountCase> cases = {
        {"\r\n", "", 0},  {"\r\n", "a\r\nb\r\n", 2}, {"\r\n", "\r\r\n\n", 1}, {"aa", "aaaa", 2},
        {"aa", "aaa", 1}, {"\t", "\t\t", 2},         {"", "abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountOf(c.pattern, c.text), c.count) << c.text;
}

TEST_F(JoinTest, JoinColumnsKeepsTheRowCountItIsGiven) {
    // A row count of zero or less gives no rows at all, not even a line end.
    EXPECT_EQ(JoinColumns("a", "x", 0), "");
    EXPECT_EQ(JoinColumns("a", "x", -3), "");
    EXPECT_EQ(JoinColumns("1\r\n2\r\n3", "x", 2), "1\tx\r\n2\t\r\n") << "lines beyond are dropped";
    EXPECT_EQ(JoinColumns("a", "x", 3), "a\tx\r\n\t\r\n\t\r\n") << "absent lines are empty";
    // The second left line has three columns, so "a" is padded with two tabs and a third leads to
    // "x", although that wider line is not among the rows kept.
    EXPECT_EQ(JoinColumns("a\r\nb\tc\td", "x", 1), "a\t\t\tx\r\n")
        << "the widest left line sets the column, even beyond the rows";
}

// The column join is built row by row; folding JoinColumns over the entries, one call per
// entry, is the plain way to the same bytes.
AnsiText FoldJoinColumns(const Texts& entries) {
    std::int32_t rows = 0;
    for (const auto& t : entries) {
        // Lines are the CR LF pairs plus one, less one when the text ends in a pair: "a\r\n" is
        // one line, "a\r\nb" two, and an empty text counts as one.
        std::int32_t r = CountOf("\r\n", t) + 1;
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) --r;
        rows = std::max(rows, r);
    }
    AnsiText result;
    for (const auto& t : entries)
        result = result.empty() ? t : JoinColumns(result, t, rows);
    return result;
}

TEST_F(JoinTest, TheUniversalTabGivesTheBytesOfOneJoinColumnsPerEntry) {
    // The fixed seed gives the same entries in every run, so a failure can be repeated.
    std::mt19937 random(20240601);
    // So few characters, mostly separators, make whole, split and doubled CR LF pairs frequent in
    // texts of at most 11 bytes.
    const char alphabet[] = {'a', 'b', '\t', '\r', '\n'};
    for (int round = 0; round < 400; ++round) {
        Texts entries(1 + random() % 6);
        for (auto& e : entries) {
            e.resize(random() % 12);
            for (char& ch : e)
                ch = alphabet[random() % sizeof alphabet];
        }
        Show(entries);
        const TClipEntry got = Joined(DivUniversalTab, true);
        ASSERT_EQ(got, FoldJoinColumns(entries)) << ::testing::PrintToString(entries);
        // Joining from the bottom up must equal joining the reversed entries from the top down.
        const Texts reversed(entries.rbegin(), entries.rend());
        ASSERT_EQ(Joined(DivUniversalTab, false), FoldJoinColumns(reversed))
            << ::testing::PrintToString(entries);
    }
}

// ---- entries with exact texts

// Code page 932 has neither of these: the bytes hold "?" and "e" in their places.
const TClipEntry Smile("?", u"\U0001F600");
const TClipEntry Cafe("cafe", u"caf\u00e9");

// The expected value is an entry, so a case states the bytes and, where one is due, the exact
// text.
struct ExactJoinCase {
    std::vector<TClipEntry> entries;
    std::int16_t divider;
    bool listOrder;
    TClipEntry expected;
};

TEST_F(JoinTest, WithAnExactTextAmongThemTheJoinIsMadeInUtf16TooAndTheBytesAsEver) {
    // One exact text among the entries is enough for a UTF-16 join, and the others are then
    // converted from their bytes: 82 A0 becomes U+3042. Without any, as for "a" and "b", the
    // result has bytes only. In the last case the first entry is two columns wide because of
    // "2\t3", so the "1" above gets an extra tab in both forms.
    const std::vector<ExactJoinCase> cases = {
        {{"a", Smile, "\x82\xa0"},
         DivReturn,
         true,
         {"a\r\n?\r\n\x82\xa0", u"a\r\n\U0001F600\r\n\u3042"}},
        {{"a", Smile}, DivTab, false, {"?\ta", u"\U0001F600\ta"}},
        {{"a", Cafe}, DivNone, true, {"acafe", u"acaf\u00e9"}},
        {{"a", "b"}, DivTab, true, "a\tb"},
        {{Cafe}, DivUniversalTab, true, Cafe},
        {{"", Smile}, DivUniversalTab, true, Smile},
        // The surrogate pair is one cell, as the "?" is.
        {{"1\r\n2\t3", {"?\t?\r\n?", u"\U0001F600\tcaf\u00e9\r\n\u00a5"}, "x"},
         DivUniversalTab,
         true,
         {"1\t\t?\t?\tx\r\n2\t3\t?\t\t\r\n",
          u"1\t\t\U0001F600\tcaf\u00e9\tx\r\n2\t3\t\u00a5\t\t\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.entries));
        ShowExact(c.entries);
        EXPECT_EQ(Joined(c.divider, c.listOrder), c.expected);
    }
}

// Entries of a, tab, CR, LF and an emoji whose bytes are "?": the exact join must be the
// byte join with each emoji in place of its "?".
TEST_F(JoinTest, TheExactJoinHasTheRowsAndColumnsOfTheByteJoin) {
    std::mt19937 random(20240917);
    const WideText units[] = {u"a", u"\t", u"\r", u"\n", u"\U0001F600"};
    for (int round = 0; round < 400; ++round) {
        std::vector<TClipEntry> entries(1 + random() % 6);
        bool anyEmoji = false;
        for (auto& e : entries) {
            WideText wide;
            for (int n = static_cast<int>(random() % 10); n > 0; --n)
                wide += units[random() % std::size(units)];
            AnsiText ansi;
            // Makes the bytes from the UTF-16 text: the first half of a surrogate pair becomes "?"
            // and the second half is skipped. The other units are ASCII and keep their value.
            for (std::size_t i = 0; i < wide.size(); ++i) {
                const bool emoji = wide[i] >= 0xD800 && wide[i] < 0xDC00;
                ansi.push_back(emoji ? '?' : static_cast<char>(wide[i]));
                if (emoji) ++i;
            }
            // The lengths differ exactly when there is an emoji, which takes two units in UTF-16
            // but one byte here.
            const bool exact = ansi.size() != wide.size();
            anyEmoji = anyEmoji || exact;
            e = exact ? TClipEntry(ansi, wide) : TClipEntry(ansi);
        }
        ShowExact(entries);
        for (std::int16_t divider : {DivNone, DivReturn, DivTab, DivUniversalTab}) {
            for (bool listOrder : {true, false}) {
                const TClipEntry got = Joined(divider, listOrder);
                // The join carries an exact text if at least one entry does, and otherwise none,
                // whatever the divider and order.
                ASSERT_EQ(got.HasWide(), anyEmoji) << ::testing::PrintToString(entries);
                if (!anyEmoji) continue;
                WideText narrowed;
                for (std::size_t i = 0; i < got.Wide.size(); ++i) {
                    const bool emoji = got.Wide[i] >= 0xD800 && got.Wide[i] < 0xDC00;
                    // The same narrowing applied to the joined text, which must then match the
                    // joined bytes unit for unit. A row or column too many in either form would
                    // shift the rest.
                    narrowed.push_back(emoji ? u'?' : got.Wide[i]);
                    if (emoji) ++i;
                }
                ASSERT_EQ(narrowed, WideText(got.Ansi.begin(), got.Ansi.end()))
                    << ::testing::PrintToString(entries) << " divider " << divider
                    << (listOrder ? "" : " reversed");
            }
        }
    }
}

// ---- the copy-out

TEST_F(WorkingPairTest, CopyOutPutsTheJoinOnTheClipboardWithoutRecordingIt) {
    OtherProgramCopies("c");
    OtherProgramCopies("b");
    OtherProgramCopies("a");
    Options.ViewInTitle = true;
    // Rows 2 and 1 are "c" and "b", since the newest copy is at the top. CopyJoined is asked for
    // the reverse of the list order, so "c" comes first.
    ClipBox.SetSelected(2, true);
    ClipBox.SetSelected(1, true);
    CopyJoined(DivTab, false);
    EXPECT_EQ(Board.Text, "c\tb");
    EXPECT_EQ(FormWnd.Caption, "c\tb");
    EXPECT_EQ(ClipBox.Items(), (Texts{"a", "b", "c"})) << "no entry, no move";
    EXPECT_FALSE(ClipVw->SkipNext) << "the write's own notification was passed over";
    // A copy by another program right after ours must be recorded, which shows that passing over
    // our own notification does not last longer than that.
    OtherProgramCopies("d");
    EXPECT_EQ(ClipBox.Item(0), "d");
}

TEST_F(WorkingPairTest, CopyOutOfNothingLeavesTheClipboardAsItWas) {
    OtherProgramCopies("a");
    // Nothing is selected, so the join is empty. Writing it would wipe out the "a" that the other
    // program put there.
    CopyJoined(DivReturn, true);
    EXPECT_TRUE(Board.HasText);
    EXPECT_EQ(Board.Text, "a");
    EXPECT_EQ(Board.Writes, 0);
    EXPECT_EQ(FormWnd.Caption, "Mobrey") << "ViewInTitle is off";
    EXPECT_EQ(ClipList->Count, 1);
}

TEST_F(WorkingPairTest, ACopyOutThatWaitsForAHeldClipboardDoesNotSwallowTheNextCopyOfAnotherProgram) {
    // HeldTicks is compared with a count that starts at 0, so -1 never matches and the clipboard
    // stays held until the loop is over.
    struct Case {
        const char* What;
        int HeldTicks; // of the clipboard work's timer; then the holder copies and lets go
        AnsiText Board;
        AnsiText Newest;
        int Writes;
    };
    const Case cases[] = {
        {"let go of in time", 3, "mine", "theirs", 1},
        {"held for good", -1, "before", "mine", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Show({"mine"});
        Options.ViewInTitle = true;
        FormWnd.Caption = "Mobrey";
        Board.Writes = 0;
        Board.HasText = true;
        Board.Text = "before";
        Board.HeldByOther = true;
        CopyJoined(DivNone, true);
        EXPECT_EQ(Board.Writes, 0);
        EXPECT_EQ(FormWnd.Caption, "Mobrey") << "the caption follows the write";
        int ticks = 0;
        // Runs as long as a timer is set. The limit of 1000 turns a wait without an end into a
        // failed check below instead of a test that hangs.
        for (; !Host.Timers.empty() && ticks < 1000; ++ticks) {
            if (ticks == c.HeldTicks) {
                // The holder's own copy, told while ours waits, is recorded like any other.
                Board.Text = "theirs";
                // Released before the viewers are told, so that they can read the holder's text.
                // The timers then fire in the same pass, and our waiting write puts "mine" over
                // "theirs".
                Board.HeldByOther = false;
                NotifyViewers();
            }
            // Goes over a copy of the timers, because handling a message may set or stop one and
            // so change the map during the loop.
            for (const auto& [key, ms] : std::map(Host.Timers)) {
                LResult r = 0;
                DispatchSharedMessage(Host, key.first, msg::Timer, key.second, 0, r);
            }
        }
        EXPECT_LE(ticks, TClipJobs::RetryTries) << "the wait is bounded";
        // In the second case the clipboard is still held here; the copy of the other program at
        // the end needs it free.
        Board.HeldByOther = false;
        EXPECT_EQ(Board.Text, c.Board);
        EXPECT_EQ(Board.Writes, c.Writes);
        EXPECT_EQ(FormWnd.Caption, "mine") << "set once the write is done, or given up";
        EXPECT_EQ(ClipBox.Item(0), c.Newest) << "our own write is not recorded";
        // Checked in both cases: neither a late write nor one that was given up may leave behind a
        // skip that swallows this copy.
        OtherProgramCopies("next");
        EXPECT_EQ(ClipBox.Item(0), "next");
        EXPECT_EQ(ClipBox.Item(1), c.Newest);
    }
}

} // namespace
} // namespace mob
