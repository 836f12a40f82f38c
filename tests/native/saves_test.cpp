// A save that fails is told: at exit with the choice to try again, by the save command with
// a message, at the end of the Windows session briefly; and temporary files of saves that
// were cut short go at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/settings.h"
#include "clip/cliplist.h"
#include "support/program.h"

namespace mob {
namespace {

using namespace std::string_literals;

// Runs the program against in-memory files, a fake registry and recorded message boxes, and checks
// what a failing save tells the user and leaves behind. A test usually starts the program, lets a
// copy arrive so that the lists have something new to save, and names the writes that are to fail.
// It then ends the program through Exit or the session-end message, or runs the save command. The
// outcome is read from App.Questions (asked with a choice), App.Boxes (plain messages) and Files.
// Failures are set after StartProgram, so they meet the saves under test and not the start.
class SavesTest : public test::ProgramTest {
  protected:
    // Calls the close query directly and drops its answer; the tests tell whether the program
    // ended by ClipVw being null.
    void Exit() {
        bool canClose = true;
        MainForm->FormCloseQuery(canClose);
    }
    // The names of the files and keys a message tells of, in its order.
    static std::vector<std::string> NamedIn(const Utf8Text& message) {
        // Works on UTF-8 bytes: a name is what lies between 「 and the fixed end of the failure
        // sentence, so 「Text.200」を保存できませんでした。 gives Text.200. A 「 that opens anything else before
        // a failure sentence would make the name run on to that sentence's end.
        const std::string& text = message.Bytes();
        std::vector<std::string> names;
        const std::string tail = "」を保存できませんでした。";
        for (std::size_t at = text.find("「"); at != std::string::npos;
             at = text.find("「", at + 1)) {
            const std::size_t start = at + std::string("「").size();
            const std::size_t end = text.find(tail, start);
            // No failure sentence ends after this point, so a later 「 cannot open one either.
            if (end == std::string::npos) break;
            names.push_back(text.substr(start, end - start));
        }
        return names;
    }
    static bool Has(const Utf8Text& text, const std::string& part) {
        return text.Bytes().find(part) != std::string::npos;
    }
    // The registry keys as the message spells them in full; NamedIn's result is compared with them
    // exactly.
    const std::string PositionName = "HKEY_CURRENT_USER\\Software\\Brellick\\MOBREY\\2.0\\Position";
    const std::string ClipOptionName =
        "HKEY_CURRENT_USER\\Software\\Brellick\\MOBREY\\2.0\\ClipOption";
};

// One way for the saves at exit to fail, with the names the question must list. The order of named
// counts: it is the order of the saves, not the alphabetical order in which the files map holds
// its keys.
struct FailingCase {
    const char* what;
    std::map<std::string, WriteError> files;
    std::set<std::string> refusedValues;
    // Chooses a copy with an accented letter and an emoji, which makes the program write the side
    // file TextW.200 as well.
    bool exactText;
    std::vector<std::string> named;
};

TEST_F(SavesTest, AnExitWithFailedSavesAsksOnceNamingEachFileAndWhy) {
    const std::vector<FailingCase> cases = {
        {"every data file",
         {{"UsrHtKey.200", WriteError::DiskFull},
          {"UsrKey.200", WriteError::ReadOnly},
          {"UsrCmd.200", WriteError::InUse},
          {"ResvText.200", WriteError::Denied},
          {"Text.200", WriteError::Folder}},
         {},
         false,
         {"UsrHtKey.200", "UsrKey.200", "UsrCmd.200", "ResvText.200", "Text.200"}},
        {"the exact texts' side file alone",
         {{"TextW.200", WriteError::DiskFull}},
         {},
         true,
         {"TextW.200"}},
        {"both registry keys", {}, {"left", "MaxCount"}, false, {PositionName, ClipOptionName}},
    };
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop runs several program lives inside one test, so files, registry and recorded
        // messages start afresh for each case.
        Files = test::FakeDataFiles{};
        Reg = test::FakeRegistry{};
        App.Questions.clear();
        App.Boxes.clear();
        // The s suffix keeps the closing NUL, which ends an entry in the list file; a plain
        // literal would be cut before it.
        Files.Files["Text.200"] = "old\0"s;
        StartProgram();
        if (c.exactText)
            UnicodeProgramCopies(u"caf\u00e9 \U0001F600");
        else
            OtherProgramCopies("new");
        Files.FailWrites = c.files;
        Reg.Refused = c.refusedValues;
        Exit();

        // An assertion rather than an expectation, because the next line reads the first question.
        ASSERT_EQ(App.Questions.size(), 1u);
        const auto& asked = App.Questions[0];
        EXPECT_EQ(NamedIn(asked.text), c.named) << asked.text;
        EXPECT_EQ(asked.owner, FormWnd.Handle());
        EXPECT_EQ(asked.caption, "Mobrey");
        EXPECT_TRUE(Has(asked.text, "このまま終了すると、保存できなかった内容は失われます。"));
        EXPECT_TRUE(Has(asked.text, "［再試行］"));
        EXPECT_TRUE(App.Boxes.empty()) << "one message for the whole attempt";
        // キャンセル: the program ends, and a file that could not be replaced is as it was.
        EXPECT_EQ(ClipVw, nullptr);
        // Applies only where the list file itself was refused; in the other cases the exit has
        // replaced its content.
        if (c.files.count("Text.200")) {
            EXPECT_EQ(Files.Files["Text.200"], "old\0"s);
        }
        // The form is taken down by hand and the lists emptied, so that the next StartProgram
        // finds neither an old form nor this case's entries.
        delete MainForm;
        MainForm = nullptr;
        ClipBox.ClearItems();
        ReserveBox.ClearItems();
    }
    // Each reason in the user's words.
    Files = test::FakeDataFiles{};
    // Nothing is copied this time: the list file is saved at exit even without a new entry, so its
    // failure is still told. The registry stays as the last case left it, which is why single
    // sentences are looked for instead of comparing the whole text.
    App.Questions.clear();
    StartProgram();
    Files.FailWrites = cases[0].files;
    Exit();
    ASSERT_EQ(App.Questions.size(), 1u);
    const Utf8Text& text = App.Questions[0].text;
    EXPECT_TRUE(Has(text, "「Text.200」を保存できませんでした。同じ名前のフォルダーがあります。"))
        << text;
    EXPECT_TRUE(
        Has(text, "「UsrKey.200」を保存できませんでした。ファイルが読み取り専用になっています。"));
    EXPECT_TRUE(
        Has(text, "「UsrHtKey.200」を保存できませんでした。ディスクの空き領域が足りません。"));
}

// Files whose writes may run at once, as the real ones: the in-memory files behind a lock.
class TogetherFiles : public IDataFiles {
    // The result of f is made before the lock is released. The mutex is not recursive, so f must
    // call files_ and never a method of this class.
    template <class F> auto Locked(F f) {
        std::lock_guard<std::mutex> hold(lock_);
        return f();
    }
    // Borrowed, not owned: the fake files must outlive this object.
    test::FakeDataFiles& files_;
    std::mutex lock_;

