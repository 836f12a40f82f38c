// The journal: every change of the two lists is on the "disk" as it happens, and a program
// that ends without its exit (killed, crashed, a power cut) starts again with the lists as
// they were after the last change that reached it; a full save empties it, and a file that
// holds what a save would write is not written again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "clip/cliplist.h"
#include "clip/journal.h"
#include "clip/sidefile.h"
#include "support/program.h"

namespace mob {
namespace {

using namespace std::string_literals;
using Disk = std::map<std::string, std::string>;
using Exact = std::vector<TClipEntry>;

Exact EntriesOf(const TClipList& list) {
    Exact out;
    for (TBNode* p = list.Head; p; p = p->Next)
        out.push_back(NodeAt<TClipNode>(p)->Entry);
    return out;
}

struct TLists {
    Exact History, Saved;
    bool operator==(const TLists&) const = default;
};

void PrintTo(const TLists& lists, std::ostream* os) {
    auto print = [os](const Exact& entries) {
        *os << "{";
        for (const TClipEntry& e : entries)
            *os << " \"" << e.Ansi << "\"" << (e.HasWide() ? "+W" : "");
        *os << " }";
    };
    *os << "history ";
    print(lists.History);
    *os << " saved ";
    print(lists.Saved);
}

const WideText Cafe = u"caf\u00e9";             // bytes "cafe": only the exact text has é
const WideText Smile = u"\U0001F600 \u00a5100"; // bytes "?? \100"

class JournalTest : public test::ProgramTest {
  public:
    // For the cases of a table, which change the program from outside.
    using ProgramTest::ClipBox;
    using ProgramTest::FoundBox;
    using ProgramTest::OtherProgramCopies;
    using ProgramTest::ReserveBox;
    using ProgramTest::SearchBox;
    using ProgramTest::UnicodeProgramCopies;
    TLists Lists() const { return {EntriesOf(*ClipList), EntriesOf(*ReserveList)}; }
    TLists Rows() const { return {ClipBox.Shown(), ReserveBox.Shown()}; }

    // The program ends the way a kill ends it: nothing is saved, the disk stays as it is.
    Disk Kill() { return Files.Files; }

