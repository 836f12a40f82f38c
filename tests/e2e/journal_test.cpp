// The journal seen from outside: the real program killed (TerminateProcess) at once or a
// second after the copies, then started again, shows every copy whose second had passed, in
// order, and writes them to "Text.200" at its next exit; a journal cut anywhere in its last
// record loses only that record; the saved list's changes and a text outside the code page
// come back the same way.
#include <functional>
#include <map>

#include "e2e/listwindow_support.h"

namespace mob::e2e {
namespace {

using test::win::ClipboardUnicodeText;
using test::win::PutOnClipboard;
using Entries = std::vector<std::string>;

const wchar_t* const JournalFile = L"Mobrey.journal";
// The journal's header; the records follow it, each with a length of 4 bytes first.
constexpr size_t JournalHeaderSize = 48;

const std::vector<Binding> SavedListKeys = {
    {17, VK_F6, NoShift},    // add to the saved list, or insert the clipboard there
    {16, VK_F7, ShiftKey},   // switch between the lists
    {6, VK_DELETE, NoShift}, // delete
};

// Where the journal's last whole record begins; none when it has no record.
std::optional<size_t> LastRecordAt(const std::string& journal) {
    std::optional<size_t> last;
    for (size_t at = JournalHeaderSize; at + 8 <= journal.size();) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= static_cast<uint32_t>(static_cast<unsigned char>(journal[at + i])) << (8 * i);
        if (length > journal.size() - at - 8) break;
        last = at;
        at += 8 + length;
    }
    return last;
}

class JournalTest : public ViewsTest {
  protected:
    // A second and more: the longest a change may take to reach the disk, with room.
    static void SecondPasses() { Settle(1500); }

    // Killed as Task Manager or a power cut ends it: nothing of its exit runs.
    void Kill(Mobrey& m) {
        ASSERT_TRUE(TerminateProcess(m.Process.Handle(), 9));
        ASSERT_TRUE(m.Process.WaitExit().has_value());
        ASSERT_TRUE(PumpUntil([] { return !MobreyMutexExists(); }));
    }

    // Starts Mobrey, waiting for it to be up with its views found, and fails on a message
    // box shown at start-up: a journal a kill left behind is no error.
    Mobrey& StartQuietly() {
        Mobrey& m = Start();
        EXPECT_TRUE(PumpUntil([&] { return ShownMessageBox(m.Pid()) || m.Ready(); }));
        EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr)
            << "told at start-up: " << Utf8(MessageOf(ShownMessageBox(m.Pid())));
        EXPECT_TRUE(m.WaitReady());
        FindViews(m);
        return m;
    }

    // The program's files as a kill left them, to start from again and again.
    std::map<std::wstring, std::string> Snapshot() {
        std::map<std::wstring, std::string> files;
        for (const std::wstring& name : NamesIn(Folder))
            if (std::optional<std::string> bytes = FileBytes(In(name))) files[name] = *bytes;
        return files;
    }
    void Restore(const std::map<std::wstring, std::string>& files) {
        for (const std::wstring& name : NamesIn(Folder))
            if (!files.count(name)) DeleteFileW(In(name).c_str());
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(WriteBytes(In(name), bytes));
    }

    void CopyUnicode(const std::wstring& text) {
        const std::string block(reinterpret_cast<const char*>(text.c_str()),
                                (text.size() + 1) * sizeof(wchar_t));
        ASSERT_TRUE(PutOnClipboard(Writer.Wnd(), {{CF_UNICODETEXT, block}}));
    }

    void ClickRow(HWND box, int row) {
        std::optional<RECT> r = RowRect(box, row);
        ASSERT_TRUE(r) << "no row " << row;
        // Alternate sides, so that two clicks on one row are never a double-click.
        clickLeft_ = !clickLeft_;
        const int width = r->right - r->left;
        ASSERT_TRUE(ClickAt(
            {r->left + (clickLeft_ ? width / 4 : width * 3 / 4), (r->top + r->bottom) / 2}));
    }

    // For each cut of the journal's last record: started on the files with the journal cut
    // there, the program shows what check expects.
    void EachCutOfTheLastRecord(const std::function<void(Mobrey&)>& check) {
        const std::map<std::wstring, std::string> killed = Snapshot();
        ASSERT_TRUE(killed.count(JournalFile));
        const std::string journal = killed.at(JournalFile);
        const std::optional<size_t> last = LastRecordAt(journal);
        ASSERT_TRUE(last) << "a journal of " << journal.size() << " bytes";
        const size_t end = journal.size();
        // Nothing of it, its length alone, up to its first byte of payload, in the middle,
        // one byte short. (Every byte is a case of the native tests.)
        for (size_t cut : {*last, *last + 4, *last + 9, (*last + end) / 2, end - 1}) {
            SCOPED_TRACE("cut after " + std::to_string(cut - *last) + " of its " +
                         std::to_string(end - *last) + " bytes");
            std::map<std::wstring, std::string> files = killed;
            files[JournalFile] = journal.substr(0, cut);
            ASSERT_NO_FATAL_FAILURE(Restore(files));
            Mobrey& m = StartQuietly();
            ASSERT_NE(Views.ClipListBox, nullptr);
            check(m);
            ASSERT_NO_FATAL_FAILURE(Kill(m));
        }
    }

  private:
    bool clickLeft_ = false;
};