  public:
    explicit TogetherFiles(test::FakeDataFiles& files) : files_(files) {}
    bool Exists(const std::string& name) override {
        return Locked([&] { return files_.Exists(name); });
    }
    ReadResult ReadAll(const std::string& name, std::string& bytes) override {
        return Locked([&] { return files_.ReadAll(name, bytes); });
    }
    TWriteResult WriteAll(const std::string& name, const std::string& bytes) override {
        return Locked([&] { return files_.WriteAll(name, bytes); });
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return Locked([&] { return files_.Rename(from, to); });
    }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) override {
        return Locked([&] { return files_.FilesStartingWith(prefix); });
    }
    bool Remove(const std::string& name) override {
        return Locked([&] { return files_.Remove(name); });
    }
    // Tells the program that it may write from several threads. The lock then lets the writes
    // through one at a time, in whatever order they arrive.
    bool Concurrent() const override { return true; }
};

// The key files are written at once: each is saved, a failure of any is told in the order
// of the saves, a retry writes only what failed, and the lists still come after them.
TEST_F(SavesTest, KeyFilesWrittenAtOnceAreEachSavedAndTheirFailuresToldInOrder) {
    TogetherFiles together(Files);
    Files.Files["Text.200"] = "old\0"s;
    Files.Files["UsrCmd.200"] = "stale";
    StartProgram();
    Prog.Platform.DataFiles = &together;
    // Puts the plain files back on every way out, a failed ASSERT included. It is declared after
    // together and so destroyed before it, which keeps the program from holding a pointer to a
    // dead object.
    struct Back {
        TProgram& program;
        test::FakeDataFiles& files;
        ~Back() { program.Platform.DataFiles = &files; }
    } back{Prog, Files};
    OtherProgramCopies("new");
    Files.FailWrites = {{"UsrHtKey.200", WriteError::DiskFull}, {"UsrCmd.200", WriteError::InUse}};
    App.Replies = {true};
    // Lifts both failures while the question is up, so the retry given by the single reply
    // succeeds and no second question follows.
    App.OnQuestion = [&] { Files.FailWrites.clear(); };
    Exit();
    ASSERT_EQ(App.Questions.size(), 1u);
    EXPECT_EQ(NamedIn(App.Questions[0].text),
              (std::vector<std::string>{"UsrHtKey.200", "UsrCmd.200"}));
    for (const char* name : {"UsrHtKey.200", "UsrKey.200", "UsrCmd.200", "ResvText.200"})
        EXPECT_TRUE(Files.Files.count(name)) << name;
    // This file existed before the start, so finding it proves nothing; only its changed content
    // shows that the retry saved it.
    EXPECT_NE(Files.Files["UsrCmd.200"], "stale");
    EXPECT_EQ(Files.Files["Text.200"], "new\0old\0"s);
    ASSERT_GE(Files.Written.size(), 3u);
    EXPECT_EQ(std::count(Files.Written.begin(), Files.Written.end(), "UsrKey.200"), 1)
        << "what was saved is not written again";
    // Written records successful writes only. UsrKey.200 is the one key file that succeeds at the
    // first attempt, so it alone can show the order; the other two may be written after the lists,
    // by the retry.
    const auto listAt = std::find(Files.Written.begin(), Files.Written.end(), "ResvText.200");
    EXPECT_EQ(std::count(listAt, Files.Written.end(), "UsrKey.200"), 0)
        << "the key files come before the lists";
}

