// The history and the saved list: entries, their files, and the recording of clipboard
// changes that keeps the program's own writes out of the history.
#pragma once

#include <memory>
#include <vector>

#include "clip/clipjobs.h"
#include "clip/cliptext.h"
#include "clip/clipvw.h"
#include "clip/journal.h"
#include "base/datafile.h"
#include "base/nodelist.h"
#include "base/saveoutcome.h"
#include "clip/textlimit.h"
#include "ui/controls.h"
#include "base/types.h"

namespace mob {

class TClipNode : public TBNode {
  public:
    TClipNode() = default;
    explicit TClipNode(TClipEntry entry) : Entry(std::move(entry)) {}
    TClipEntry Entry;
};

// The history's length before the user sets one.
inline constexpr std::int32_t DefaultMaxCount = 10;

// The history's options, as the user sets them and the registry keeps them.
struct THistoryOptions {
    std::int32_t MaxCount = DefaultMaxCount;
    std::int32_t DivChr = 0;
    bool ViewInTitle = false;
    // The longest text a list takes in (TextLimitOf).
    std::size_t TextLimit = DefaultTextLimit;
    // The file names of the programs whose copies are passed over (programnames.h).
    std::vector<Utf8Text> ExcludedPrograms;
};

// How a history longer than its MaxCount is brought back within it.
enum class TCut {
    OneOldest, // after a recorded text: the oldest entry goes (a history loaded longer stays so)
    AllBeyond, // after the user set a new length: every entry beyond it goes at once
};

// Hears of each change of a list's entries, for whatever keeps its own view of them (the
// search while it is open): an entry put at a position, entries removed (their positions
// before the removal, rising).
class IListChanges {
  public:
    virtual ~IListChanges() = default;
    virtual void Inserted(std::size_t position, const TClipEntry& entry) = 0;
    virtual void Removed(const std::vector<std::size_t>& positionsAscending) = 0;
};

class TClipList : public TBList {
  public:
    // Told of the list's changes; none while nothing keeps a view of it.
    IListChanges* Changes = nullptr;
    void TellInserted(std::size_t position, const TClipEntry& entry) const {
        if (Changes) Changes->Inserted(position, entry);
    }
    void TellRemoved(const std::vector<std::size_t>& positionsAscending) const {
        if (Changes && !positionsAscending.empty()) Changes->Removed(positionsAscending);
    }

    // The longest text the list takes in, as the options have it when the list is made.
    std::size_t TextLimit = DefaultTextLimit;
    // What the list's file holds, as last loaded or saved.
    TFileStamp OnDisk;
    // The journal that hears of this list's changes, and as which list; none for a list
    // that is neither the history nor the saved list.
    TJournal* Journal = nullptr;
    TJournalList JournalAs = TJournalList::History;

    // The whole list as one file: each entry's bytes followed by one 0 byte, head first.
    // The exact texts of the entries that have one go to the file's side file. A file that
    // holds these very bytes already is left as it is. The outcome names each of the two
    // files that could not be written.
    TSaveOutcome Save(IDataFiles& files, const char* fileName);
    // Appends the file's entries, with their exact texts when the side file belongs to
    // this very file; a missing file adds nothing. A file the program cannot hold (beyond
    // CheckListFile's bounds, or more than memory gives) adds nothing either and counts as
    // unreadable: it stays as it is until it is kept aside at the next save.
    void Load(IDataFiles& files, const char* fileName);

    TClipNode* HeadNode() const { return NodeAt<TClipNode>(Head); }

    // Gives every entry, from the head, its row at the end of the (empty) list box, a slice
    // at a time by ShowMore: a long list then does not keep the program from answering
    // while its rows go in. The rows shown are always the first entries of the list, so a
    // new entry at the head goes to row 0 at any moment.
    void BeginShowing(TListBox& box);
    // Appends the rows of up to so many more entries; false once every entry has its row.
    bool ShowMore(int rows);
    // True while entries are still without their rows.
    bool Showing() const { return unshown_ != nullptr; }
    void ShowAll();
    // The oldest entry goes, and its row with it when it has one yet.
    void RemoveOldest(TListBox& box);
    // The one place the history's length is kept: entries beyond maxCount go, rows and all,
    // as the cut says.
    void KeepWithin(std::int32_t maxCount, TListBox& box, TCut cut);