TEST_F(JournalTest, EveryCopyWhoseSecondHadPassedSurvivesAKillInOrderAndReachesTheFile) {
    Mobrey& first = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    Entries three;
    for (const char* text : {"one", "two\r\nlines", "\x82\xa0\x82\xa2"}) {
        Copy(text);
        three.insert(three.begin(), text);
        ASSERT_EQ(WaitRows(Views.ClipListBox, three), three);
    }
    SecondPasses();
    ASSERT_NO_FATAL_FAILURE(Kill(first));
    EXPECT_FALSE(Exists(In(L"Text.200"))) << "the kill left no list file: only the journal";

    // Killed at once after a copy: the copies of before are there whatever became of it.
    Mobrey& second = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ASSERT_EQ(Rows(Views.ClipListBox), three);
    Copy("four");
    Entries four = three;
    four.insert(four.begin(), "four");
    ASSERT_EQ(WaitRows(Views.ClipListBox, four), four);
    ASSERT_NO_FATAL_FAILURE(Kill(second));

    Mobrey& third = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    const Entries shown = Rows(Views.ClipListBox).value_or(Entries{"<no answer>"});
    EXPECT_TRUE(shown == four || shown == three) << "rows: " << shown.size();
    ASSERT_EQ(third.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(shown));
    EXPECT_FALSE(Exists(In(JournalFile))) << "the exit's save empties the journal";

    // Started again on what the exit wrote: nothing twice.
    Mobrey& fourth = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    EXPECT_EQ(Rows(Views.ClipListBox), shown);
    EXPECT_EQ(fourth.Close(), 0u);
}

TEST_F(JournalTest, AJournalCutInItsLastRecordLosesOnlyThatRecordAndAnExactTextSurvives) {
    const std::wstring exact = L"caf\u00e9 \U0001F600 \u00a5100";
    Mobrey& m = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    Copy("first");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"first"}), Entries{"first"});
    ASSERT_NO_FATAL_FAILURE(CopyUnicode(exact));
    ASSERT_TRUE(PumpUntil([&] { return Rows(Views.ClipListBox).value_or(Entries{}).size() == 2; }));
    SecondPasses();
    ASSERT_NO_FATAL_FAILURE(Kill(m));
    const std::map<std::wstring, std::string> killed = Snapshot();

    EachCutOfTheLastRecord([&](Mobrey&) { EXPECT_EQ(Rows(Views.ClipListBox), Entries{"first"}); });

    // Whole, the exact text comes back: copied out, a Unicode program gets what was copied.
    ASSERT_NO_FATAL_FAILURE(Restore(killed));
    Mobrey& again = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ASSERT_EQ(Rows(Views.ClipListBox).value_or(Entries{}).size(), 2u);
    ASSERT_TRUE(CopyOutRow(again.Form(), Views.ClipListBox, 0)) << "nothing was copied";
    EXPECT_TRUE(PumpUntil([&] { return ClipboardUnicodeText(Writer.Wnd()) == exact; }))
        << "the exact text did not survive the kill";
    ASSERT_EQ(again.Close(), 0u);
    EXPECT_TRUE(Exists(In(L"TextW.200"))) << "the exit wrote the exact text beside the history";
}

TEST_F(JournalTest, TheSavedListsAddInsertAndDeleteSurviveAKill) {
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile({"alpha", "bravo"})));
    ASSERT_TRUE(WriteBytes(In(L"ResvText.200"), EntriesFile({"s1", "s2"})));
    ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf(SavedListKeys)));
    Mobrey& m = StartQuietly();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowInFront(m));

    // Add: the history's "bravo" to the end of the saved list.
    ASSERT_NO_FATAL_FAILURE(ClickRow(Views.ClipListBox, 1));
    ASSERT_TRUE(PressKey(VK_F6));
    const Entries added = {"s1", "s2", "bravo"};
    ASSERT_EQ(WaitRows(Views.ReserveListBox, added), added);
    // Insert: the clipboard's text before the saved list's row 1.
    ASSERT_TRUE(PressKey(VK_F7, ShiftKey));
    ASSERT_TRUE(PumpUntil([&] { return Showing(Views.ReserveListBox); }));
    ASSERT_NO_FATAL_FAILURE(ClickRow(Views.ReserveListBox, 1));
    Copy("clip");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"clip", "alpha", "bravo"}),
              (Entries{"clip", "alpha", "bravo"}));
    ASSERT_TRUE(PressKey(VK_F6));
    const Entries inserted = {"s1", "clip", "s2", "bravo"};
    ASSERT_EQ(WaitRows(Views.ReserveListBox, inserted), inserted);
    // Delete: the saved list's first row.
    ASSERT_NO_FATAL_FAILURE(ClickRow(Views.ReserveListBox, 0));
    ASSERT_TRUE(PressKey(VK_DELETE));
    const Entries deleted = {"clip", "s2", "bravo"};
    ASSERT_EQ(WaitRows(Views.ReserveListBox, deleted), deleted);
    SecondPasses();
    ASSERT_NO_FATAL_FAILURE(Kill(m));

    const std::map<std::wstring, std::string> killed = Snapshot();
    // Cut in the deletion's record: the saved list as it was before it.
    EachCutOfTheLastRecord([&](Mobrey&) {
        EXPECT_EQ(Rows(Views.ReserveListBox), inserted);
        EXPECT_EQ(Rows(Views.ClipListBox), (Entries{"clip", "alpha", "bravo"}));
    });
    ASSERT_NO_FATAL_FAILURE(Restore(killed));
    Mobrey& again = StartQuietly();
    ASSERT_NE(Views.ReserveListBox, nullptr);
    EXPECT_EQ(Rows(Views.ReserveListBox), deleted);
    ASSERT_EQ(again.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"ResvText.200")), EntriesFile(deleted));
}

} // namespace
} // namespace mob::e2e