TEST_F(SavesTest, ASideFileThatRunsOutOfMemoryIsNamedAndNotTheListFileWrittenBeforeIt) {
    Files.Files["Text.200"] = "old\0"s;
    StartProgram();
    UnicodeProgramCopies(u"caf\u00e9 \U0001F600");
    Files.OutOfMemory = {"TextW.200"};
    Exit();
    ASSERT_EQ(App.Questions.size(), 1u);
    const Utf8Text& text = App.Questions[0].text;
    EXPECT_EQ(NamedIn(text), std::vector<std::string>{"TextW.200"}) << text;
    EXPECT_TRUE(Has(text, "「TextW.200」を保存できませんでした。メモリが足りません。")) << text;
    // The side file is written after the list file, so its failure must neither undo the list nor
    // put the list's name in the message.
    EXPECT_NE(Files.Files["Text.200"], "old\0"s) << "the list file was written";
    EXPECT_EQ(Files.Files.count("TextW.200"), 0u);
}

TEST_F(SavesTest, RetryRunsTheFailedSavesAgainAndAsksAgainOnlyWhileSomethingFails) {
    Files.Files["Text.200"] = "old\0"s;
    StartProgram();
    OtherProgramCopies("new");
    Files.FailWrites = {{"Text.200", WriteError::Folder}, {"UsrKey.200", WriteError::Denied}};
    // Overwritten at each question, so after Exit it holds the number of writes done before the
    // last one.
    std::size_t writtenBefore = 0;
    // First the user clears one obstacle and retries, then the other.
    App.Replies = {true, true};
    App.OnQuestion = [&] {
        writtenBefore = Files.Written.size();
        // A question is recorded before this runs, so the size is 1 during the first. Text.200 is
        // freed then and UsrKey.200 during the second: the first retry writes the list and asks
        // again, the second writes the key file.
        Files.FailWrites.erase(App.Questions.size() == 1 ? "Text.200" : "UsrKey.200");
        EXPECT_EQ(Files.Files["Text.200"], App.Questions.size() == 1 ? "old\0"s : "new\0old\0"s)
            << "the old file stays until the save succeeds";
    };
    Exit();
    ASSERT_EQ(App.Questions.size(), 2u);
    EXPECT_EQ(NamedIn(App.Questions[0].text), (std::vector<std::string>{"UsrKey.200", "Text.200"}));
    EXPECT_EQ(NamedIn(App.Questions[1].text), (std::vector<std::string>{"UsrKey.200"}));
    EXPECT_EQ(std::vector<std::string>(Files.Written.begin() + writtenBefore, Files.Written.end()),
              (std::vector<std::string>{"UsrKey.200"}))
        << "only what failed is saved again";
    EXPECT_EQ(Files.Files["Text.200"], "new\0old\0"s);
    EXPECT_TRUE(Files.Files.count("UsrKey.200"));
    EXPECT_EQ(Files.Written.front(), "UsrHtKey.200");
    EXPECT_EQ(ClipVw, nullptr);
    EXPECT_TRUE(App.Boxes.empty());
}

