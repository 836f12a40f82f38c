#include "clip/journal.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "clip/cliplist.h"
#include "base/datafile.h"
#include "base/littleendian.h"
#include "clip/sidefile.h"

namespace mob {

namespace {

constexpr std::string_view Magic = "MobreyJ1";
constexpr std::uint32_t Version = 1;
constexpr std::size_t HeaderSize = 8 + 4 + 16 + 16 + 4;
constexpr std::size_t RecordHead = 4 + 4;

using le::Get;
using le::Put;

const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Reads a payload front to back; every read first checks that the bytes are there.
class TReader {
  public:
    TReader(const char* data, std::size_t size) : data_(data), size_(size) {}
    bool Take(int bytes, std::uint64_t& value) {
        if (static_cast<std::size_t>(bytes) > size_ - at_) return false;
        value = Get(data_ + at_, bytes);
        at_ += static_cast<std::size_t>(bytes);
        return true;
    }
    bool Take32(std::uint32_t& value) {
        std::uint64_t v = 0;
        if (!Take(4, v)) return false;
        value = static_cast<std::uint32_t>(v);
        return true;
    }
    std::size_t Left() const { return size_ - at_; }
    const char* Here() const { return data_ + at_; }
    void Skip(std::size_t bytes) { at_ += bytes; }

