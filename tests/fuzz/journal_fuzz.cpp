// The reader of the journal ("Mobrey.journal") and its replay onto the lists. Whatever the
// journal holds, the reader reads no byte past it, the replay leaves whole lists, and the
// records it read come back the same when written again.
//
// The input: one byte of mode, then the rest. Mode bit 0 clear: the rest is the journal as
// it is. Set: the rest is payloads, each with a length byte in front, framed by the target
// with a header and each record's length and checksum, so that the fuzzer gets past the
// checksums to the records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "clip/cliplist.h"
#include "base/datafile.h"
#include "clip/journal.h"
#include "support/fakefiles.h"

namespace {

using namespace mob;

void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The list's links agree with its count, both ways.
void CheckWhole(const TClipList& list) {
    std::int32_t forward = 0, backward = 0;
    for (TBNode* p = list.Head; p; p = p->Next)
        ++forward;
    for (TBNode* p = list.Tail; p; p = p->Prev)
        ++backward;
    if (forward != list.Count || backward != list.Count) std::abort();
    for (TBNode* p = list.Head; p; p = p->Next)
        if (NodeAt<TClipNode>(p)->Entry.Ansi.find('\0') != std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string journal = rest;
    if (data[0] & 1) {
        journal = JournalHeader(TFileStamp{}, TFileStamp{});
        for (std::size_t at = 0; at < rest.size();) {
            const std::size_t length =
                std::min<std::size_t>(static_cast<unsigned char>(rest[at]), rest.size() - at - 1);
            const std::string payload = rest.substr(at + 1, length);
            Put(journal, payload.size(), 4);
            Put(journal, Crc32(payload.data(), payload.size()), 4);
            journal += payload;
            at += 1 + length;
        }
    }

    TJournalContents read = ParseJournal(journal);
    if (read.Records.size() != read.Spans.size()) std::abort();
    // Written again, the records read are the same bytes.
    std::string again = read.HeaderOk ? journal.substr(0, 48) : std::string();
    for (const TJournalRecord& r : read.Records)
        EncodeRecord(r, again);
    if (read.HeaderOk && !read.Tail && again != journal) std::abort();

    // Replayed through the program's start-up path, onto a history and a saved list.
    test::FakeDataFiles files;
    test::FakeJournalFiles appends(files);
    files.Files[JournalFileName] = journal;
    files.Files["Text.200"] = std::string("a\0b\0c\0", 6);
        {
        TJournal replay(files, appends);
        replay.Read();
        TClipList history, saved;
        history.Load(files, "Text.200");
        saved.Load(files, "ResvText.200");
        replay.Replay(TJournalList::History, history);
        replay.Replay(TJournalList::Saved, saved);
        CheckWhole(history);
        CheckWhole(saved);
        replay.Begin(history.OnDisk, saved.OnDisk);
    }
    return 0;
}
