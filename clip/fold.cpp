#include "clip/fold.h"

#include <array>
#include <memory>

#include "clip/ansicase.h"

namespace mob {

namespace {

// U+FF61..U+FF9F, the half-width katakana and punctuation, as their full-width characters.
constexpr char16_t kHalfWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};
static_assert(std::size(kHalfWidthKana) == 0xFF9F - 0xFF61 + 1);

constexpr char16_t kVoicedMark = 0xFF9E, kSemiVoicedMark = 0xFF9F;

// The full-width signs U+FFE0..U+FFE6 and U+FFE8..U+FFEE as their narrow forms.
constexpr char16_t kWideSigns[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9};
constexpr char16_t kNarrowSigns[] = {0x2502, 0x2190, 0x2191, 0x2192, 0x2193, 0x25A0, 0x25CB};

char16_t CaseFold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20; // Latin-1, not the multiplication sign
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: capital and small letters side by side, in two runs that start
        // on an even and on an odd unit; ı, ĸ, ŉ, ſ stand alone, and İ is left as it is.
        if ((c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177)) return c | 1;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        if (c == 0x178) return 0xFF;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20; // Greek
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20; // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

char16_t KanaFold(char16_t c) {
    if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE) return c - 0x60;
    return c;
}

char16_t FoldOne(char16_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return CaseFold(c - 0xFEE0);
    if (c == 0x3000) return u' ';
    if (c >= 0xFF61 && c <= 0xFF9F) return KanaFold(kHalfWidthKana[c - 0xFF61]);
    if (c >= 0xFFE0 && c <= 0xFFE6) return kWideSigns[c - 0xFFE0];
    if (c >= 0xFFE8 && c <= 0xFFEE) return kNarrowSigns[c - 0xFFE8];
    return KanaFold(CaseFold(c));
}

// Every unit's fold, looked up: the search folds every byte of a long history.
const std::array<char16_t, 0x10000>& FoldTable() {
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::uint32_t c = 0; c < 0x10000; ++c)
            (*t)[c] = FoldOne(static_cast<char16_t>(c));
        return t;
    }();
    return *table;
}

// The voiced letter that a half-width letter and a half-width mark make together (as a
// full-width katakana), or 0.
char16_t Voiced(char16_t halfWidth, char16_t mark) {
    if (halfWidth < 0xFF61 || halfWidth > 0xFF9D) return 0;
    const char16_t k = kHalfWidthKana[halfWidth - 0xFF61];
    const bool ha = k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0; // ハヒフヘホ
    if (mark == kSemiVoicedMark) return ha ? k + 2 : 0;
    if (mark != kVoicedMark) return 0;
    if (ha) return k + 1;
    if (k >= 0x30AB && k <= 0x30C1) return (k & 1) ? k + 1 : 0;  // カ..チ
    if (k == 0x30C4 || k == 0x30C6 || k == 0x30C8) return k + 1; // ツテト
    if (k == 0x30A6) return 0x30F4;                              // ヴ
    if (k == 0x30EF) return 0x30F7;                              // ヷ
    if (k == 0x30F2) return 0x30FA;                              // ヺ
    return 0;
}

} // namespace

char16_t FoldUnit(char16_t unit) {
    return FoldTable()[unit];
}

WideText FoldText(std::u16string_view text, std::vector<std::uint32_t>* from) {
    const auto& table = FoldTable();
    WideText out;
    out.reserve(text.size());
    if (from) {
        from->clear();
        from->reserve(text.size() + 1);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (from) from->push_back(static_cast<std::uint32_t>(i));
        const char16_t c = text[i];
        if (c >= 0xFF61 && i + 1 < text.size()) {
            if (const char16_t v = Voiced(c, text[i + 1])) {
                out.push_back(KanaFold(v));
                ++i;
                continue;
            }
        }
        out.push_back(table[c]);
    }
    if (from) from->push_back(static_cast<std::uint32_t>(text.size()));
    return out;
}

