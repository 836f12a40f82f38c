// TWinDataFiles against the real file system: the temporary file of a save is always a new
// one, a target that cannot be replaced is left as it was and the reason is told, and the
// start-up's clean-up finds only plain files.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/win32/datafile_win32.h"
#include "clip/win32/journal_win32.h"

namespace mob {
namespace {

// Each test works in a folder of its own under the system's temporary folder, made in SetUp and
// removed in TearDown. The helpers take plain names and join them to that folder, while files_ is
// always given full paths through Path.
class WinDataFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // GetTempPathA returns a path that ends in a backslash, so none is added here. The process
        // id keeps two runs side by side apart, and the test's name keeps the tests of one run
        // apart.
        dir_ = std::string(temp) + "mobrey-datafiles-" + std::to_string(GetCurrentProcessId()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Process ids come round again, so a run that was cut short may have left a folder of this
        // very name. CreateDirectoryA fails on an existing folder, and the assertion below would
        // then stop the test before its body.
        RemoveTree(dir_);
        ASSERT_TRUE(CreateDirectoryA(dir_.c_str(), nullptr));
    }
    void TearDown() override { RemoveTree(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "\\" + name; }
    // Writes a file with plain Win32 calls, not through files_, so a test's starting state does
    // not depend on the code it tests. CREATE_ALWAYS cannot open an existing read-only file, so
    // tests set that attribute after Put. A failed assertion here leaves this helper only; the
    // test's body goes on.
    void Put(const std::string& name, const std::string& bytes) {
        HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD put = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
        CloseHandle(file);
    }
    // Reads through files_ itself. A read that fails is recorded as a failure with the file's
    // name, and the caller still gets a string to compare.
    std::string Get(const std::string& name) {
        std::string bytes;
        EXPECT_EQ(files_.ReadAll(Path(name), bytes), ReadResult::Ok) << name;
        return bytes;
    }
    // Lists files and folders alike, so a leftover of either kind shows up in a comparison. The
    // search gives names in the file system's order, hence the sort before they are compared with
    // a fixed list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((dir_ + "\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(find, &found));
        FindClose(find);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Works from the leaves up, because RemoveDirectoryA removes empty folders only. For a folder
    // that does not exist the search fails and nothing is deleted.
    static void RemoveTree(const std::string& dir) {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                // Following ".." would climb into the temporary folder and delete its contents. In
                // a do-while, continue goes to the condition, so FindNextFileA still moves on.
                if (name == "." || name == "..") continue;
                const std::string path = dir + "\\" + name;
                // DeleteFileA refuses a read-only file, and several tests leave one behind.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    DeleteFileA(path.c_str());
            } while (FindNextFileA(find, &found));
            // The search holds the folder open, so it is closed before the folder itself is
            // removed.
            FindClose(find);
        }
        RemoveDirectoryA(dir.c_str());
    }

    std::string dir_;
    win::TWinDataFiles files_;
};

TEST_F(WinDataFilesTest, TheTemporaryFileIsANewOneWhateverHasTheNamesBefore) {
    // The length is given so that the zero at the end counts: four bytes, where the literal alone
    // would stop at "old", three bytes.
    Put("Text.200", std::string("old\0", 4));
    // The old fixed name read-only, our first name a folder, our second a file of the user's.
    Put("Text.200.tmp", "someone's");
    ASSERT_TRUE(SetFileAttributesA(Path("Text.200.tmp").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryA(Path("Text.200.mobrey-tmp.1").c_str(), nullptr));
    Put("Text.200.mobrey-tmp.2", "someone's");
    const TWriteResult result = files_.WriteAll(Path("Text.200"), std::string("new\0", 4));
    EXPECT_TRUE(result.Ok()) << ReasonText(result);
    EXPECT_EQ(Get("Text.200"), std::string("new\0", 4));
    EXPECT_EQ(Get("Text.200.mobrey-tmp.2"), "someone's");
    EXPECT_EQ(Get("Text.200.tmp"), "someone's");
    // The exact list shows two things at once: the folder and both foreign files are still there,
    // and the save's own temporary file is gone after a success.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Text.200", "Text.200.mobrey-tmp.1",
                                                 "Text.200.mobrey-tmp.2", "Text.200.tmp"}));
}

