#include "clip/cliplist.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "base/datafile.h"
#include "clip/programnames.h"
#include "clip/sidefile.h"
#include "clip/zeroscan.h"

namespace mob {

namespace {
void Journaled(const TClipList& list, const std::function<void(TJournalRecord&)>& fill) {
    TJournal* journal = list.Journal;
    if (!journal) return;
    TJournalRecord record;
    record.List = list.JournalAs;
    try {
        fill(record);
    } catch (const std::bad_alloc&) {
        // No room for the record's copy of the text: a hole would replay the records behind
        // it onto the wrong rows, so the journal rests until the next full save, which
        // writes what is in memory.
        journal->GiveUp({WriteError::NoMemory, {}});
        return;
    }
    journal->Note(std::move(record));
}

// Whether the file already holds exactly these bytes: then it is not written again, and
// keeps its time. The stamp of what was last loaded or saved spares the read of a file
// that has surely changed.
bool HoldsAlready(IDataFiles& files, const std::string& name, const std::string& bytes,
                  bool surelyChanged) {
    return !surelyChanged && DataFileHolds(files, name, bytes);
}

// The side file of a list file that is written already: whatever fails now concerns the
// side file alone, and the user is told of that one, not of the list file.
TWriteResult WriteSideFile(IDataFiles& files, const std::string& side, const std::string& listBytes,
                           const std::vector<TSideText>& exact) {
    try {
        const std::string sideBytes = SideFileBytes(listBytes, exact);
        if (HoldsAlready(files, side, sideBytes, false)) return {};
        return WriteDataFile(files, side, sideBytes);
    } catch (const std::bad_alloc&) {
        return {WriteError::NoMemory, {}};
    } catch (const std::exception& e) {
        return {WriteError::Other, Utf8Text(e.what())};
    }
}

} // namespace

void JournalInsert(const TClipList& list, std::int32_t position, const TClipEntry& entry) {
    Journaled(list, [&](TJournalRecord& r) {
        r.What = TJournalRecord::Insert;
        r.Position = static_cast<std::uint32_t>(std::clamp(position, 0, list.Count));
        r.Entry = entry;
    });
}

void JournalAppend(const TClipList& list, const TClipEntry& entry) {
    Journaled(list, [&](TJournalRecord& r) {
        r.What = TJournalRecord::Append;
        r.Entry = entry;
    });
}

void JournalDelete(const TClipList& list, const std::vector<int>& rows) {
    if (rows.empty()) return;
    Journaled(list, [&](TJournalRecord& r) {
        r.What = TJournalRecord::Delete;
        r.Rows.assign(rows.begin(), rows.end());
    });
}

void JournalCut(const TClipList& list) {
    Journaled(list, [&](TJournalRecord& r) {
        r.What = TJournalRecord::Cut;
        r.Position = static_cast<std::uint32_t>(list.Count);
    });
}

TSaveOutcome TClipList::Save(IDataFiles& files, const char* fileName) {
    std::size_t size = 0;
    for (TBNode* p = Head; p; p = p->Next)
        size += NodeAt<TClipNode>(p)->Entry.Ansi.size() + 1;
    std::string bytes;
    bytes.reserve(size);
    std::vector<TSideText> exact;
    std::uint32_t position = 0;
    for (TBNode* p = Head; p; p = p->Next, ++position) {
        const TClipEntry& entry = NodeAt<TClipNode>(p)->Entry;
        bytes += entry.Ansi;
        bytes.push_back('\0');
        if (entry.HasWide()) exact.push_back({position, entry.Wide});
    }
    TSaveOutcome outcome;
    TFileStamp stamp;
    if (bytes.size() == OnDisk.Size) {
        stamp = StampOf(bytes);
        if (!HoldsAlready(files, fileName, bytes, stamp != OnDisk)) {
            // The journal first learns what the file is about to hold, so that a save cut
            // short after this write does not replay its records onto the file a second
            // time.
            if (Journal) Journal->Rebase(JournalAs, stamp);
            // A failed write leaves the file as it was, and its side file with it, which
            // still belongs to it.
            if (!outcome.Add(fileName, WriteDataFile(files, fileName, bytes))) return outcome;
        }
    } else {
        // Surely changed: the hash that names the new bytes runs beside their write, and the
        // journal learns of them once they are on the disk, before they replace the file.
        stamp.Size = bytes.size();
        std::uint64_t hash = 0;
        std::thread hasher;
        try {
            hasher = std::thread([&] { hash = SideHash(bytes.data(), bytes.size()); });
        } catch (const std::system_error&) {
            hash = SideHash(bytes.data(), bytes.size());
        }
        auto hashed = [&] {
            if (hasher.joinable()) hasher.join();
            stamp.Hash = hash;
        };
        TWriteResult written;
        try {
            written = WriteDataFile(files, fileName, bytes, [&] {
                hashed();
                if (Journal) Journal->Rebase(JournalAs, stamp);
                return TWriteResult{};
            });
        } catch (...) {
            hashed();
            throw;
        }
        hashed();
        if (!outcome.Add(fileName, written)) return outcome;
    }
    OnDisk = stamp;
    const std::string side = SideFileName(fileName);
    // One left by an earlier save could belong to these very bytes and lend its texts to
    // entries that now have none.
    if (exact.empty() && !files.Exists(side)) return outcome;
    // A side file left behind belongs to other bytes and is not trusted: only the exact
    // texts are lost, and the user hears of it.
    outcome.Add(side, WriteSideFile(files, side, bytes, exact));
    return outcome;
}

void TClipList::Load(IDataFiles& files, const char* fileName) {
    std::string bytes;
    const ReadResult read = ReadDataFile(files, fileName, bytes);
    // What the journal's records of this list apply to; none read counts as empty. The hash
    // runs beside the making of the entries, and is there when this returns.
    struct TStamping {
        TClipList& List;
        const std::string& Bytes;
        std::uint64_t Hash = 0;
        std::thread Hasher;
        ~TStamping() {
            if (Hasher.joinable()) Hasher.join();
            List.OnDisk = {Bytes.size(), Hash};
        }
    } stamping{*this, bytes, 0, {}};
    try {
        stamping.Hasher = std::thread([&stamping] {
            stamping.Hash = SideHash(stamping.Bytes.data(), stamping.Bytes.size());
        });
    } catch (const std::system_error&) {
        stamping.Hash = SideHash(bytes.data(), bytes.size());
    }
    if (read != ReadResult::Ok) return;
    if (CheckListFile(bytes, TextLimit) != TListBound::Holdable) {
        MarkUnreadable(files, fileName);
        return;
    }
    TBNode* before = Tail;
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t offset = 0, entries = 0;
    try {
        while (offset < size) {
            // A last entry without its 0 byte (a cut file) ends at the end of the file.
            const std::size_t end =
                static_cast<std::size_t>(FindZero(data + offset, data + size) - data);
            Add(std::make_unique<TClipNode>(AnsiText(data + offset, end - offset)));
            offset = end + 1;
            ++entries;
        }
    } catch (const std::bad_alloc&) {
        // Within the bounds and still more than memory gives: the list stays as it was, and
        // the file is not replaced by the part of it that fitted.
        while (Tail != before)
            Remove(Tail);
        MarkUnreadable(files, fileName);
        return;
    }
    try {
        std::string side;
        if (ReadDataFile(files, SideFileName(fileName), side) != ReadResult::Ok || side.empty()) return;
        std::vector<TSideText> exact;
        if (!ReadSideFile(side, bytes, entries, exact)) return;
        // The records come in rising entry order: one walk gives each its node.
        TBNode* p = before ? before->Next : Head;
        std::uint32_t position = 0;
        for (TSideText& t : exact) {
            for (; p && position < t.Entry; p = p->Next)
                ++position;
            if (p) NodeAt<TClipNode>(p)->Entry.Wide = std::move(t.Text);
        }
    } catch (const std::bad_alloc&) {
        // The entries are all there; only exact texts not yet given are missing.
    }
}

namespace {
// A list box that gives reserved room back at the next insert (Wine's does) is asked again
// this often, so that it still grows in large steps and not a few rows at a time.
constexpr int ReserveEvery = 1024;
} // namespace

void TClipList::BeginShowing(TListBox& box) {
    EndShowing();
    if (!Head) return;
    unshown_ = Head;
    showIn_ = &box;
    rowsLeft_ = Count;
    sinceReserve_ = 0;
    box.SetRedraw(false);
}

bool TClipList::ShowMore(int rows) {
    for (int n = 0; unshown_ && n < rows; ++n) {
        if (sinceReserve_ == 0) showIn_->ReserveRows(rowsLeft_);
        if (++sinceReserve_ == ReserveEvery) sinceReserve_ = 0;
        const TClipEntry& entry = NodeAt<TClipNode>(unshown_)->Entry;
        showIn_->Add(entry);
        --rowsLeft_;
        unshown_ = unshown_->Next;
    }
    if (!unshown_) EndShowing();
    return Showing();
}

void TClipList::ShowAll() {
    while (ShowMore(1 << 20)) {
    }
}

void TClipList::EndShowing() {
    if (showIn_) showIn_->SetRedraw(true);
    unshown_ = nullptr;
    showIn_ = nullptr;
}

void TClipList::RemoveOldest(TListBox& box) {
    if (!Tail) return;
    if (!unshown_)
        box.DeleteItem(box.Count() - 1);
    else if (unshown_ == Tail)
        EndShowing(); // the last entry still to be shown is the one that goes
    else
        --rowsLeft_;
    TellRemoved({static_cast<std::size_t>(Count - 1)});
    Remove(Tail);
    JournalCut(*this);
}

void TClipList::KeepWithin(std::int32_t maxCount, TListBox& box, TCut cut) {
    if (Count <= maxCount) return;
    if (cut == TCut::OneOldest) {
        RemoveOldest(box);
        return;
    }
    // Also a history loaded longer than the length, not only one the user shortens now.
    const std::int32_t excess = Count - maxCount;
    std::vector<int> rows;
    for (int row = box.Count() - 1; row >= 0 && static_cast<std::int32_t>(rows.size()) < excess;
         --row)
        rows.push_back(row);
    box.DeleteItems(rows);
    if (Changes) {
        std::vector<std::size_t> beyond;
        for (std::int32_t at = std::max(maxCount, 0); at < Count; ++at)
            beyond.push_back(static_cast<std::size_t>(at));
        TellRemoved(beyond);
    }
    for (std::int32_t i = 0; i < excess && Tail; ++i)
        Remove(Tail);
    JournalCut(*this);
}

TReserveList::TReserveList(IDataFiles& files, TJournal* journal, std::size_t textLimit,
                           TListBox& box)
    : files_(files) {
    TextLimit = textLimit;
    JournalAs = TJournalList::Saved;
    Load(files_, ReserveFileName);
    if (journal) journal->Replay(TJournalList::Saved, *this);
    // From now on its changes go to the journal; the replay's own do not.
    Journal = journal;
    BeginShowing(box);
    ShowMore(FirstRows);
}

TReserveList::~TReserveList() {
    if (!SaveWhenFreed) return;
    try {
        // Freed without the exit's save (a test, a start-up cut short): nobody is left to
        // tell, the file on disk stays as it was when the write fails.
        (void)Save(files_, ReserveFileName);
    } catch (...) {
        // Out of memory for the buffer: the file on disk stays as it was.
    }
}

TClipVw1::TClipVw1(IHiddenWindowHost& host, IClipChain* chain, TClipList& history,
                   const THistoryOptions& options, TClipText* text, IRecordingView& view)
    : TClipVw(host, chain, DeferJoin{}), Jobs(host), History(&history), Text(text),
      options_(options), view_(view) {
    // Joining makes the system tell us at once about the text already on the clipboard,
    // which is not to become an entry.
    SkipNext = true;
    SkippingJoin = true;
    JoinChain();
}

void TClipVw1::OnClipChange() {
    if (SkipNext) {
        SkipNext = false;
        const bool copiedSinceJoin = SkippingJoin && ChangedSinceJoin();
        SkippingJoin = false;
        // A notice of joining that comes late (Wine's, in a prefix still starting), or
        // none at all: the change told is another program's copy, recorded like any other.
        if (!copiedSinceJoin) return;
    }
    RecordClipboard();
}

void TClipVw1::OnClipRetry() {
    // Our own write's notice is still to come, and the flag is for it.
    if (SkipNext) return;
    TakeCurrentChange();
    RecordClipboard();
}

void TClipVw1::RecordClipboard() {
    if (!History || !Text) return;
    TClipList& history = *History;
    TClipEntry text;
    // The owner is named only when some program is listed: otherwise a look costs nothing more.
    Text->NameOwner = !options_.ExcludedPrograms.empty();
    const TChangeRead read = Text->ReadChange(text);
    // A listed program's copy is passed over like a private one, also one beyond the limit.
    if (read != TChangeRead::Busy && IsExcludedProgram(options_.ExcludedPrograms, Text->OwnerName))
        return;
    switch (read) {
    case TChangeRead::Busy:
        ReadLater();
        return;
    case TChangeRead::Private: // a password manager's copy is passed over like our own writes
        return;
    case TChangeRead::TooLarge: // the clipboard keeps it; the history goes on without it
        view_.CopyRefused(Text->RefusedSize, history.TextLimit);
        return;
    case TChangeRead::Text:
        break;
    }
    if (text.Empty()) return;

    TListBox& box = view_.HistoryBox();
    if (TClipNode* head = history.HeadNode(); head && head->Entry == text) {
        if (options_.ViewInTitle) view_.ShowInTitle(text);
        return;
    }
    const std::uint64_t size = text.Ansi.size();
    try {
        if (options_.ViewInTitle) view_.ShowInTitle(text);
        // Row and node go in together or not at all: the node is made first, and a row the
        // list box had no room for leaves the list as it was.
        auto node = std::make_unique<TClipNode>();
        const int rows = box.Count();
        box.Insert(0, text);
        if (box.Count() == rows) throw std::bad_alloc();
        node->Entry = std::move(text);
        history.Insert(std::move(node), 0);
    } catch (const std::bad_alloc&) {
        view_.CopyRefused(size, history.TextLimit);
        return;
    }
    JournalInsert(history, 0, history.HeadNode()->Entry);
    history.TellInserted(0, history.HeadNode()->Entry);
    history.KeepWithin(options_.MaxCount, box, TCut::OneOldest);
}

void TClipVw1::LoadHistory(IDataFiles& files, const char* fileName) {
    TClipList& history = *History;
    if (Text) Text->Limit = history.TextLimit;
    history.Load(files, fileName);
    if (history.Journal) history.Journal->Replay(TJournalList::History, history);
    history.BeginShowing(view_.HistoryBox());
    history.ShowMore(FirstRows);
}

void TClipVw1::WriteOwnText(TClipEntry text) {
    Jobs.Run([this, text = std::move(text)](bool lastTry) {
        if (!Text || !History) return TClipJobs::TTry::Done;
        SkipNext = true;
        SkippingJoin = false;
        // A refused write brings no notification to pass over; a flag still set would drop
        // the next copy of another program instead. A write that went through replaced
        // whatever change a held clipboard kept us waiting for: no later look may find our
        // own text.
        if (Text->SetText(text)) {
            DropRetry();
        } else {
            SkipNext = false;
            if (!lastTry) return TClipJobs::TTry::Busy;
        }
        if (options_.ViewInTitle) view_.ShowInTitle(text);
        return TClipJobs::TTry::Done;
    });
}

void TClipVw1::ReadOwnText(std::function<void(const TClipEntry* text)> use) {
    Jobs.Run([this, use = std::move(use)](bool lastTry) {
        TClipEntry text;
        if (Text && Text->GetText(text)) {
            use(&text);
            return TClipJobs::TTry::Done;
        }
        if (!lastTry) return TClipJobs::TTry::Busy;
        use(nullptr);
        return TClipJobs::TTry::Done;
    });
}

void TClipVw1::AfterClipboardWork(std::function<void()> then) {
    Jobs.Then(std::move(then));
}

} // namespace mob