  private:
    const char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void PutEntry(std::string& out, const TClipEntry& entry) {
    Put(out, entry.Ansi.size(), 4);
    out += entry.Ansi;
    Put(out, entry.Wide.size(), 4);
    for (char16_t unit : entry.Wide)
        Put(out, unit, 2);
}

bool TakeEntry(TReader& in, TClipEntry& entry) {
    std::uint32_t bytes = 0, units = 0;
    if (!in.Take32(bytes) || bytes > in.Left()) return false;
    entry.Ansi.assign(in.Here(), bytes);
    in.Skip(bytes);
    // The list files cannot hold a 0 byte inside a text.
    if (entry.Ansi.find('\0') != std::string::npos) return false;
    if (!in.Take32(units) || units > in.Left() / 2) return false;
    entry.Wide.assign(units, u'\0');
    for (char16_t& unit : entry.Wide) {
        std::uint64_t v = 0;
        in.Take(2, v);
        unit = static_cast<char16_t>(v);
        if (unit == 0) return false;
    }
    return true;
}

bool ParsePayload(const char* data, std::size_t size, TJournalRecord& r) {
    TReader in(data, size);
    std::uint64_t kind = 0, list = 0;
    if (!in.Take(1, kind) || !in.Take(1, list) || list > 1) return false;
    r.List = static_cast<TJournalList>(list);
    switch (kind) {
    case TJournalRecord::Insert:
        if (!in.Take32(r.Position) || !TakeEntry(in, r.Entry)) return false;
        break;
    case TJournalRecord::Append:
        if (!TakeEntry(in, r.Entry)) return false;
        break;
    case TJournalRecord::Delete: {
        std::uint32_t count = 0;
        if (!in.Take32(count) || count > in.Left() / 4) return false;
        r.Rows.resize(count);
        for (std::uint32_t& row : r.Rows)
            in.Take32(row);
        for (std::size_t i = 1; i < r.Rows.size(); ++i)
            if (r.Rows[i] <= r.Rows[i - 1]) return false;
        break;
    }
    case TJournalRecord::Cut:
        if (!in.Take32(r.Position)) return false;
        break;
    case TJournalRecord::Rebase:
        if (!in.Take(8, r.Stamp.Size) || !in.Take(8, r.Stamp.Hash)) return false;
        break;
    default:
        return false;
    }
    r.What = static_cast<TJournalRecord::Kind>(kind);
    return in.Left() == 0;
}

int ListIndex(TJournalList which) {
    return static_cast<int>(which);
}

Utf8Text TroubleText(const std::string& name, const TWriteResult& why) {
    return "「" + Utf8Text(name) + "」に書き込めませんでした。" + ReasonText(why) +
           "\nこの後の変更はメモリーにあり、次の保存（終了時または保存のコマンド）で履歴の"
           "ファイルに書き込まれます。";
}

} // namespace

TFileStamp StampOf(const std::string& bytes) {
    return {bytes.size(), SideHash(bytes.data(), bytes.size())};
}

std::uint32_t Crc32(const char* data, std::size_t size) {
    const auto& table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string JournalHeader(const TFileStamp& history, const TFileStamp& saved) {
    std::string out;
    out.reserve(HeaderSize);
    out.append(Magic);
    Put(out, Version, 4);
    Put(out, history.Size, 8);
    Put(out, history.Hash, 8);
    Put(out, saved.Size, 8);
    Put(out, saved.Hash, 8);
    Put(out, Crc32(out.data(), out.size()), 4);
    return out;
}

void EncodeRecord(const TJournalRecord& r, std::string& out) {
    std::string payload;
    payload.reserve(2 + 4 + 8 + r.Entry.Ansi.size() + 2 * r.Entry.Wide.size() + 4 * r.Rows.size());
    payload.push_back(static_cast<char>(r.What));
    payload.push_back(static_cast<char>(r.List));
    switch (r.What) {
    case TJournalRecord::Insert:
        Put(payload, r.Position, 4);
        PutEntry(payload, r.Entry);
        break;
    case TJournalRecord::Append:
        PutEntry(payload, r.Entry);
        break;
    case TJournalRecord::Delete:
        Put(payload, r.Rows.size(), 4);
        for (std::uint32_t row : r.Rows)
            Put(payload, row, 4);
        break;
    case TJournalRecord::Cut:
        Put(payload, r.Position, 4);
        break;
    case TJournalRecord::Rebase:
        Put(payload, r.Stamp.Size, 8);
        Put(payload, r.Stamp.Hash, 8);
        break;
    }
    Put(out, payload.size(), 4);
    Put(out, Crc32(payload.data(), payload.size()), 4);
    out += payload;
}

TJournalContents ParseJournal(const std::string& bytes) {
    TJournalContents c;
    if (bytes.size() < HeaderSize || bytes.compare(0, Magic.size(), Magic) != 0) return c;
    const char* data = bytes.data();
    if (Get(data + 8, 4) != Version || Get(data + HeaderSize - 4, 4) != Crc32(data, HeaderSize - 4))
        return c;
    c.HeaderOk = true;
    c.Base[0] = {Get(data + 12, 8), Get(data + 20, 8)};
    c.Base[1] = {Get(data + 28, 8), Get(data + 36, 8)};
    std::size_t at = HeaderSize;
    while (at < bytes.size()) {
        const std::size_t left = bytes.size() - at;
        c.Tail = true;
        if (left < RecordHead) return c;
        const std::uint64_t length = Get(data + at, 4);
        if (length > left - RecordHead) return c; // cut short
        const char* payload = data + at + RecordHead;
        TJournalRecord r;
        if (Get(data + at + 4, 4) != Crc32(payload, static_cast<std::size_t>(length)) ||
            !ParsePayload(payload, static_cast<std::size_t>(length), r)) {
            // A torn last append leaves garbage at the very end; anything behind it is
            // damage, not a crash.
            c.DamagedInside = length < left - RecordHead;
            return c;
        }
        const std::size_t end = at + RecordHead + static_cast<std::size_t>(length);
        c.Records.push_back(std::move(r));
        c.Spans.emplace_back(at, end);
        at = end;
        c.Tail = false;
    }
    return c;
}

bool ApplyRecord(TClipList& list, TJournalRecord& r) {
    const auto count = static_cast<std::uint32_t>(list.Count);
    switch (r.What) {
    case TJournalRecord::Insert:
        if (r.Position > count) return false;
        list.Insert(std::make_unique<TClipNode>(std::move(r.Entry)),
                    static_cast<std::int32_t>(r.Position));
        return true;
    case TJournalRecord::Append:
        list.Add(std::make_unique<TClipNode>(std::move(r.Entry)));
        return true;
    case TJournalRecord::Delete: {
        if (!r.Rows.empty() && r.Rows.back() >= count) return false;
        // One walk from the head, as the deletion itself.
        TBNode* p = list.Head;
        std::uint32_t row = 0;
        for (std::uint32_t doomed : r.Rows) {
            for (; row < doomed; ++row)
                p = p->Next;
            TBNode* next = p->Next;
            list.Remove(p);
            p = next;
            ++row;
        }
        return true;
    }
    case TJournalRecord::Cut:
        if (r.Position > count) return false;
        while (static_cast<std::uint32_t>(list.Count) > r.Position)
            list.Remove(list.Tail);
        return true;
    case TJournalRecord::Rebase:
        return true;
    }
    return false;
}

// ---- the portable files ----

namespace {

#ifdef _WIN32
constexpr int BinaryFlag = O_BINARY;
int SyncFd(int fd) {
    return _commit(fd);
}
#else
constexpr int BinaryFlag = 0;
int SyncFd(int fd) {
    return ::fsync(fd);
}
#endif

class TStdAppendFile : public IAppendFile {
  public:
    explicit TStdAppendFile(int fd) : fd_(fd) {}
    ~TStdAppendFile() override { ::close(fd_); }
    TWriteResult Append(const char* data, std::size_t size) override {
        while (size > 0) {
            const unsigned int piece =
                static_cast<unsigned int>(size < (1u << 30) ? size : 1u << 30);
            const auto put = ::write(fd_, data, piece);
            if (put <= 0) return WriteResultOfErrno(put < 0 ? errno : ENOSPC);
            data += put;
            size -= static_cast<std::size_t>(put);
        }
        if (SyncFd(fd_) != 0) return WriteResultOfErrno(errno);
        return {};
    }

  private:
    int fd_;
};

} // namespace

std::unique_ptr<IAppendFile> TStdJournalFiles::OpenAppend(const std::string& name,
                                                          TWriteResult& why) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | BinaryFlag, 0666);
    if (fd < 0) {
        why = WriteResultOfErrno(errno);
        return nullptr;
    }
    return std::make_unique<TStdAppendFile>(fd);
}

// ---- the journal ----

TJournal::TJournal(IDataFiles& files, IJournalFiles& journalFiles, std::string name)
    : files_(files), journalFiles_(journalFiles), name_(std::move(name)) {}

TJournal::~TJournal() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    // What was noted is written before the program ends.
    if (worker_.joinable()) worker_.join();
}