    // A new run on these files. The run before is closed first, its saves thrown away.
    void StartOn(const Disk& disk, std::set<std::string> unreadable = {}) {
        EndProgram();
        App.Boxes.clear();
        Files.Files = disk;
        Files.Unreadable = std::move(unreadable);
        Files.Written.clear();
        Files.Removed.clear();
        Files.Renamed.clear();
        Files.CouldNotRead.clear(); // a new process remembers no unreadable file
        StartProgram();
        ShowAllRows();
    }
    void Exit() {
        bool canClose = true;
        MainForm->FormCloseQuery(canClose);
    }
    void Select(TMemListBox& box, std::initializer_list<int> rows) {
        for (int row = 0; row < box.Count(); ++row)
            box.SetSelected(row, false);
        for (int row : rows)
            box.SetSelected(row, true);
    }
    void ShowSaved() { DoCommand(14); }
    void ShowHistory() { DoCommand(15); }
    bool Told(const std::string& part) const {
        for (const auto& box : App.Boxes)
            if (box.text.Bytes().find(part) != std::string::npos) return true;
        return false;
    }
};

// Each kind of change, and a run of them, reaches the journal: a killed program starts
// again with exactly the lists (and rows) it had.
struct ChangeCase {
    const char* what;
    std::function<void(JournalTest&)> change;
};

TEST_F(JournalTest, AKilledProgramStartsWithEveryChangeOfBothLists) {
    const std::vector<ChangeCase> cases = {
        {"texts recorded at the top",
         [](JournalTest& t) {
             t.OtherProgramCopies("one");
             t.OtherProgramCopies("two\r\nlines");
             t.OtherProgramCopies("one");
         }},
        {"texts outside the code page",
         [](JournalTest& t) {
             t.UnicodeProgramCopies(Cafe);
             t.OtherProgramCopies("plain");
             t.UnicodeProgramCopies(Smile);
         }},
        {"the oldest dropped past MaxCount",
         [](JournalTest& t) {
             t.Options.MaxCount = 3;
             for (const char* text : {"a", "b", "c", "d", "e"})
                 t.OtherProgramCopies(text);
         }},
        {"history rows deleted",
         [](JournalTest& t) {
             for (const char* text : {"a", "b", "c", "d", "e"})
                 t.OtherProgramCopies(text);
             t.Select(t.ClipBox, {0, 2, 4});
             t.ClipBox.SetItemIndex(2);
             t.DoCommand(6);
         }},
        {"history entries added to the end of the saved list",
         [](JournalTest& t) {
             t.OtherProgramCopies("a");
             t.UnicodeProgramCopies(Cafe);
             t.Select(t.ClipBox, {0, 1});
             t.DoCommand(17);
         }},
        {"the clipboard inserted into the saved list at the caret",
         [](JournalTest& t) {
             t.ShowSaved();
             t.ReserveBox.SetItemIndex(1);
             t.UnicodeProgramCopies(Smile);
             t.DoCommand(17);
             t.DoCommand(18);
         }},
        {"saved rows deleted",
         [](JournalTest& t) {
             t.ShowSaved();
             t.Select(t.ReserveBox, {0, 2});
             t.ReserveBox.SetItemIndex(0);
             t.DoCommand(6);
         }},
        {"scattered entries found by the search deleted, and every one found",
         [](JournalTest& t) {
             t.Options.MaxCount = 100;
             for (const char* text : {"xa", "b", "xc", "d", "xe", "xf"})
                 t.OtherProgramCopies(text);
             t.DoCommand(37);
             t.SearchBox.Type(u"x");
             t.FoundBox.SetSelected(0, true);
             t.FoundBox.SetSelected(2, true);
             t.DoCommand(6);
             t.ShowSaved(); // the search closes, the saved list's opens
             t.DoCommand(37);
             t.SearchBox.Type(u"s");
             t.FoundBox.SetSelected(1, true);
             t.DoCommand(6);
             t.SearchBox.SetText(u"3");
             t.DoCommand(7);
             EXPECT_EQ(t.Lists(), (TLists{{"xe", "d", "b", "xa", "h1", "h2"}, {"s1"}}));
         }},
        {"the shown list emptied",
         [](JournalTest& t) {
             t.OtherProgramCopies("gone");
             t.DoCommand(7);
             t.OtherProgramCopies("after");
         }},
    };
    const Disk start = {{"Text.200", "h1\0h2\0"s}, {"ResvText.200", "s1\0s2\0s3\0"s}};
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOn(start);
        c.change(*this);
        const TLists before = Lists();
        StartOn(Kill());
        EXPECT_EQ(Lists(), before);
        EXPECT_EQ(Rows(), before);
        EXPECT_TRUE(App.Boxes.empty()) << "a journal after a kill is no error";
        // The exit writes them to the list files and empties the journal: the next start
        // shows the same lists once, not twice.
        Exit();
        EXPECT_FALSE(Files.Exists(JournalFileName));
        StartOn(Files.Files);
        EXPECT_EQ(Lists(), before);
    }
}

// The records before the last are all there: cut at any byte of the last one, or with its
// checksum wrong, the journal gives the lists as they were before that last change.
TEST_F(JournalTest, ACutOrDamagedLastRecordCostsOnlyThatRecord) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "the saved list" : "the history");
        StartOn({});
        OtherProgramCopies("first");
        UnicodeProgramCopies(Cafe);
        if (saved) {
            ShowSaved();
            UnicodeProgramCopies(Smile);
        }
        const TLists beforeLast = Lists();
        const std::size_t lastStarts = Files.Files[JournalFileName].size();
        if (saved)
            DoCommand(17); // the clipboard's exact text into the saved list
        else
            UnicodeProgramCopies(Smile);
        const TLists after = Lists();
        const Disk disk = Kill();
        const std::string journal = disk.at(JournalFileName);
        ASSERT_GT(journal.size(), lastStarts);
        for (std::size_t cut = lastStarts; cut < journal.size(); ++cut) {
            SCOPED_TRACE("cut after byte " + std::to_string(cut));
            Disk cutDisk = disk;
            cutDisk[JournalFileName] = journal.substr(0, cut);
            StartOn(cutDisk);
            EXPECT_EQ(Lists(), beforeLast);
            EXPECT_TRUE(App.Boxes.empty());
            // The journal goes on after the records it kept: a change now is there after
            // the next kill too.
            OtherProgramCopies("next");
            TLists expected = beforeLast;
            expected.History.insert(expected.History.begin(), TClipEntry("next"));
            StartOn(Kill());
            EXPECT_EQ(Lists(), expected);
        }
        for (std::size_t at = lastStarts; at < journal.size(); ++at) {
            SCOPED_TRACE("byte " + std::to_string(at) + " changed");
            Disk damaged = disk;
            damaged[JournalFileName][at] ^= 0x20;
            StartOn(damaged);
            // A changed length field can make the record look longer (cut short) or shorter
            // (the rest of it garbage after it); either way it is the last record that goes.
            EXPECT_EQ(Lists(), beforeLast);
        }
        StartOn(disk);
        EXPECT_EQ(Lists(), after);
    }
}

