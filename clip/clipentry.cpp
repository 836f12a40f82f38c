#include "clip/clipentry.h"

namespace mob {

namespace {
// Nearly every copied text is plain ASCII, the same in both forms; that is settled without
// the code page.
bool SameAscii(const AnsiText& ansi, const WideText& unicode) {
    if (ansi.size() != unicode.size()) return false;
    // Without a branch per character, so that the compiler can take many at a time.
    unsigned differ = 0;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const unsigned byte = static_cast<unsigned char>(ansi[i]);
        differ |= (byte ^ unicode[i]) | (byte & 0x80);
    }
    return differ == 0;
}
} // namespace

TClipEntry ClipEntryOf(IAnsiCase& codePage, AnsiText ansi, WideText unicode) {
    if (unicode.empty() || SameAscii(ansi, unicode) || codePage.ToWide(ansi) == unicode)
        return TClipEntry(std::move(ansi));
    return TClipEntry(std::move(ansi), std::move(unicode));
}

WideText ExactText(IAnsiCase& codePage, const TClipEntry& entry) {
    if (entry.HasWide()) return entry.Wide;
    WideText wide(entry.Ansi.size(), u'\0');
    for (std::size_t i = 0; i < entry.Ansi.size(); ++i) {
        const auto byte = static_cast<unsigned char>(entry.Ansi[i]);
        if (byte >= 0x80) return codePage.ToWide(entry.Ansi);
        wide[i] = byte;
    }
    return wide;
}

} // namespace mob
