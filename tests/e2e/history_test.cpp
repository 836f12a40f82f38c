// The history and the saved list seen from outside: what other programs' copies leave in the
// list and in "Text.200", what the program leaves in the registry, files and settings found
// at start-up, and files it could not read, which it must not overwrite.
#include <functional>

#include "e2e/history_support.h"

namespace mob::e2e {
namespace {

using test::win::CopyText;
using test::win::ViewerThread;

// Adds to ViewsTest an exit that copes with message boxes. Tests that expect a quiet exit call
// m.Close() instead; those where the program may speak up at exit use CloseAnswering and then look
// at what it said.
class HistoryTest : public ViewsTest {
  protected:
    // Ends Mobrey as its exit does, answering every message box it shows on the way; their
    // messages go to told.
    std::optional<DWORD> CloseAnswering(Mobrey& m, std::vector<std::wstring>& told) {
        // Posted, not sent: a sent WM_CLOSE would not return while a message box is up at exit,
        // and this thread has to be free to answer that box.
        PostMessageW(m.Form(), WM_CLOSE, 0, 0);
        // The condition does the work itself: a pass answers at most one box, taking its message
        // before pressing OK because the text goes with the window. Several boxes in a row are met
        // by later passes, until the process has ended.
        PumpUntil([&] {
            if (HWND box = ShownMessageBox(m.Pid())) {
                told.push_back(MessageOf(box));
                EXPECT_TRUE(PressOk(box)) << "the message box did not go";
            }
            return !m.Running();
        });
        return m.Process.WaitExit();
    }
};

TEST_F(HistoryTest, RecordsEachNewTextOfOtherProgramsAndLeavesFileAndSettingsAtExit) {
    Copy("on the clipboard before the start");
    // Joined before Mobrey, this viewer hears of each change only once Mobrey has handled it.
    ViewerThread below;
    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    // The window that joined last is first in the chain. Mobrey in front means that "below" is
    // behind it, and the waits on below.Draws() rest on that order.
    ASSERT_EQ(GetClipboardViewer(), m.SharedWindow());
    // A window that joins the viewer chain is sent WM_DRAWCLIPBOARD at once, without any new copy.
    // The empty list shows that the text already there was not taken for one.
    EXPECT_EQ(Rows(Views.ClipListBox), std::vector<std::string>{});

    using Entries = std::vector<std::string>;
    const Entries three = {"alpha", "beta", "alpha"};
    const HWND w = Writer.Wnd();
    struct Step {
        const char* What;
        std::function<bool()> CopyIt;
        Entries Expected;
    };
    // The steps build on each other, so their order matters. Only a text equal to the top row is
    // dropped: "alpha" after "beta" gives alpha, beta, alpha, and a further "alpha" changes
    // nothing. The last four steps must leave those three rows alone.
    const Step steps[] = {
        {"alpha", [&] { return CopyText(w, "alpha"); }, {"alpha"}},
        {"beta", [&] { return CopyText(w, "beta"); }, {"beta", "alpha"}},
        {"alpha below beta goes on top again", [&] { return CopyText(w, "alpha"); }, three},
        {"alpha again is no new entry", [&] { return CopyText(w, "alpha"); }, three},
        {"a bitmap only", [&] { return CopyBitmapOnly(w); }, three},
        {"a text marked Clipboard Viewer Ignore",
         [&] { return CopyMarked(w, "secret 1", L"Clipboard Viewer Ignore", "x"); }, three},
        {"a text marked ExcludeClipboardContentFromMonitorProcessing",
         [&] {
             return CopyMarked(w, "secret 2", L"ExcludeClipboardContentFromMonitorProcessing", "x");
         },
         three},
        {"a text marked CanIncludeInClipboardHistory 0",
         [&] { return CopyMarked(w, "secret 3", L"CanIncludeInClipboardHistory", DwordBytes(0)); },
         three},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        // Counted before the copy, so that a notification arriving before the wait begins is not
        // missed.
        const int heard = below.Draws();
        ASSERT_TRUE(step.CopyIt()) << "the test could not copy";
        // Needed for the steps that expect no change: their rows already match, so WaitRows alone
        // would succeed before Mobrey had even seen the copy.
        ASSERT_TRUE(PumpUntil([&] { return below.Draws() > heard; }))
            << "Mobrey did not pass the change on";
        ASSERT_EQ(WaitRows(Views.ClipListBox, step.Expected), step.Expected);
    }
    EXPECT_EQ(Rows(Views.ReserveListBox), Entries{});

    // Taken while the window still exists; the stored position and size are compared with it after
    // the exit.
    RECT bounds{};
    ASSERT_TRUE(GetWindowRect(m.Form(), &bounds));
    ASSERT_EQ(m.Close(), 0u);

    // Newest first, a 0 byte after each entry: alpha, beta, alpha make 6 + 5 + 6 = 17 bytes. The
    // saved list has no entries, yet its file must exist: a missing one would give nullopt, which
    // is not equal to "".
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(three));
    EXPECT_EQ(FileBytes(In(L"ResvText.200")), "");