TEST_F(JournalTest, ADamagedRecordInsideEndsTheReplayKeepsTheJournalAsideAndTells) {
    StartOn({});
    OtherProgramCopies("one");
    const std::size_t secondStarts = Files.Files[JournalFileName].size();
    OtherProgramCopies("two");
    OtherProgramCopies("three");
    Disk disk = Kill();
    disk[JournalFileName][secondStarts + 9] ^= 0x01; // in the second record's payload
    StartOn(disk);
    EXPECT_EQ(Lists().History, Exact{TClipEntry("one")});
    EXPECT_TRUE(Told("Mobrey.journal.unreadable")) << "the rest is not dropped silently";
    EXPECT_EQ(Files.Files["Mobrey.journal.unreadable"], disk[JournalFileName]);
}

TEST_F(JournalTest, AJournalThatCannotBeReadOrIsNotOneIsKeptAsideAndTold) {
    for (bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "another program's bytes");
        const std::string bytes =
            unreadable ? "whatever" : "not a journal of ours at all, but long enough";
        StartOn({{"Text.200", "kept\0"s}, {JournalFileName, bytes}},
                unreadable ? std::set<std::string>{JournalFileName} : std::set<std::string>{});
        EXPECT_EQ(Lists().History, Exact{TClipEntry("kept")});
        EXPECT_TRUE(Told("「Mobrey.journal.unreadable」"));
        EXPECT_EQ(Files.Files["Mobrey.journal.unreadable"], bytes);
        // A new journal takes its place.
        OtherProgramCopies("new");
        StartOn(Kill());
        EXPECT_EQ(Lists().History, (Exact{TClipEntry("new"), TClipEntry("kept")}));
    }
}

TEST_F(JournalTest, AHistoryFileWrittenByAnotherProgramSinceIsNotReplayedOnto) {
    StartOn({{"Text.200", "old\0"s}});
    OtherProgramCopies("mine");
    Disk disk = Kill();
    disk["Text.200"] = "edited\0"s;
    StartOn(disk);
    EXPECT_EQ(Lists().History, Exact{TClipEntry("edited")});
    EXPECT_TRUE(Told("Mobrey.journal.unreadable")) << "its records are kept aside, and told";
}

// A full save writes the lists and then empties the journal; cut short between the two list
// files, the journal still replays exactly: what a file already holds is not applied twice.
TEST_F(JournalTest, ASaveCutShortBetweenTheFilesReplaysEachListExactly) {
    StartOn({{"Text.200", "h\0"s}, {"ResvText.200", "s\0"s}});
    OtherProgramCopies("new");
    Select(ClipBox, {0});
    DoCommand(17);
    const TLists expected = Lists();
    // The exit writes the saved list first; the history's file cannot be written.
    Files.FailWrites["Text.200"] = WriteError::DiskFull;
    Exit();
    ASSERT_EQ(Files.Files["ResvText.200"], "s\0new\0"s);
    ASSERT_EQ(Files.Files["Text.200"], "h\0"s);
    EXPECT_TRUE(Files.Exists(JournalFileName)) << "not emptied while a list is not saved";
    Files.FailWrites.clear();
    StartOn(Files.Files);
    EXPECT_EQ(Lists(), expected);
    // Nothing about the journal is amiss: no file kept aside, nothing told.
    EXPECT_TRUE(App.Boxes.empty());
    EXPECT_FALSE(Files.Exists("Mobrey.journal.unreadable"));
    // The save command writes the history first: now the saved list fails.
    OtherProgramCopies("more");
    Select(ClipBox, {0});
    DoCommand(17);
    const TLists more = Lists();
    Files.FailWrites["ResvText.200"] = WriteError::Denied;
    DoCommand(10);
    Files.FailWrites.clear();
    StartOn(Kill());
    EXPECT_EQ(Lists(), more);
    EXPECT_TRUE(App.Boxes.empty());
}

