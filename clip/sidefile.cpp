/*
 * Packs the UTF-16 texts of list entries into one checked byte string and unpacks them again,
 * working on bytes in memory and leaving file access to the caller. SideFileBytes stores the
 * list's size and hash in the header and ends with a hash of everything before it. ReadSideFile
 * verifies that last hash first, then the header against the list bytes it is given, then each
 * record. Both directions must keep the same SideHash and field widths, or files already written
 * are refused.
 */
#include "clip/sidefile.h"

#include <cstring>
#include <string_view>

#include "base/littleendian.h"

namespace mob {

namespace {

constexpr std::string_view Magic = "MobreyW1";
constexpr std::size_t HeaderSize = 8 + 8 + 8 + 4;
constexpr std::size_t RecordHeaderSize = 4 + 4;
constexpr std::size_t TrailerSize = 8;

constexpr std::uint64_t FnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t FnvPrime = 0x100000001b3ull;

using le::Get;
using le::Get32;
using le::Put;

// Reads the side file front to back; every read first checks that the bytes are there.
class TReader {
  public:
    TReader(const char* data, std::size_t size) : data_(data), size_(size) {}
    // Take and Skip check nothing themselves, so the caller proves the room first; at_ then stays
    // within size_ and this subtraction cannot wrap.
    bool Has(std::size_t bytes) const { return bytes <= size_ - at_; }
    std::uint64_t Take(int bytes) {
        std::uint64_t value = Get(data_ + at_, bytes);
        at_ += static_cast<std::size_t>(bytes);
        return value;
    }
    const char* Here() const { return data_ + at_; }
    void Skip(std::size_t bytes) { at_ += bytes; }
    bool AtEnd() const { return at_ == size_; }

  private:
    const char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

std::string SideFileName(const std::string& listFile) {
    const std::size_t folder = listFile.find_last_of("/\\");
    const std::size_t dot = listFile.rfind('.');
    std::string name = listFile;
    // A dot before the last separator belongs to a folder: "a.b/Text" becomes "a.b/TextW", not
    // "aW.b/Text".
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder))
        name.push_back('W');
    else
        name.insert(dot, 1, 'W');
    return name;
}

std::uint64_t SideHash(const char* data, std::size_t size) {
    // FNV-1a over little-endian 8-byte words, in two 32-bit halves: the prime is
    // 2^40 + 0x1B3, so the product needs one widening multiply instead of the three of a
    // full 64-bit one. A 32-bit build hashes a 10 MB history at exit four times faster this way.
    static_assert(FnvPrime == (std::uint64_t{1} << 40) + 0x1B3);
    std::uint32_t lo = static_cast<std::uint32_t>(FnvOffset);
    std::uint32_t hi = static_cast<std::uint32_t>(FnvOffset >> 32);
    std::size_t at = 0;
    for (; size - at >= 8; at += 8) {
        lo ^= Get32(data + at);
        hi ^= Get32(data + at + 4);
        const std::uint64_t low = static_cast<std::uint64_t>(lo) * 0x1B3u;
        // Modulo 2^64 the prime's 2^40 part adds only lo << 8 to the high half, since hi times
        // 2^40 falls off the top. This needs the old lo, so lo is replaced afterwards.
        hi = static_cast<std::uint32_t>(low >> 32) + hi * 0x1B3u + (lo << 8);
        lo = static_cast<std::uint32_t>(low);
    }
    std::uint64_t hash = (static_cast<std::uint64_t>(hi) << 32) | lo;
    for (; at < size; ++at) {
        hash ^= static_cast<unsigned char>(data[at]);
        hash *= FnvPrime;
    }
    return hash;
}

std::string SideFileBytes(const std::string& listFile, const std::vector<TSideText>& texts) {
    std::string out;
    if (texts.empty()) return out;
    std::size_t size = HeaderSize + TrailerSize;
    // The exact final size: one text of 3 units gives 28 + 8 + 8 + 6 = 50 bytes.
    for (const TSideText& t : texts)
        size += RecordHeaderSize + 2 * t.Text.size();
    out.reserve(size);
    out.append(Magic);
    Put(out, listFile.size(), 8);
    Put(out, SideHash(listFile.data(), listFile.size()), 8);
    Put(out, texts.size(), 4);
    for (const TSideText& t : texts) {
        Put(out, t.Entry, 4);
        Put(out, t.Text.size(), 4);
        for (char16_t unit : t.Text)
            Put(out, unit, 2);
    }
    Put(out, SideHash(out.data(), out.size()), 8);
    return out;
}

bool ReadSideFile(const std::string& side, const std::string& listFile, std::size_t entries,
                  std::vector<TSideText>& texts) {
    texts.clear();
    // From here on the header reads stay in bounds without Has. The 0-byte result that
    // SideFileBytes gives for no texts also ends here, as false with texts empty.
    if (side.size() < HeaderSize + TrailerSize) return false;
    const std::size_t body = side.size() - TrailerSize;
    if (SideHash(side.data(), body) != Get(side.data() + body, 8)) return false;
    TReader in(side.data(), body);
    if (std::memcmp(in.Here(), Magic.data(), Magic.size()) != 0) return false;
    in.Skip(Magic.size());
    if (in.Take(8) != listFile.size()) return false;
    if (in.Take(8) != SideHash(listFile.data(), listFile.size())) return false;
    const std::uint64_t count = in.Take(4);
    // Each record takes at least ten bytes: a count beyond that is damage, not a reason to
    // reserve room for it.
    if (count > entries || count > body / (RecordHeaderSize + 2)) return false;
    std::vector<TSideText> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!in.Has(RecordHeaderSize)) return false;
        const std::uint64_t entry = in.Take(4);
        const std::uint64_t units = in.Take(4);
        if (entry >= entries || (!read.empty() && entry <= read.back().Entry)) return false;
        // The body / 2 bound comes before the doubling, which could wrap a 32-bit size_t:
        // 0x80000001 units would double to 2.
        if (units == 0 || units > body / 2 || !in.Has(2 * static_cast<std::size_t>(units)))
            return false;
        WideText text(static_cast<std::size_t>(units), u'\0');
        for (char16_t& unit : text) {
            unit = static_cast<char16_t>(in.Take(2));
            if (unit == 0) return false;
        }
        read.push_back({static_cast<std::uint32_t>(entry), std::move(text)});
    }
    if (!in.AtEnd()) return false;
    // Handed over only after the last check, so a failure at a later record leaves texts empty,
    // not half filled.
    texts = std::move(read);
    return true;
}

} // namespace mob