    struct Value {
        const wchar_t* Key;
        const wchar_t* Name;
        StoredValue Expected;
    };
    const Value values[] = {
        {PositionKeyPath, L"left", Dword(static_cast<DWORD>(bounds.left))},
        {PositionKeyPath, L"top", Dword(static_cast<DWORD>(bounds.top))},
        {PositionKeyPath, L"width", Dword(static_cast<DWORD>(bounds.right - bounds.left))},
        {PositionKeyPath, L"height", Dword(static_cast<DWORD>(bounds.bottom - bounds.top))},
        {PositionKeyPath, L"WndPos", StoredValue{REG_BINARY, std::string(20, '\0')}},
        {ClipOptionKeyPath, L"MaxCount", Dword(10)},
        {ClipOptionKeyPath, L"DivChr", Dword(0)},
        {ClipOptionKeyPath, L"ViewInTitle", Dword(0)},
    };
    // The table takes its numbers from the window itself and would agree with any position, so the
    // expected starting place is checked separately.
    EXPECT_EQ(bounds.left, 150);
    EXPECT_EQ(bounds.top, 150);
    for (const Value& v : values) {
        SCOPED_TRACE(Utf8(v.Name));
        std::optional<StoredValue> stored = ReadStored(v.Key, v.Name);
        ASSERT_TRUE(stored) << "not stored";
        EXPECT_EQ(*stored, v.Expected);
    }
}

TEST_F(HistoryTest, AStoredMaxCountKeepsOnlyThatManyOfTheNewestEntries) {
    // Stored before the start, because the program has to find the limit when it reads its
    // settings.
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"MaxCount", REG_DWORD, DwordBytes(3)));
    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);

    // Models the list with a limit of 3: after "four" it is four, three, two, and "one" has
    // dropped off the end. Waiting for the rows after each copy keeps the next copy from replacing
    // a text not yet recorded.
    std::vector<std::string> expected;
    for (const char* text : {"one", "two", "three", "four", "five"}) {
        Copy(text);
        expected.insert(expected.begin(), text);
        if (expected.size() > 3) expected.pop_back();
        ASSERT_EQ(WaitRows(Views.ClipListBox, expected), expected) << "after copying " << text;
    }
    ASSERT_EQ(m.Close(), 0u);

    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"five", "four", "three"}));
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"MaxCount"), Dword(3));
}

TEST_F(HistoryTest, ACopyWhileAnotherWindowHoldsTheClipboardOpenIsRecordedOnce) {
    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    // Joined after Mobrey, the holder hears of a change first and opens the clipboard
    // before Mobrey can read it.
    ClipboardHolderThread holder(300);
    ASSERT_NE(holder.Wnd(), nullptr);
    ASSERT_EQ(holder.Next(), m.SharedWindow());

    // Not armed yet, the holder just passes this change on, which shows that recording works with
    // it in the chain.
    Copy("before the hold");
    ASSERT_EQ(WaitRows(Views.ClipListBox, {"before the hold"}),
              std::vector<std::string>{"before the hold"});

    ASSERT_TRUE(holder.CopyAndHold("copied while held"));
    // Either outcome ends the wait, so a hold that could not open the clipboard is reported by the
    // next line and not as a timeout.
    ASSERT_TRUE(PumpUntil([&] { return holder.Holds() + holder.FailedHolds() > 0; }));
    ASSERT_EQ(holder.Holds(), 1) << "the holder could not open the clipboard";
    const std::vector<std::string> held = {"copied while held", "before the hold"};
    EXPECT_EQ(WaitRows(Views.ClipListBox, held), held) << "the held copy was lost";

    // Recording must go on after the hold, and the exact list shows the held copy in it once.
    Copy("after the hold");
    const std::vector<std::string> after = {"after the hold", "copied while held",
                                            "before the hold"};
    EXPECT_EQ(WaitRows(Views.ClipListBox, after), after);
    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(after));
}

