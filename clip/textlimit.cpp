#include "clip/textlimit.h"

#include <algorithm>
#include <string>

#include "clip/zeroscan.h"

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
        const std::size_t end =
            static_cast<std::size_t>(FindZero(data + offset, data + size) - data);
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
