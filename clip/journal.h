// The journal: every change to the history or the saved list reaches the disk within a
// second, appended to a file of the program's own beside the list files ("Mobrey.journal"),
// so that a crash, a kill or a power cut loses nothing older than that. The list files keep
// their format and are still written whole only by the full saves (exit, the save command,
// the end of the session), after which the journal starts again empty. At start-up the
// journal is replayed onto what the list files hold.
//
// Format, all numbers little-endian:
//   header, 48 bytes:
//     8 bytes   "MobreyJ1"
//     4 bytes   version, 1
//     8 + 8     the history file the records apply to: its size and SideHash of its bytes
//     8 + 8     the same for the saved-list file
//     4 bytes   CRC-32 of the 40 bytes before it
//   then the records, one after the other:
//     4 bytes   the payload's length
//     4 bytes   CRC-32 of the payload
//     payload:  1 byte kind, 1 byte list (0 the history, 1 the saved list), then by kind:
//       1 Insert   4 bytes position (0 the top), an entry
//       2 Append   an entry, at the end of the list
//       3 Delete   4 bytes count, then each deleted position, rising, as before the deletion
//       4 Cut      4 bytes length: the oldest entries go until the list is that long
//       5 Rebase   8 + 8: the list's file is about to hold these bytes (size, SideHash)
//     an entry:  4 bytes byte count, the code-page bytes (no 0), 4 bytes count of UTF-16
//                units, the units (none is 0; none when the bytes give the text whole)
// A record cut short (the program ended in the middle of an append) or with a wrong
// checksum ends the replay there. A Rebase record is appended before a full save writes a
// list file, so that a save cut short between its files still replays exactly: the records
// of a list count from the last point (the header or a Rebase) that names what its file
// now holds.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/datafile.h"
#include "base/saveoutcome.h"
#include "base/types.h"

namespace mob {

class TClipList;

inline constexpr const char* JournalFileName = "Mobrey.journal";

enum class TJournalList : std::uint8_t { History = 0, Saved = 1 };

// What a list file holds, by size and hash: enough to tell whether the journal's records
// belong to it. A missing file counts as an empty one; both load as an empty list.
struct TFileStamp {
    std::uint64_t Size = 0;
    std::uint64_t Hash = 0xcbf29ce484222325ull; // SideHash of no bytes
    bool operator==(const TFileStamp&) const = default;
};
TFileStamp StampOf(const std::string& bytes);

std::uint32_t Crc32(const char* data, std::size_t size);

struct TJournalRecord {
    enum Kind : std::uint8_t { Insert = 1, Append = 2, Delete = 3, Cut = 4, Rebase = 5 };
    Kind What = Insert;
    TJournalList List = TJournalList::History;
    std::uint32_t Position = 0;      // Insert: where; Cut: the length left
    std::vector<std::uint32_t> Rows; // Delete
    TClipEntry Entry;                // Insert, Append
    TFileStamp Stamp;                // Rebase
};

std::string JournalHeader(const TFileStamp& history, const TFileStamp& saved);
// Appends the record's length, checksum and payload.
void EncodeRecord(const TJournalRecord& record, std::string& out);

struct TJournalContents {
    bool HeaderOk = false;
    TFileStamp Base[2];
    std::vector<TJournalRecord> Records;
    // Where each record's bytes lie in the journal, for a journal written again.
    std::vector<std::pair<std::size_t, std::size_t>> Spans;
    // Bytes after the last good record: a cut or damaged last record...
    bool Tail = false;
    // ...or a damaged record with more behind it, which a crash does not leave.
    bool DamagedInside = false;
};
// Takes any bytes without reading past them.
TJournalContents ParseJournal(const std::string& bytes);

// One record onto a list; false, changing nothing, when it does not fit the list (a
// position past its end), which ends a replay as damage does.
bool ApplyRecord(TClipList& list, TJournalRecord& record);

// Where the journal goes: a file kept open for appending.
class IAppendFile {
  public:
    virtual ~IAppendFile() = default;
    // The bytes at the end of the file, on the disk when it returns.
    virtual TWriteResult Append(const char* data, std::size_t size) = 0;
};
class IJournalFiles {
  public:
    virtual ~IJournalFiles() = default;
    // Opens the file for appending, creating it when missing; none, and why, on failure.
    virtual std::unique_ptr<IAppendFile> OpenAppend(const std::string& name, TWriteResult& why) = 0;
    // Whether the appends run on a thread of their own (the real files), or at once on the
    // caller's (the in-memory files of the tests).
    virtual bool Background() const { return true; }
};

class TStdJournalFiles : public IJournalFiles {
  public:
    std::unique_ptr<IAppendFile> OpenAppend(const std::string& name, TWriteResult& why) override;
};

class TJournal {
  public:
    // The journal is read, begun and renewed as a data file, and appended to as a journal file.
    TJournal(IDataFiles& files, IJournalFiles& journalFiles, std::string name = JournalFileName);
    ~TJournal();
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    // Start-up, before the lists load: reads what the journal holds.
    void Read();
    // Start-up, after a list has loaded from its file: its records onto it.
    void Replay(TJournalList which, TClipList& list);
    // Start-up, after both lists: the journal from now on, on the files as they are. A
    // journal that cannot be written is reported by Failure. Returns the notice of a damaged
    // journal kept aside on the way, for the caller to tell the user; empty when none was.
    Utf8Text Begin(const TFileStamp& history, const TFileStamp& saved);

    // A change of a list, on its way to the disk.
    void Note(TJournalRecord record);
    // Before a full save writes a list's file: on the disk when it returns.
    void Rebase(TJournalList which, const TFileStamp& stamp);
    // After a full save has written both lists: the journal starts again empty.
    void Renew(const TFileStamp& history, const TFileStamp& saved);
    // Waits until every record noted so far is written (or has failed).
    void Drain();
    // A change that could not be noted: the journal rests until the next full save, and the
    // user is told once, as of a write that failed.
    void GiveUp(const TWriteResult& why) { Fail(why); }

    // Called, on the writing thread, when the journal first fails to write; the user is to
    // be told from the message loop.
    std::function<void()> OnTrouble;
    // The failure not told yet, once: the text to tell; empty when there is none.
    Utf8Text TakeTrouble();
    // Whether the journal is out of use until the next full save.
    bool Broken() const;

  private:
    void Fail(const TWriteResult& why);
    void KeepAside();
    bool EnsureOpen();
    void Work();
    void Write(std::string bytes);

    IDataFiles& files_;
    IJournalFiles& journalFiles_;
    std::string name_;
    // Start-up: what was read, and what becomes of it.
    TJournalContents read_;
    std::string readBytes_;
    bool exists_ = false;
    bool keepAside_ = false;
    bool rewrite_ = false;
    std::vector<bool> applied_;

    // The writer's (the worker's, or the caller's without one); the others touch them only
    // once Drain has returned.
    std::unique_ptr<IAppendFile> file_;
    std::string header_; // the header a new journal begins with, until written
    bool background_ = true;
    std::size_t noted_ = 0; // records since the journal began
    // Whether the journal holds a change of each list: only then can a full save of that
    // list's file be replayed onto twice, and only then is a Rebase worth its flush.
    bool holds_[2] = {false, false};
    mutable std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<TJournalRecord> queue_;
    bool writing_ = false;
    bool stop_ = false;
    bool broken_ = false;
    bool troubleTold_ = false;
    Utf8Text trouble_;
    std::thread worker_;
};

} // namespace mob