// The gate of a write runs with the new bytes whole in their temporary file and the old
// ones still in the target; a gate that fails keeps the old file and leaves no temporary.
TEST_F(WinDataFilesTest, TheGateRunsBetweenTheNewBytesOnDiskAndTheReplaceAndCanStopIt) {
    Put("Text.200", std::string("old\0", 4));
    const std::string fresh(100000, 'n');
    std::string targetAtGate, tempAtGate;
    // The gate is called in the middle of the save, so its reads see the folder as it is at that
    // moment. No temporary name is taken yet, so the save uses number 1. The empty result it
    // returns counts as Ok and lets the replace go ahead.
    const TWriteResult passed = files_.WriteAllGated(Path("Text.200"), fresh, [&] {
        targetAtGate = Get("Text.200");
        tempAtGate = Get("Text.200.mobrey-tmp.1");
        return TWriteResult{};
    });
    EXPECT_TRUE(passed.Ok()) << ReasonText(passed);
    EXPECT_EQ(targetAtGate, std::string("old\0", 4));
    EXPECT_EQ(tempAtGate, fresh);
    EXPECT_EQ(Get("Text.200"), fresh);

    const TWriteResult stopped = files_.WriteAllGated(
        Path("Text.200"), "newer", [] { return TWriteResult{WriteError::InUse, {}}; });
    // The gate's own error comes back as the result of the whole write, so a caller can tell why
    // it was stopped.
    EXPECT_EQ(stopped.Error, WriteError::InUse);
    EXPECT_EQ(Get("Text.200"), fresh);
    EXPECT_EQ(Names(), std::vector<std::string>{"Text.200"});
}

TEST_F(WinDataFilesTest, ATargetThatCannotBeReplacedStaysAsItWasAndTheReasonIsTold) {
    Put("Text.200", std::string("old\0", 4));
    ASSERT_TRUE(SetFileAttributesA(Path("Text.200").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryA(Path("UsrKey.200").c_str(), nullptr));
    struct Case {
        const char* name;
        WriteError error;
    };
    // Both targets exist but cannot be replaced, each for a reason of its own, and the error has
    // to name the right one instead of a general failure.
    for (const Case& c :
         {Case{"Text.200", WriteError::ReadOnly}, Case{"UsrKey.200", WriteError::Folder}}) {
        SCOPED_TRACE(c.name);
        const TWriteResult result = files_.WriteAll(Path(c.name), "new");
        EXPECT_EQ(result.Error, c.error) << ReasonText(result);
    }
    EXPECT_EQ(Get("Text.200"), std::string("old\0", 4));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Text.200", "UsrKey.200"}))
        << "no temporary file is left behind";
    // A folder that does not exist: the system's own words, not an empty reason.
    const TWriteResult missing = files_.WriteAll(Path("none\\Text.200"), "new");
    EXPECT_FALSE(missing.Ok());
    EXPECT_FALSE(ReasonText(missing).empty());
}

TEST_F(WinDataFilesTest, TheCleanUpSeesPlainFilesByTheirLongNamesAndRemovesOnlyThose) {
    Put("Text.200.mobrey-tmp.1", "cut");
    // This name also begins with the prefix, so it is found as well: the search matches the
    // beginning of a name, not the whole of it. Whoever removes the files found must decide which
    // of them are temporary files.
    Put("Text.200.mobrey-tmp.1.txt", "kept");
    Put("Other", "kept");
    ASSERT_TRUE(CreateDirectoryA(Path("Text.200.mobrey-tmp.2").c_str(), nullptr));
    std::vector<std::string> found = files_.FilesStartingWith(Path("Text.200.mobrey-tmp."));
    // The order of the search is not promised. The results are full paths, ready to be handed to
    // Remove.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{Path("Text.200.mobrey-tmp.1"),
                                               Path("Text.200.mobrey-tmp.1.txt")}));
    EXPECT_FALSE(files_.Remove(Path("Text.200.mobrey-tmp.2"))) << "never a folder";
    EXPECT_TRUE(files_.Remove(Path("Text.200.mobrey-tmp.1")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Other", "Text.200.mobrey-tmp.1.txt",
                                                 "Text.200.mobrey-tmp.2"}));
}