TEST_F(HistoryTest, FilesWrittenBeforeTheStartFillTheListsInOrderAndComeBackUnchanged) {
    // Only a 0 byte ends an entry, so line breaks stay inside one and an empty entry is a lone 0
    // byte. One list has its empty entry in the middle, the other at the end, where the file
    // closes with two 0 bytes. Rows converts through the system's ANSI code page, so the bytes
    // above 0x7F must be valid there to compare equal.
    const std::vector<std::string> history = {"\x82\xa0\x82\xa2", "first line\r\nsecond line", "",
                                              "\x93\xfa\x96\x7b and \xb1\xb2"};
    const std::vector<std::string> saved = {"saved", "two\r\nlines\r\n", "\x82\xa9\x82\xc8", ""};
    const std::string historyFile = EntriesFile(history), savedFile = EntriesFile(saved);
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), historyFile));
    ASSERT_TRUE(WriteBytes(In(L"ResvText.200"), savedFile));

    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    EXPECT_EQ(Rows(Views.ClipListBox), history);
    EXPECT_EQ(Rows(Views.ReserveListBox), saved);
    ASSERT_EQ(m.Close(), 0u);

    EXPECT_EQ(FileBytes(In(L"Text.200")), historyFile);
    EXPECT_EQ(FileBytes(In(L"ResvText.200")), savedFile);
}

TEST_F(HistoryTest, AStoredValueOfTheWrongTypeIsReportedAndTheProgramStartsAndRecords) {
    // The digit and its terminator take 2 bytes each, 4 in all, the same size as a DWORD. Only the
    // type gives the value away; read as a number, its bytes would be 0x33, or 51.
    const wchar_t three[] = L"3";
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"MaxCount", REG_SZ,
                      std::string(reinterpret_cast<const char*>(three), sizeof three)));
    // Neither number is the default of 0 that the first test finds stored, so the checks at the
    // end can tell a kept choice from a reset one.
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"DivChr", REG_DWORD, DwordBytes(2)));
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"ViewInTitle", REG_DWORD, DwordBytes(1)));
    // Start and not StartReady: the box has to be found and answered before waiting for the
    // program to be ready.
    Mobrey& m = Start();
    const HWND box = WaitMessageBox(m);
    ASSERT_NE(box, nullptr) << "no message box about the stored value";
    const std::wstring expected = L"'MaxCount' のﾃﾞｰﾀ型が不正です";
    EXPECT_EQ(MessageOf(box), expected) << Utf8(MessageOf(box));
    ASSERT_TRUE(PressOk(box));

    ASSERT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
    FindViews(m);
    ASSERT_NE(Views.ClipListBox, nullptr);
    EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr) << "a second message box";
    Copy("after the bad value");
    EXPECT_EQ(WaitRows(Views.ClipListBox, {"after the bad value"}),
              std::vector<std::string>{"after the bad value"});

    std::vector<std::wstring> told;
    EXPECT_EQ(CloseAnswering(m, told), 0u);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(told.empty()) << "at exit: " << Utf8(told.front());
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"after the bad value"}));
    // The bad value counted as missing: the default went back in its place, with its type.
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"MaxCount"), Dword(10));
    // The values after it were still read, so the user's choices survive the next save.
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"DivChr"), Dword(2));
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"ViewInTitle"), Dword(1));
}

