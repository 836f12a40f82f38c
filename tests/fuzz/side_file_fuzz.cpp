// The reader of the side files ("TextW.200", "ResvTextW.200") with the list file it must
// belong to. Whatever the side file holds, it never costs an entry or changes one's bytes;
// the exact texts it gives are whole texts, and they come back unchanged from a save.
//
// The input: one byte of mode, two bytes of the list file's length, the list file, then the
// rest. Mode bit 0 clear: the rest is the side file as it is. Set: the rest is the side
// file's records with its count in front, framed by a header and a trailer that belong to
// the list file, so that the fuzzer gets past the hashes to the records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "clip/cliplist.h"
#include "base/datafile.h"
#include "clip/sidefile.h"
#include "support/fakefiles.h"

namespace {

using namespace mob;

std::vector<TClipEntry> Entries(const TClipList& list) {
    std::vector<TClipEntry> out;
    for (TBNode* p = list.Head; p; p = p->Next)
        out.push_back(NodeAt<TClipNode>(p)->Entry);
    return out;
}

void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const bool framed = (data[0] & 1) != 0;
    const std::size_t listSize = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    const std::string list(reinterpret_cast<const char*>(data + 3), listSize);
    const std::string rest(reinterpret_cast<const char*>(data + 3 + listSize), size - 3 - listSize);
    std::string side = rest;
    if (framed) {
        side = "MobreyW1";
        Put(side, list.size(), 8);
        Put(side, SideHash(list.data(), list.size()), 8);
        side += rest;
        Put(side, SideHash(side.data(), side.size()), 8);
    }

    test::FakeDataFiles files;
    files.Files["Text.200"] = list;
    files.Files["alone"] = list;
    files.Files["TextW.200"] = side;
        {
        TClipList alone;
        alone.Load(files, "alone");
        TClipList withSide;
        withSide.Load(files, "Text.200");
        const std::vector<TClipEntry> bytes = Entries(alone), got = Entries(withSide);
        if (got.size() != bytes.size()) std::abort();
        bool exact = false;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i].Ansi != bytes[i].Ansi) std::abort();
            for (char16_t unit : got[i].Wide)
                if (unit == 0) std::abort();
            exact = exact || got[i].HasWide();
        }
        (void)withSide.Save(files, "again.200");
        std::string expected = list;
        if (!expected.empty() && expected.back() != '\0') expected.push_back('\0');
        if (files.Files["again.200"] != expected) std::abort();
        if (exact != (files.Files.count("againW.200") != 0)) std::abort();
        TClipList back;
        back.Load(files, "again.200");
        if (Entries(back) != got) std::abort();
    }
    return 0;
}