  private:
    void EndShowing();
    TBNode* unshown_ = nullptr; // the first entry without its row
    TListBox* showIn_ = nullptr;
    int rowsLeft_ = 0;
    int sinceReserve_ = 0;
};

// Rows shown at once when a list is loaded: a usual history is then whole before the
// program first answers, and only a long one goes on filling from the message loop.
inline constexpr int FirstRows = 2000;

// The saved list: loaded from "ResvText.200" when created, with the journal's records of it
// and the first rows in its list box, saved there when freed unless the exit has saved it
// already (and told the user of a failure).
class TReserveList : public TClipList {
  public:
    TReserveList(IDataFiles& files, TJournal* journal, std::size_t textLimit, TListBox& box);
    ~TReserveList() override;
    bool SaveWhenFreed = true;

  private:
    IDataFiles& files_;
};

// Where the recording shows what it did: the history's list box, the title bar (when the
// options' ViewInTitle is on), and the notice of a copy the history did not take.
class IRecordingView {
  public:
    virtual ~IRecordingView() = default;
    virtual TListBox& HistoryBox() = 0;
    virtual void ShowInTitle(const TClipEntry& text) = 0;
    virtual void CopyRefused(std::uint64_t size, std::size_t limit) = 0;
};

// The clipboard viewer of this program: every new text another program puts on the
// clipboard goes to the top of the history. It records into the history and reads and
// writes through the clipboard text it is given; both outlive it, but the history is
// detached (History set to none) before it goes, so that a notice that comes while the
// viewer leaves the chain records nothing.
class TClipVw1 : public TClipVw {
  public:
    TClipVw1(IHiddenWindowHost& host, IClipChain* chain, TClipList& history,
             const THistoryOptions& options, TClipText* text, IRecordingView& view);
    void OnClipChange() override;
    void OnClipRetry() override;
    // The history's file, the journal's records of it, and its first rows.
    void LoadHistory(IDataFiles& files, const char* fileName);
    // Every write of the program to the clipboard: passed over by the recording, and shown
    // in the title bar when ViewInTitle is on. A clipboard held by another program is tried
    // again from a timer, after the clipboard work asked for before.
    void WriteOwnText(TClipEntry text);
    // The clipboard's text for a command (never recorded), handed over once it could be
    // read, after the clipboard work asked for before; empty when the clipboard holds no
    // text; none when it stayed held too long.
    void ReadOwnText(std::function<void(const TClipEntry* text)> use);
    // Runs once the clipboard work asked for so far is done: what a command does after its
    // write happens after it.
    void AfterClipboardWork(std::function<void()> then);
    bool ClipboardWorkPending() const { return Jobs.Pending(); }

    bool SkipNext = false;
    // The notice to skip is the one of joining the chain, not of a write of our own.
    bool SkippingJoin = false;
    TClipJobs Jobs;
    TClipList* History = nullptr;
    TClipText* Text = nullptr;

  private:
    const THistoryOptions& options_;
    IRecordingView& view_;
    // The clipboard's text to the top of the history, unless it is the newest entry
    // already; a held clipboard is looked at again later.
    void RecordClipboard();
};

inline constexpr const char* HistoryFileName = "Text.200";
inline constexpr const char* ReserveFileName = "ResvText.200";

// The journal hears of each change of the history or the saved list (nothing for a list
// without a journal): an entry put at a position, an entry added at the end, the rows
// deleted (rising positions, as before the deletion), the list cut to the length it now has.
void JournalInsert(const TClipList& list, std::int32_t position, const TClipEntry& entry);
void JournalAppend(const TClipList& list, const TClipEntry& entry);
void JournalDelete(const TClipList& list, const std::vector<int>& rows);
void JournalCut(const TClipList& list);

} // namespace mob