TEST_F(SavesTest, WhileTheExitAsksAnotherCloseWaitsAndTheSessionEndTriesOnceMore) {
    StartProgram();
    OtherProgramCopies("new");
    Files.FailWrites = {{"Text.200", WriteError::DiskFull}};
    bool closeHandled = false;
    App.OnQuestion = [&] {
        // The user picks the exit again: the window must not go while the lists are in use.
        MainForm->WndProc(msg::Close, 0, 0, closeHandled);
        EXPECT_NE(ClipVw, nullptr);
        // The user logs off with the question still up; the disk has room again.
        Files.FailWrites.clear();
        // Arrives while Exit is still waiting inside the question, so this save runs nested in the
        // first; it must write the list without a second question.
        Send(msg::EndSession, 1);
    };
    Exit();
    EXPECT_TRUE(closeHandled);
    EXPECT_EQ(App.Questions.size(), 1u);
    EXPECT_EQ(Files.Files["Text.200"], "new\0"s);
    EXPECT_TRUE(App.Boxes.empty()) << "the last attempt succeeded";
}

TEST_F(SavesTest, TheSessionEndTellsOfAFailureBrieflyAndAsksNothing) {
    StartProgram();
    OtherProgramCopies("new");
    Files.FailWrites = {{"ResvText.200", WriteError::Denied}, {"Text.200", WriteError::Denied}};
    // The 1 says that the session really is ending, as with the Windows message of that name.
    Send(msg::EndSession, 1);
    EXPECT_TRUE(MainForm->ShutDown());
    EXPECT_TRUE(App.Questions.empty());
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_TRUE(App.Boxes[0].brief);
    EXPECT_EQ(NamedIn(App.Boxes[0].text), (std::vector<std::string>{"ResvText.200", "Text.200"}));
    EXPECT_TRUE(Has(App.Boxes[0].text, "失われます"));
    // The two refused list files do not count as written, and a repeated attempt would raise the
    // number.
    EXPECT_EQ(Files.Written.size(), 3u) << "the three key files, once";
}

TEST_F(SavesTest, TheSaveCommandTellsOfAFailureAndIsQuietWhenAllIsSaved) {
    StartProgram();
    OtherProgramCopies("new");
    Files.FailWrites = {{"ResvText.200", WriteError::ReadOnly}};
    DoCommand(10);
    ASSERT_EQ(App.Boxes.size(), 1u);
    // The whole text is compared: the program goes on running, so the warning about lost content
    // must not be there.
    EXPECT_EQ(App.Boxes[0].text,
              "「ResvText.200」を保存できませんでした。ファイルが読み取り専用になっています。");
    EXPECT_EQ(App.Boxes[0].owner, FormWnd.Handle());
    EXPECT_EQ(Files.Files["Text.200"], "new\0"s) << "the others are saved all the same";
    Files.FailWrites.clear();
    DoCommand(10);
    // Still the one box from the first command; the successful save added none.
    EXPECT_EQ(App.Boxes.size(), 1u);
    EXPECT_TRUE(App.Questions.empty());
    EXPECT_NE(ClipVw, nullptr);
}

TEST_F(SavesTest, TemporaryFilesOfSavesCutShortGoAtStartAndNothingElse) {
    const std::vector<std::string> own = {"Text.200.mobrey-tmp.1",     "TextW.200.mobrey-tmp.2",
                                          "ResvText.200.mobrey-tmp.1", "ResvTextW.200.mobrey-tmp.9",
                                          "UsrHtKey.200.mobrey-tmp.1", "UsrKey.200.mobrey-tmp.3",
                                          "UsrCmd.200.mobrey-tmp.1"};
    // Each name misses the pattern in one way: no mobrey-tmp part, something after the number, or
    // a base name that is not among the program's saved files.
    const std::vector<std::string> others = {"Text.200.tmp", "Text.200.mobrey-tmp.1.bak",
                                             "DefKey.200.mobrey-tmp.1", "Notes.mobrey-tmp.1"};
    for (const auto& name : own)
        Files.Files[name] = "cut";
    for (const auto& name : others)
        Files.Files[name] = "kept";
    StartProgram();
    // Sorted because the order of removal does not matter; comparing whole lists also catches a
    // file removed twice or one too many.
    std::vector<std::string> removed = Files.Removed;
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected = own;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& name : others)
        EXPECT_EQ(Files.Files[name], "kept") << name;
}

} // namespace
} // namespace mob
