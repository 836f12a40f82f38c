#include "clip/cliplist.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "app/mainform.h"
#include "app/notices.h"
#include "base/datafile.h"
#include "clip/sidefile.h"
#include "clip/zeroscan.h"
#include "place/settings.h"

namespace mob {

namespace {
bool JournalListOf(const TClipList& list, TJournalList& which) {
    if (&list == ClipList)
        which = TJournalList::History;
    else if (&list == ReserveList)
        which = TJournalList::Saved;
    else
        return false;
    return true;
}

void Journaled(const TClipList& list, const std::function<void(TJournalRecord&)>& fill) {
    TJournalRecord record;
    if (!Journal || !JournalListOf(list, record.List)) return;
    try {
        fill(record);
    } catch (const std::bad_alloc&) {
        // No room for the record's copy of the text: a hole would replay the records behind
        // it onto the wrong rows, so the journal rests until the next full save, which
        // writes what is in memory.
        Journal->GiveUp({WriteError::NoMemory, {}});
        return;
    }
    Journal->Note(std::move(record));
}

// Whether the file already holds exactly these bytes: then it is not written again, and
// keeps its time. The stamp of what was last loaded or saved spares the read of a file
// that has surely changed.
bool HoldsAlready(const std::string& name, const std::string& bytes, bool surelyChanged) {
    return !surelyChanged && DataFileHolds(name, bytes);
}

// The side file of a list file that is written already: whatever fails now concerns the
// side file alone, and the user is told of that one, not of the list file.
TWriteResult WriteSideFile(const std::string& side, const std::string& listBytes,
                           const std::vector<TSideText>& exact) {
    try {
        const std::string sideBytes = SideFileBytes(listBytes, exact);
        if (HoldsAlready(side, sideBytes, false)) return {};
        return WriteDataFile(side, sideBytes);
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

void ReplayJournal(TClipList& list, TJournalList which) {
    if (Journal) Journal->Replay(which, list);
}

TSaveOutcome TClipList::Save(const char* fileName) {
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
    TJournalList which;
    const bool journaled = Journal && JournalListOf(*this, which);
    TFileStamp stamp;
    if (bytes.size() == OnDisk.Size) {
        stamp = StampOf(bytes);
        if (!HoldsAlready(fileName, bytes, stamp != OnDisk)) {
            // The journal first learns what the file is about to hold, so that a save cut
            // short after this write does not replay its records onto the file a second
            // time.
            if (journaled) Journal->Rebase(which, stamp);
            // A failed write leaves the file as it was, and its side file with it, which
            // still belongs to it.
            if (!outcome.Add(fileName, WriteDataFile(fileName, bytes))) return outcome;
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
            written = WriteDataFile(fileName, bytes, [&] {
                hashed();
                if (journaled) Journal->Rebase(which, stamp);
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
    if (exact.empty() && !DataFiles().Exists(side)) return outcome;
    // A side file left behind belongs to other bytes and is not trusted: only the exact
    // texts are lost, and the user hears of it.
    outcome.Add(side, WriteSideFile(side, bytes, exact));
    return outcome;
}

void TClipList::Load(const char* fileName) {
    std::string bytes;
    const ReadResult read = ReadDataFile(fileName, bytes);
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
        MarkUnreadable(fileName);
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
        MarkUnreadable(fileName);
        return;
    }
    try {
        std::string side;
        if (ReadDataFile(SideFileName(fileName), side) != ReadResult::Ok || side.empty()) return;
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
// Rows shown at once when a list is loaded: a usual history is then whole before the
// program first answers, and only a long one goes on filling from the message loop.
constexpr int FirstRows = 2000;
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
    Remove(Tail);
    JournalCut(*this);
}

bool RowsToCome() {
    return (ClipList && ClipList->Showing()) || (ReserveList && ReserveList->Showing());
}

bool ShowMoreRows(int rows) {
    if (ClipList && ClipList->Showing())
        ClipList->ShowMore(rows);
    else if (ReserveList && ReserveList->Showing())
        ReserveList->ShowMore(rows);
    return RowsToCome();
}

void ShowAllRows() {
    if (ClipList) ClipList->ShowAll();
    if (ReserveList) ReserveList->ShowAll();
}

TReserveList::TReserveList() {
    if (ClipList) TextLimit = ClipList->TextLimit;
    Load(ReserveFileName);
    // Still being made: ReserveList does not name it yet.
    ReplayJournal(*this, TJournalList::Saved);
    BeginShowing(MainForm->ReserveListBox);
    ShowMore(FirstRows);
}

TReserveList::~TReserveList() {
    if (!SaveWhenFreed) return;
    try {
        // Freed without the exit's save (a test, a start-up cut short): nobody is left to
        // tell, the file on disk stays as it was when the write fails.
        (void)Save(ReserveFileName);
    } catch (...) {
        // Out of memory for the buffer: the file on disk stays as it was.
    }
}

TClipVw1::TClipVw1() : TClipVw(DeferJoin{}) {
    ClipList = new TClipList;
    ClipList->MaxCount = 10;
    // Joining makes the system tell us at once about the text already on the clipboard,
    // which is not to become an entry.
    SkipNext = true;
    JoinChain();
}

TClipVw1::~TClipVw1() {
    // The base destructor leaves the chain after this body; a notification in between
    // finds no history and records nothing.
    delete ClipList;
    ClipList = nullptr;
}

void TClipVw1::OnClipChange() {
    if (SkipNext) {
        SkipNext = false;
        return;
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
    if (!ClipList || !ClipText || !MainForm) return;
    TClipEntry text;
    switch (ClipText->ReadChange(text)) {
    case TChangeRead::Busy:
        ReadLater();
        return;
    case TChangeRead::Private: // a password manager's copy is passed over like our own writes
        return;
    case TChangeRead::TooLarge: // the clipboard keeps it; the history goes on without it
        TellCopyRefused(ClipText->RefusedSize, ClipList->TextLimit);
        return;
    case TChangeRead::Text:
        break;
    }
    if (text.Empty()) return;

    TListBox& box = MainForm->ClipListBox;
    if (TClipNode* head = ClipList->HeadNode(); head && head->Entry == text) {
        if (ClipList->ViewInTitle) MainForm->Form.SetCaptionText(text);
        return;
    }
    const std::uint64_t size = text.Ansi.size();
    try {
        if (ClipList->ViewInTitle) MainForm->Form.SetCaptionText(text);
        // Row and node go in together or not at all: the node is made first, and a row the
        // list box had no room for leaves the list as it was.
        auto node = std::make_unique<TClipNode>();
        const int rows = box.Count();
        box.Insert(0, text);
        if (box.Count() == rows) throw std::bad_alloc();
        node->Entry = std::move(text);
        ClipList->Insert(std::move(node), 0);
    } catch (const std::bad_alloc&) {
        TellCopyRefused(size, ClipList->TextLimit);
        return;
    }
    JournalInsert(*ClipList, 0, ClipList->HeadNode()->Entry);
    // One entry goes per recorded text, so a history loaded longer than MaxCount stays so.
    if (ClipList->Count > ClipList->MaxCount) ClipList->RemoveOldest(box);
}

void TClipVw1::LoadHistory(const char* fileName) {
    ReportingRegistryErrors([] { LoadClipOption(*ClipList); });
    if (ClipText) ClipText->Limit = ClipList->TextLimit;
    ClipList->Load(fileName);
    ReplayJournal(*ClipList, TJournalList::History);
    ClipList->BeginShowing(MainForm->ClipListBox);
    ClipList->ShowMore(FirstRows);
}

TSaveOutcome TClipVw1::SaveHistory(const char* fileName) {
    TSaveOutcome outcome = ClipList->Save(fileName);
    outcome.Add(SaveClipOption(*ClipList));
    return outcome;
}

void TClipVw1::WriteOwnText(TClipEntry text) {
    Jobs.Run([this, text = std::move(text)](bool lastTry) {
        if (!ClipText || !ClipList) return TClipJobs::TTry::Done;
        SkipNext = true;
        // A refused write brings no notification to pass over; a flag still set would drop
        // the next copy of another program instead. A write that went through replaced
        // whatever change a held clipboard kept us waiting for: no later look may find our
        // own text.
        if (ClipText->SetText(text)) {
            DropRetry();
        } else {
            SkipNext = false;
            if (!lastTry) return TClipJobs::TTry::Busy;
        }
        if (ClipList->ViewInTitle && MainForm) MainForm->Form.SetCaptionText(text);
        return TClipJobs::TTry::Done;
    });
}

void TClipVw1::ReadOwnText(std::function<void(const TClipEntry* text)> use) {
    Jobs.Run([use = std::move(use)](bool lastTry) {
        TClipEntry text;
        if (ClipText && ClipText->GetText(text)) {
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

void AddToReserve() {
    TListBox& history = MainForm->ClipListBox;
    TListBox& saved = MainForm->ReserveListBox;
    if (history.Visible()) {
        TBNode* p = ClipList->Head;
        for (int row = 0; row < history.Count() && p; ++row, p = p->Next) {
            if (!history.Selected(row)) continue;
            const TClipEntry& entry = NodeAt<TClipNode>(p)->Entry;
            JournalAppend(*ReserveList, entry);
            ReserveList->Add(std::make_unique<TClipNode>(entry));
            saved.Add(entry);
        }
        return;
    }
    InsertClipboardIntoReserve();
}

void InsertClipboardIntoReserve() {
    ClipVw->ReadOwnText([](const TClipEntry* read) {
        if (!ReserveList || !MainForm || !ClipText) return;
        if (read && ClipText->RefusedSize > 0) {
            TellRefused("クリップボードのテキスト", ClipText->RefusedSize, ClipText->Limit,
                        "保存リストに挿入しませんでした");
            return;
        }
        // A clipboard held on as long as it may be counts as one without text.
        TClipEntry text = read ? *read : TClipEntry();
        TListBox& saved = MainForm->ReserveListBox;
        // List and box must put the entry at the same row; a caret before the first row
        // means the front for both.
        int row = saved.ItemIndex();
        if (row < 0) row = 0;
        const std::uint64_t size = text.Ansi.size();
        try {
            auto node = std::make_unique<TClipNode>();
            const int rows = saved.Count();
            saved.Insert(row, text);
            if (saved.Count() == rows) throw std::bad_alloc();
            node->Entry = std::move(text);
            const TClipNode& added = *node;
            ReserveList->Insert(std::move(node), row);
            JournalInsert(*ReserveList, row, added.Entry);
        } catch (const std::bad_alloc&) {
            TellRefused("クリップボードのテキスト", size, ClipText->Limit,
                        "保存リストに挿入しませんでした");
        }
    });
}

void DeleteSelected() {
    const bool history = MainForm->ClipListBox.Visible();
    TListBox& box = history ? MainForm->ClipListBox : MainForm->ReserveListBox;
    TClipList& list = history ? *ClipList : *static_cast<TClipList*>(ReserveList);
    const int count = box.Count();
    if (count == 0) return;
    int focus = box.ItemIndex();
    // One walk from the head, node and row in step: deleting by position would walk the
    // list again for every selected row.
    std::vector<int> doomed;
    TBNode* p = list.Head;
    for (int row = 0; row < count; ++row) {
        TBNode* next = p ? p->Next : nullptr;
        if (box.Selected(row)) {
            doomed.push_back(row);
            list.Remove(p);
        }
        p = next;
    }
    JournalDelete(list, doomed);
    std::reverse(doomed.begin(), doomed.end());
    box.DeleteItems(doomed);
    // The focus ends where deleting the rows one by one from the last leaves it: whenever
    // the row count falls to the focus index, the index falls by one.
    for (int left = count - 1; left >= count - static_cast<int>(doomed.size()); --left)
        if (focus == left) --focus;
    // The row now at the old focus index, or the last one, is the one selected row. A
    // negative index would mark every row, so an empty box is left alone.
    if (focus >= 0 && focus < box.Count()) box.SetSelected(focus, true);
}

} // namespace mob