// A list the journal holds nothing of cannot be replayed onto twice: its file is written
// without a Rebase record (and its flush), and a save cut short still replays exactly.
TEST_F(JournalTest, AListWithoutRecordsIsWrittenWithoutARebaseAndStillReplaysExactly) {
    StartOn({{"Text.200", "h\0"s}});
    OtherProgramCopies("new");
    const TLists expected = Lists();
    Files.FailWrites["Text.200"] = WriteError::DiskFull;
    Exit();
    ASSERT_TRUE(Files.Exists("ResvText.200")) << "a missing list file is written";
    const TJournalContents journal = ParseJournal(Files.Files[JournalFileName]);
    ASSERT_TRUE(journal.HeaderOk);
    for (const TJournalRecord& r : journal.Records)
        EXPECT_FALSE(r.What == TJournalRecord::Rebase && r.List == TJournalList::Saved);
    Files.FailWrites.clear();
    StartOn(Files.Files);
    EXPECT_EQ(Lists(), expected);
    EXPECT_TRUE(App.Boxes.empty());
    EXPECT_FALSE(Files.Exists("Mobrey.journal.unreadable"));
}

TEST_F(JournalTest, SaveCommandEmptiesTheJournalAndTheJournalGoesOnAfterIt) {
    StartOn({});
    OtherProgramCopies("a");
    DoCommand(10);
    EXPECT_FALSE(Files.Exists(JournalFileName));
    EXPECT_EQ(Files.Files["Text.200"], "a\0"s);
    OtherProgramCopies("b");
    StartOn(Kill());
    EXPECT_EQ(Lists().History, (Exact{TClipEntry("b"), TClipEntry("a")}));
}

TEST_F(JournalTest, AnExitWithNothingChangedRewritesNothing) {
    const std::string side = SideFileBytes("x\0"s, {{0, Cafe}});
    StartOn({{"Text.200", "x\0"s}, {"TextW.200", side}, {"ResvText.200", "s\0"s}});
    Exit();
    for (const char* name :
         {"Text.200", "TextW.200", "ResvText.200", "ResvTextW.200", JournalFileName})
        EXPECT_EQ(std::count(Files.Written.begin(), Files.Written.end(), name), 0) << name;
    // Changed and changed back: the files still hold what the save would write.
    StartOn(Files.Files);
    OtherProgramCopies("y");
    Select(ClipBox, {0});
    ClipBox.SetItemIndex(0);
    DoCommand(6);
    Exit();
    EXPECT_EQ(std::count(Files.Written.begin(), Files.Written.end(), "Text.200"), 0);
    EXPECT_FALSE(Files.Exists(JournalFileName));
    // A list file that is not there is written, empty for an empty list.
    StartOn({{"Text.200", "x\0"s}});
    Exit();
    EXPECT_EQ(Files.Files.at("ResvText.200"), "");
    EXPECT_EQ(std::count(Files.Written.begin(), Files.Written.end(), "Text.200"), 0);
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenIsToldOnceAndTheExitStillSavesEverything) {
    JournalFiles.FailAppends = true;
    JournalFiles.BytesBeforeFailure = 5;
    StartOn({});
    OtherProgramCopies("one");
    OtherProgramCopies("two");
    DeliverPosted();
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_NE(App.Boxes[0].text.find("「Mobrey.journal」に書き込めませんでした。"),
              std::string::npos);
    EXPECT_NE(App.Boxes[0].text.find(ReasonText({WriteError::DiskFull, {}})), std::string::npos);
    OtherProgramCopies("three");
    DeliverPosted();
    EXPECT_EQ(App.Boxes.size(), 1u) << "told once";
    Exit();
    EXPECT_EQ(Files.Files["Text.200"], "three\0two\0one\0"s);
    JournalFiles.FailAppends = false;
}

TEST_F(JournalTest, AJournalThatCannotBeOpenedIsToldAndStartsAgainAfterTheNextSave) {
    JournalFiles.FailOpen = true;
    StartOn({});
    OtherProgramCopies("one");
    DeliverPosted();
    EXPECT_EQ(App.Boxes.size(), 1u);
    JournalFiles.FailOpen = false;
    DoCommand(10);
    OtherProgramCopies("two");
    StartOn(Kill());
    EXPECT_EQ(Lists().History, (Exact{TClipEntry("two"), TClipEntry("one")}));
}

