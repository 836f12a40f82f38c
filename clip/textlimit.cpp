#include "clip/textlimit.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace mob {

std::size_t TextLimitOf(std::int64_t megabytes) {
    if (megabytes < 1 || megabytes > MaxTextLimitMB) return DefaultTextLimit;
    return static_cast<std::size_t>(megabytes) * MiB;
}

TListBound CheckListFile(const AnsiText& bytes, std::size_t textLimit) {
    if (bytes.size() > std::max(MaxListFileBytes, textLimit)) return TListBound::TooLarge;
    // Counted before a single node is made: the count is what decides whether it fits.
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t entries = 0, offset = 0;
    while (offset < size) {
        const void* zero = std::memchr(data + offset, 0, size - offset);
        const std::size_t end =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : size;
        if (end - offset > textLimit) return TListBound::EntryTooLarge;
        if (++entries > MaxListEntries) return TListBound::TooManyEntries;
        offset = end + 1;
    }
    return TListBound::Holdable;
}

Utf8Text SizeText(std::uint64_t bytes) {
    const std::string digits = std::to_string(bytes);
    Utf8Text grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    grouped.append(" バイト");
    if (bytes < MiB) return grouped;
    // Rounded to the nearest megabyte, as a file manager shows it, and the exact count after.
    return "約 " + NumberText((bytes + MiB / 2) / MiB) + " MB、" + grouped;
}

} // namespace mob