// A file another program holds open without sharing it, let go after holdMs.
class HeldFile {
  public:
    // Share mode 0 makes other attempts to open the file fail while the handle is open. The thread
    // starts in the body, after file_ and holdMs_ are set, since Main reads both. If the file
    // cannot be opened no thread starts and Held() is false.
    HeldFile(const std::string& path, DWORD holdMs)
        : file_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)),
          holdMs_(holdMs) {
        if (Held()) thread_ = CreateThread(nullptr, 0, &HeldFile::Main, this, 0, nullptr);
    }
    // The thread works on this object, so the destructor waits for it to end. Normally Main has
    // closed the file by then; the last line closes it when the thread could not be started.
    ~HeldFile() {
        if (thread_) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
        }
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return file_ != INVALID_HANDLE_VALUE; }

  private:
    static DWORD WINAPI Main(void* self) {
        auto* held = static_cast<HeldFile*>(self);
        Sleep(held->holdMs_);
        CloseHandle(held->file_);
        // Marks the handle as closed, so that the destructor does not close it a second time.
        held->file_ = INVALID_HANDLE_VALUE;
        return 0;
    }
    HANDLE file_;
    DWORD holdMs_;
    HANDLE thread_ = nullptr;
};

TEST_F(WinDataFilesTest, AFileHeldForAMomentAtStartUpIsReadOnceItIsLetGo) {
    const std::string entries("ab\0c\0", 5);
    Put("Text.200", entries);
    struct Case {
        bool startup;
        DWORD holdMs;
        ReadResult result;
    };
    const Case cases[] = {
        {true, 200, ReadResult::Ok},
        // After start-up a held file is taken as it is found: nothing waits.
        {false, 200, ReadResult::Unreadable},
        // Held for longer than start-up waits: unreadable in the end, never a hang.
        {true, 2500, ReadResult::Unreadable},
    };
    // Together the cases bound the start-up wait: a file held for 200 ms must be outwaited, one
    // held for 2500 ms must not. The holder lives inside the loop, so its destructor waits until
    // the file is free before the next case opens it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startup) + " " + std::to_string(c.holdMs));
        files_.SetStartupReads(c.startup);
        HeldFile held(Path("Text.200"), c.holdMs);
        ASSERT_TRUE(held.Held());
        std::string bytes;
        EXPECT_EQ(files_.ReadAll(Path("Text.200"), bytes), c.result);
        if (c.result == ReadResult::Ok) {
            EXPECT_EQ(bytes, entries);
        }
    }
    files_.SetStartupReads(true);
    EXPECT_EQ(Get("Text.200"), entries);
    std::string bytes;
    // Start-up reads are still switched on here, and a missing file has a result of its own, apart
    // from Unreadable.
    EXPECT_EQ(files_.ReadAll(Path("Missing.200"), bytes), ReadResult::Missing) << "not waited for";
}
// The journal's file: created when missing, each append after what is there (also what an
// earlier run left), flushed; a read-only file or a folder of its name is refused.
TEST_F(WinDataFilesTest, TheJournalAppendsAfterWhatIsThereAndAFileItCannotWriteIsRefused) {
    win::TWinJournalFiles journal;
    TWriteResult why;
    {
        // The braces end the life of the append file before the journal is opened again, so the
        // second block stands for a later run that finds "head+one" already there.
        std::unique_ptr<IAppendFile> file = journal.OpenAppend(Path("Mobrey.journal"), why);
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->Append("head", 4).Ok());
        EXPECT_TRUE(file->Append("+one", 4).Ok());
    }
    {
        std::unique_ptr<IAppendFile> file = journal.OpenAppend(Path("Mobrey.journal"), why);
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->Append("+two", 4).Ok());
    }
    EXPECT_EQ(Get("Mobrey.journal"), "head+one+two");

    Put("read-only", "kept");
    ASSERT_TRUE(SetFileAttributesA(Path("read-only").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(journal.OpenAppend(Path("read-only"), why));
    EXPECT_EQ(why.Error, WriteError::ReadOnly);
    ASSERT_TRUE(CreateDirectoryA(Path("folder").c_str(), nullptr));
    // The result still holds ReadOnly from the refusal before. Without clearing it, the check
    // below would pass even if OpenAppend gave no reason for the folder.
    why = {};
    EXPECT_FALSE(journal.OpenAppend(Path("folder"), why));
    EXPECT_FALSE(why.Ok());
    SetFileAttributesA(Path("read-only").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Get("read-only"), "kept");
}

} // namespace
} // namespace mob