// ---- the records themselves

TEST(JournalFormatTest, EveryKindOfRecordReadsBackAsWritten) {
    std::vector<TJournalRecord> records(5);
    records[0].What = TJournalRecord::Insert;
    records[0].Position = 7;
    records[0].Entry = TClipEntry("\x82\xa0\r\n", u"\u3042\U0001F600");
    records[1].What = TJournalRecord::Append;
    records[1].List = TJournalList::Saved;
    records[1].Entry = TClipEntry("");
    records[2].What = TJournalRecord::Delete;
    records[2].Rows = {0, 3, 100000};
    records[3].What = TJournalRecord::Cut;
    records[3].Position = 10;
    records[4].What = TJournalRecord::Rebase;
    records[4].List = TJournalList::Saved;
    records[4].Stamp = StampOf("ab\0"s);
    const TFileStamp history = StampOf("h\0"s);
    std::string bytes = JournalHeader(history, TFileStamp{});
    for (const TJournalRecord& r : records)
        EncodeRecord(r, bytes);
    const TJournalContents read = ParseJournal(bytes);
    ASSERT_TRUE(read.HeaderOk);
    EXPECT_EQ(read.Base[0], history);
    EXPECT_EQ(read.Base[1], TFileStamp{});
    EXPECT_FALSE(read.Tail);
    ASSERT_EQ(read.Records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const TJournalRecord& a = read.Records[i];
        const TJournalRecord& b = records[i];
        EXPECT_EQ(a.What, b.What);
        EXPECT_EQ(a.List, b.List);
        EXPECT_EQ(a.Position, b.Position);
        EXPECT_EQ(a.Rows, b.Rows);
        EXPECT_EQ(a.Entry, b.Entry);
        EXPECT_EQ(a.Stamp, b.Stamp);
    }
}

TEST(JournalFormatTest, RecordsThatDoNotFitTheListEndTheReplay) {
    TClipList list;
    list.Add(std::make_unique<TClipNode>(TClipEntry("a")));
    list.Add(std::make_unique<TClipNode>(TClipEntry("b")));
    TJournalRecord insert;
    insert.Position = 3;
    EXPECT_FALSE(ApplyRecord(list, insert));
    TJournalRecord cut;
    cut.What = TJournalRecord::Cut;
    cut.Position = 3;
    EXPECT_FALSE(ApplyRecord(list, cut));
    TJournalRecord del;
    del.What = TJournalRecord::Delete;
    del.Rows = {1, 2};
    EXPECT_FALSE(ApplyRecord(list, del));
    EXPECT_EQ(EntriesOf(list), (Exact{TClipEntry("a"), TClipEntry("b")}));
    del.Rows = {0, 1};
    EXPECT_TRUE(ApplyRecord(list, del));
    EXPECT_EQ(list.Count, 0);
}

// The real files, with the appends on the journal's own thread.
TEST(JournalFileTest, RecordsNotedReachTheFileOnItsOwnThreadAndAllBeforeItEnds) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() /
        ("mobrey-journal-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    const std::string name = (folder / "Mobrey.journal").string();
    const auto read = [&] {
        std::string bytes;
        EXPECT_EQ(TStdDataFiles().ReadAll(name, bytes), ReadResult::Ok);
        return ParseJournal(bytes);
    };
    TStdDataFiles files;
    TStdJournalFiles appends;
    {
        TJournal journal(files, appends, name);
        journal.Read();
        journal.Begin(TFileStamp{}, TFileStamp{});
        for (int i = 0; i < 100; ++i) {
            TJournalRecord r;
            r.Entry = TClipEntry("text " + std::to_string(i));
            journal.Note(std::move(r));
        }
        journal.Drain();
        const TJournalContents contents = read();
        ASSERT_TRUE(contents.HeaderOk);
        ASSERT_EQ(contents.Records.size(), 100u);
        EXPECT_EQ(contents.Records[99].Entry, TClipEntry("text 99"));
        for (int i = 0; i < 50; ++i) {
            TJournalRecord r;
            r.What = TJournalRecord::Cut;
            journal.Note(std::move(r));
        }
        EXPECT_TRUE(journal.TakeTrouble().empty());
    }
    EXPECT_EQ(read().Records.size(), 150u) << "what was queued is written before the end";
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
} // namespace mob