std::vector<WideText> QueryWords(std::u16string_view query) {
    std::vector<WideText> words;
    const WideText folded = FoldText(query);
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t space = folded.find(u' ', at);
        const std::size_t end = space == WideText::npos ? folded.size() : space;
        if (end > at) words.push_back(folded.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

TCodePageFold::TPacked TCodePageFold::Pack(const unsigned char* bytes, std::size_t n) {
    return static_cast<TPacked>(bytes[0] | (n > 1 ? bytes[1] << 8 : 0) | n << 16);
}

TCodePageFold::TCodePageFold(IAnsiCase& codePage) : codePage_(codePage) {
    for (unsigned b = 1; b < 256; ++b)
        doubleByte_ |= lead_[b] = codePage.IsLeadByte(static_cast<unsigned char>(b));

    // Each character of the page, where its folded bytes go, and what it folds to: Key is its
    // folded unit (0 when it is not one unit), Self whether that is its own unit.
    struct TChar {
        unsigned char Bytes[2];
        std::uint8_t Size;
        char16_t Key;
        bool Self;
        TPacked* Slot;
    };
    std::vector<TChar> chars;
    const auto add = [&](const unsigned char* bytes, std::size_t n, const WideText& wide,
                         TPacked* slot) {
        *slot = Pack(bytes, n);
        TChar c{{bytes[0], n > 1 ? bytes[1] : std::uint8_t(0)}, std::uint8_t(n), 0, false, slot};
        const WideText folded = FoldText(wide);
        if (folded.size() == 1) {
            c.Key = folded[0];
            c.Self = wide.size() == 1 && wide[0] == c.Key;
        }
        chars.push_back(c);
    };
    // A lead byte alone (at the end of a text) keeps its byte.
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned char byte[1] = {static_cast<unsigned char>(b)};
        single_[b] = Pack(byte, 1);
        if (b == 0 || lead_[b]) continue;
        add(byte, 1, codePage.ToWide(AnsiText(1, char(b))), &single_[b]);
    }
    const std::size_t singles = chars.size();
    if (doubleByte_) double_.assign(0x10000, 0);
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!lead_[lead]) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(trail)};
            TPacked* slot = &double_[lead << 8 | trail];
            if (trail == 0) {
                *slot = Pack(pair, 1); // never in an entry
                continue;
            }
            add(pair, 2, codePage.ToWide(AnsiText{char(lead), char(trail)}), slot);
        }
    }
    // The half-width marks, and the letters they join.
    for (std::size_t i = 0; i < singles; ++i) {
        const unsigned char b = chars[i].Bytes[0];
        const WideText wide = codePage.ToWide(AnsiText(1, char(b)));
        if (wide == u"\uff9e") marks_[0] = b;
        if (wide == u"\uff9f") marks_[1] = b;
    }
    for (int m = 0; m < 2; ++m) {
        if (!marks_[m]) continue;
        for (std::size_t i = 0; i < singles; ++i) {
            const unsigned char pair[2] = {chars[i].Bytes[0], marks_[m]};
            const WideText wide = codePage.ToWide(AnsiText{char(pair[0]), char(pair[1])});
            if (wide.size() != 2 || wide[0] < 0xFF61 || FoldText(wide).size() != 1) continue;
            add(pair, 2, wide, &joined_[m][pair[0]]);
        }
    }

    // The bytes each folded unit is written as: the character that is its own fold, or when
    // several are (characters the page cannot read all read as one), the one the page
    // writes it as; else the first that folds to it.
    std::unordered_map<char16_t, std::pair<const TChar*, int>> own;
    for (const TChar& c : chars)
        if (c.Self) {
            auto& o = own[c.Key];
            if (!o.first) o.first = &c;
            ++o.second;
        }
    for (const auto& [key, o] : own) {
        AnsiText written;
        if (o.second > 1 && codePage.FromWide(WideText(1, key), written) && !written.empty() &&
            written.size() <= 2)
            chosen_[key] =
                Pack(reinterpret_cast<const unsigned char*>(written.data()), written.size());
        else
            chosen_[key] = Pack(o.first->Bytes, o.first->Size);
    }
    // Characters that read alike are one (the page's duplicates, and what it cannot read
    // reads as its default character), but for bytes that read as the replacement character:
    // pieces of longer characters, as in UTF-8, which are found as they are.
    for (const TChar& c : chars)
        if (c.Key && !(c.Self && c.Key == 0xFFFD)) {
            const auto it = chosen_.try_emplace(c.Key, Pack(c.Bytes, c.Size)).first;
            *c.Slot = it->second;
        }
}

std::size_t TCodePageFold::Fold(const char* text, std::size_t size, char* out) const {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = p + size;
    auto* o = reinterpret_cast<unsigned char*>(out);
    const bool marks = marks_[0] || marks_[1];
    while (p < end) {
        const unsigned b = *p;
        TPacked c;
        if (b < 0x80 && !lead_[b]) {
            c = single_[b];
            ++p;
        } else if (lead_[b]) {
            if (end - p > 1) {
                c = double_[b << 8 | p[1]];
                p += 2;
            } else {
                c = single_[b];
                ++p;
            }
        } else {
            c = 0;
            if (marks && end - p > 1) {
                const unsigned next = p[1];
                if (next == marks_[0])
                    c = joined_[0][b];
                else if (next == marks_[1])
                    c = joined_[1][b];
            }
            if (c) {
                p += 2;
            } else {
                c = single_[b];
                ++p;
            }
        }
        // Both bytes go down, the second only counted when it belongs: out has the room.
        o[0] = static_cast<unsigned char>(c);
        o[1] = static_cast<unsigned char>(c >> 8);
        o += c >> 16;
    }
    return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out));
}

bool TCodePageFold::WordBytes(std::u16string_view word, std::string& bytes) const {
    bytes.clear();
    for (std::size_t i = 0; i < word.size();) {
        if (const auto it = chosen_.find(word[i]); it != chosen_.end()) {
            bytes.push_back(static_cast<char>(it->second));
            if ((it->second >> 16) > 1) bytes.push_back(static_cast<char>(it->second >> 8));
            ++i;
            continue;
        }
        // Characters the page has no character of one unit for: as the page writes them.
        std::size_t j = i;
        while (j < word.size() && !chosen_.count(word[j]))
            ++j;
        AnsiText run;
        if (!codePage_.FromWide(WideText(word.substr(i, j - i)), run)) return false;
        bytes += run;
        i = j;
    }
    return true;
}

} // namespace mob