void TJournal::Read() {
    read_ = TJournalContents();
    const ReadResult result = ReadDataFile(files_, name_, readBytes_);
    exists_ = result != ReadResult::Missing;
    keepAside_ = result == ReadResult::Unreadable;
    rewrite_ = true;
    if (result != ReadResult::Ok) return;
    read_ = ParseJournal(readBytes_);
    // A header cut short is a journal that a crash ended while it was begun: no record was
    // in it yet. Anything else that is not a journal of ours, or one damaged where no crash
    // can cut it, is kept aside and told before a new one takes its name.
    const std::size_t n = std::min(readBytes_.size(), Magic.size());
    const bool cutHeader =
        readBytes_.size() < HeaderSize && readBytes_.compare(0, n, Magic.data(), n) == 0;
    if ((!read_.HeaderOk && !cutHeader) || read_.DamagedInside) KeepAside();
    rewrite_ = !read_.HeaderOk || read_.Tail;
    applied_.assign(read_.Records.size(), false);
}

void TJournal::KeepAside() {
    keepAside_ = true;
    MarkUnreadable(files_, name_);
}

void TJournal::Replay(TJournalList which, TClipList& list) {
    if (!read_.HeaderOk) return;
    const int index = ListIndex(which);
    // The records count from the last point that names what the list's file now holds:
    // a full save cut short after writing it leaves its records in it already.
    const std::size_t none = read_.Records.size();
    std::size_t from = none;
    bool matched = read_.Base[index] == list.OnDisk;
    bool any = false;
    for (std::size_t i = 0; i < read_.Records.size(); ++i) {
        const TJournalRecord& r = read_.Records[i];
        if (r.List != which) continue;
        if (r.What == TJournalRecord::Rebase) {
            if (r.Stamp == list.OnDisk) {
                matched = true;
                from = i;
            }
        } else {
            any = true;
        }
    }
    if (!matched) {
        // Another program wrote the file since: the records would not fit it. They are
        // kept with the journal, set aside, and the user is told.
        if (any) KeepAside();
        rewrite_ = true;
        return;
    }
    if (from != none) rewrite_ = true;
    for (std::size_t i = from == none ? 0 : from + 1; i < read_.Records.size(); ++i) {
        TJournalRecord& r = read_.Records[i];
        if (r.List != which || r.What == TJournalRecord::Rebase) continue;
        if (!ApplyRecord(list, r)) {
            // Records that do not fit are damage: the replay of this list ends there.
            KeepAside();
            rewrite_ = true;
            break;
        }
        applied_[i] = true;
    }
}

Utf8Text TJournal::Begin(const TFileStamp& history, const TFileStamp& saved) {
    background_ = journalFiles_.Background();
    if (background_ && !worker_.joinable()) worker_ = std::thread([this] { Work(); });
    if (read_.HeaderOk && (read_.Base[0] != history || read_.Base[1] != saved)) rewrite_ = true;
    std::size_t applied = 0;
    for (std::size_t i = 0; i < read_.Records.size(); ++i) {
        if (applied_[i])
            ++applied;
        else
            rewrite_ = true;
    }
    const bool anyApplied = applied > 0;
    holds_[0] = holds_[1] = false;
    for (std::size_t i = 0; i < read_.Records.size(); ++i)
        if (applied_[i]) holds_[ListIndex(read_.Records[i].List)] = true;
    // Records the files do not hold yet: the next full save empties the journal.
    noted_ = applied;
    header_ = JournalHeader(history, saved);
    TWriteResult trouble;
    if (!rewrite_) {
        // The journal as it is goes on.
        header_.clear();
    } else if (anyApplied || keepAside_) {
        // The records replayed, on the files as they are now, and nothing else: what the
        // journal then holds replays to the very same lists.
        std::string bytes = header_;
        for (std::size_t i = 0; i < read_.Records.size(); ++i)
            if (applied_[i])
                bytes.append(readBytes_, read_.Spans[i].first,
                             read_.Spans[i].second - read_.Spans[i].first);
        trouble = WriteDataFile(files_, name_, bytes);
        header_.clear();
    } else if (exists_ && !files_.Remove(name_)) {
        // Nothing in it that the files do not hold: it goes, and the next change begins a
        // new one.
        trouble = {WriteError::InUse, {}};
    }
    read_ = TJournalContents();
    readBytes_ = std::string();
    applied_.clear();
    if (!trouble.Ok()) Fail(trouble);
    return trouble.KeptAsideAs.empty() ? Utf8Text() : KeptAsideText(name_, trouble.KeptAsideAs);
}

