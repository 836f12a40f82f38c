#include "clip/fold.h"

#include <array>
#include <memory>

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

} // namespace mob
