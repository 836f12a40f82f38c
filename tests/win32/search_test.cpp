// The search through the system's own code page 932 (the suite runs with the Japanese
// locale): the folding table it makes of the page's characters, and the bytes it looks for.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "clip/search.h"
#include "clip/win32/wincase.h"

namespace mob {
namespace {

// Each row pairs an entry in code page bytes with a query in UTF-16, so a match has to bridge the
// two encodings. The text in What is printed only when the expectation fails.
struct WinSearchCase {
    const char* What;
    AnsiText Entry;
    WideText Query;
    bool Found;
};

// Counts times down to zero, so 0 gives an empty text. Fifty copies of a two-byte character make
// 100 bytes.
AnsiText Repeat(const AnsiText& text, int times) {
    AnsiText out;
    while (times--)
        out += text;
    return out;
}

TEST(WinSearch, TheCodePagesBytesAreFoundAsTheUserMeansThem) {
    // The byte literals below mean these characters only under page 932, so another page ends the
    // test here.
    ASSERT_EQ(GetACP(), 932u);
    win::TWinAnsiCase codePage;
    // In the repeated 0x88 0x9F, the pair 0x9F 0x88 also occurs at every odd offset, across two
    // characters. Only the pair appended at offset 100 starts on a character boundary and may
    // match.
    const std::vector<WinSearchCase> cases = {
        {"full-width letters", "\x82\x60\x82\x61\x82\x62", u"abc", true},
        {"katakana for hiragana", "\x83\x71\x83\x89\x83\x4b\x83\x69", u"ひらがな", true},
        {"half-width with voiced marks", "\xc3\xde\xb0\xc0", u"データ", true},
        {"a semi-voiced mark", "\xca\xdf\xbd", u"ぱす", true},
        {"ヴ, whose hiragana the page lacks", "\x83\x94\x83\x40", u"ゔぁ", true},
        {"ｳﾞ as ヴ", "\xb3\xde", u"ヴ", true},
        {"a voiced letter is not the plain one", "\xb6\xde", u"か", false},
        {"the long vowel mark is not a hyphen", "\x81\x5b", u"-", false},
        {"a kanji is only itself", "\x93\xfa\x96\x7b", u"にほん", false},
        {"a best-fit letter is not the letter", "cafe", u"café", false},
        {"ア's second byte is not A", "\x83\x41", u"A", false},
        {"表's second byte is not a backslash", "\x95\x5c\x8e\xa6", u"\\", false},
        {"a backslash is one", "a\\b", u"\\", true},
        {"a kanji across two of 亜", Repeat("\x88\x9f", 50), u"汕", false},
        {"a kanji after fifty of 亜", Repeat("\x88\x9f", 50) + "\x9f\x88", u"汕", true},
    };
    // The kanji of the last cases is the page's 0x9F 0x88.
    ASSERT_EQ(codePage.ToWide("\x9f\x88"), u"汕");
    TListSearch search(codePage);
    for (const WinSearchCase& c : cases) {
        // Open is given this entry's address, so the entry is a named local that outlives the
        // SetQuery call.
        const TClipEntry entry(c.Entry);
        search.Open({&entry});
        // The list holds one entry, so the result has one row or none.
        EXPECT_EQ(search.SetQuery(c.Query).size(), c.Found ? 1u : 0u) << c.What;
    }
}

TEST(WinSearch, ATextIsWrittenInTheCodePageOnlyWhenItHoldsEveryCharacter) {
    win::TWinAnsiCase codePage;
    AnsiText bytes;
    EXPECT_TRUE(codePage.FromWide(u"aあ", bytes));
    EXPECT_EQ(bytes, "a\x82\xa0");
    // One character the page lacks is enough to refuse the whole text, even after "caf".
    for (const WideText& text : {WideText(u"café"), WideText(u"ゔ"), WideText(u"\U0001F600")})
        EXPECT_FALSE(codePage.FromWide(text, bytes));
    // Lead bytes lie in 0x81 to 0x9F and 0xE0 to 0xFC; the single-byte katakana sit between the
    // two ranges.
    EXPECT_TRUE(codePage.IsLeadByte(0x82));
    EXPECT_TRUE(codePage.IsLeadByte(0xE0));
    EXPECT_FALSE(codePage.IsLeadByte('A'));
    EXPECT_FALSE(codePage.IsLeadByte(0xB1)); // half-width ｱ
}

} // namespace
} // namespace mob