bool TJournal::EnsureOpen() {
    if (file_) return true;
    TWriteResult why;
    std::unique_ptr<IAppendFile> file = journalFiles_.OpenAppend(name_, why);
    if (!file) {
        Fail(why);
        return false;
    }
    file_ = std::move(file);
    return true;
}

void TJournal::Fail(const TWriteResult& why) {
    bool tell = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        broken_ = true;
        queue_.clear();
        if (!troubleTold_) {
            troubleTold_ = true;
            trouble_ = TroubleText(name_, why);
            tell = true;
        }
    }
    if (tell && OnTrouble) OnTrouble();
}

Utf8Text TJournal::TakeTrouble() {
    std::lock_guard<std::mutex> hold(lock_);
    Utf8Text text = std::move(trouble_);
    trouble_.clear();
    return text;
}

bool TJournal::Broken() const {
    std::lock_guard<std::mutex> hold(lock_);
    return broken_;
}

void TJournal::Note(TJournalRecord record) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Out of use: the change is in memory, and the next full save writes it.
        if (broken_) return;
        ++noted_;
        if (record.What != TJournalRecord::Rebase) holds_[ListIndex(record.List)] = true;
        if (background_) queue_.push_back(std::move(record));
    }
    if (background_) {
        wake_.notify_one();
        return;
    }
    std::string bytes;
    EncodeRecord(record, bytes);
    Write(bytes);
}

void TJournal::Write(std::string bytes) {
    if (!EnsureOpen()) return;
    // A new journal's first append carries its header.
    if (!header_.empty()) bytes.insert(0, header_);
    const TWriteResult result = file_->Append(bytes.data(), bytes.size());
    // A record that did not reach the disk leaves a hole: the records behind it would
    // replay onto the wrong list, so none follows until the next full save.
    if (!result.Ok()) {
        Fail(result);
        return;
    }
    header_.clear();
}

void TJournal::Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) {
            if (stop_) return;
            continue;
        }
        std::deque<TJournalRecord> batch;
        batch.swap(queue_);
        writing_ = true;
        hold.unlock();
        // Everything queued meanwhile goes in one append and one flush.
        try {
            std::string bytes;
            for (const TJournalRecord& r : batch)
                EncodeRecord(r, bytes);
            batch.clear();
            Write(std::move(bytes));
        } catch (const std::bad_alloc&) {
            Fail({WriteError::NoMemory, {}});
        }
        hold.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

void TJournal::Drain() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return queue_.empty() && !writing_; });
}

void TJournal::Rebase(TJournalList which, const TFileStamp& stamp) {
    {
        // Nothing of this list to replay onto its new file: no record needed, no flush.
        std::lock_guard<std::mutex> hold(lock_);
        if (!holds_[ListIndex(which)]) return;
    }
    TJournalRecord r;
    r.What = TJournalRecord::Rebase;
    r.List = which;
    r.Stamp = stamp;
    Note(std::move(r));
    Drain();
}

void TJournal::Renew(const TFileStamp& history, const TFileStamp& saved) {
    Drain();
    bool wasBroken = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        wasBroken = broken_;
        // Nothing since the journal began: it still holds nothing the files lack.
        if (noted_ == 0 && !broken_) {
            if (!header_.empty()) header_ = JournalHeader(history, saved);
            return;
        }
    }
    file_.reset();
    if (files_.Exists(name_) && !files_.Remove(name_)) {
        // The old journal stays whole, its Rebase records saying what the files now hold,
        // so it can go on; one with a hole cannot.
        if (wasBroken) Fail({WriteError::InUse, {}});
        return;
    }
    // The next change begins a new journal, and a failure of it is news again.
    std::lock_guard<std::mutex> hold(lock_);
    header_ = JournalHeader(history, saved);
    noted_ = 0;
    holds_[0] = holds_[1] = false;
    broken_ = false;
    troubleTold_ = false;
    trouble_.clear();
}

} // namespace mob