// An unreadable "Text.200" is not replaced by the shorter history the program then has: at
// exit it goes aside under a new name, the user is told once, and the new history is saved.
class UnreadableHistoryTest : public HistoryTest {
  protected:
    // The run shared by the tests below, which differ in what makes the file unreadable and for
    // how long. A failed ASSERT leaves only this function, so callers must check HasFatalFailure()
    // before they look at Told or the files.
    void RecordOneAndExit(const std::function<void()>& onceStarted) {
        Mobrey& m = Start();
        // A message box at start-up would count as ready: look for one first.
        ASSERT_TRUE(PumpUntil([&] { return ShownMessageBox(m.Pid()) || m.Ready(); }));
        ASSERT_EQ(ShownMessageBox(m.Pid()), nullptr)
            << "told at start-up: " << Utf8(MessageOf(ShownMessageBox(m.Pid())));
        ASSERT_TRUE(m.WaitReady());
        FindViews(m);
        ASSERT_NE(Views.ClipListBox, nullptr);
        EXPECT_EQ(Rows(Views.ClipListBox), std::vector<std::string>{});
        // By now the program has started with an empty history. A lock let go here spoiled the
        // reading at start-up but no longer stands in the way at exit.
        onceStarted();
        Copy("new");
        ASSERT_EQ(WaitRows(Views.ClipListBox, {"new"}), std::vector<std::string>{"new"});
        EXPECT_EQ(CloseAnswering(m, Told), 0u);
        for (const std::wstring& name : NamesIn(Folder))
            EXPECT_EQ(name.find(L".mobrey-tmp."), std::wstring::npos)
                << "left behind: " << Utf8(name);
    }

    std::vector<std::wstring> Told;
};

TEST_F(UnreadableHistoryTest, AFolderOfThatNameIsKeptAsideAndTheUserToldOnce) {
    // A folder cannot be read as a file and, unlike a lock, stays that way for the whole run. The
    // file inside shows that the folder was moved with its contents, not made anew.
    ASSERT_TRUE(CreateDirectoryW(In(L"Text.200").c_str(), nullptr));
    ASSERT_TRUE(WriteBytes(In(L"Text.200\\inside"), "kept inside"));
    RecordOneAndExit([] {});
    if (HasFatalFailure()) return;

    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].find(L"Text.200.unreadable"), std::wstring::npos) << Utf8(Told[0]);
    EXPECT_TRUE(IsFolder(In(L"Text.200.unreadable")));
    EXPECT_EQ(FileBytes(In(L"Text.200.unreadable\\inside")), "kept inside");
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"new"}));
}

TEST_F(UnreadableHistoryTest, AFileLockedDuringTheStartIsKeptAsideByteForByte) {
    const std::string original = EntriesFile({"old", "history"});
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), original));
    LockedFile lock(In(L"Text.200"));
    ASSERT_TRUE(lock.Held());
    RecordOneAndExit([&] { lock.Release(); });
    if (HasFatalFailure()) return;

    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].find(L"Text.200.unreadable"), std::wstring::npos) << Utf8(Told[0]);
    EXPECT_EQ(FileBytes(In(L"Text.200.unreadable")), original);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"new"}));
}

TEST_F(UnreadableHistoryTest, AFileLockedUntilTheExitIsLeftAsItWasAndTheUserToldOnce) {
    const std::string original = EntriesFile({"old", "history"});
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), original));
    LockedFile lock(In(L"Text.200"));
    ASSERT_TRUE(lock.Held());
    RecordOneAndExit([] {});
    // Before the checks, because the lock shares nothing and would keep FileBytes in this same
    // process from opening the file too.
    lock.Release();
    if (HasFatalFailure()) return;

    ASSERT_EQ(Told.size(), 1u);
    // Told that nothing was saved, not that the file went aside.
    EXPECT_NE(Told[0].find(L"Text.200"), std::wstring::npos) << Utf8(Told[0]);
    // The name looked for above is also the beginning of "Text.200.unreadable", so that check
    // alone would pass for either message.
    EXPECT_EQ(Told[0].find(L"Text.200.unreadable"), std::wstring::npos) << Utf8(Told[0]);
    EXPECT_FALSE(Exists(In(L"Text.200.unreadable")));
    EXPECT_EQ(FileBytes(In(L"Text.200")), original);
}

} // namespace
} // namespace mob::e2e
