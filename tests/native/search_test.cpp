// Finding entries as the user types: what the query's words match (the folding), how the
// result stays true while the list changes and the query grows, and the parts of a row that
// are shown as matched.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "clip/search.h"
#include "support/fakecase.h"

namespace mob {
namespace {

using Positions = std::vector<std::size_t>;

// An entry of code page 932 bytes alone, written as the characters they stand for.
TClipEntry Bytes(const WideText& text) {
    return TClipEntry(test::FakeAnsiCase::Bytes(text));
}
// An entry with an exact text beside its bytes.
TClipEntry Exact(const WideText& text) {
    return TClipEntry(test::FakeAnsiCase::Bytes(text), text);
}

class SearchTest : public ::testing::Test {
  protected:
    void Open(std::vector<TClipEntry> entries) {
        Entries.clear();
        for (TClipEntry& e : entries)
            Entries.push_back(std::make_unique<TClipEntry>(std::move(e)));
        std::vector<const TClipEntry*> shown;
        for (const auto& e : Entries)
            shown.push_back(e.get());
        Search.Open(shown);
    }
    // The query typed on a search opened anew: what a fresh search finds.
    Positions Fresh(const std::vector<TClipEntry>& entries, const WideText& query) {
        test::FakeAnsiCase codePage;
        TListSearch search(codePage);
        std::vector<const TClipEntry*> shown;
        for (const TClipEntry& e : entries)
            shown.push_back(&e);
        search.Open(shown);
        return search.SetQuery(query);
    }

    test::FakeAnsiCase CodePage;
    TListSearch Search{CodePage};
    std::vector<std::unique_ptr<TClipEntry>> Entries;
};

// Fifty kanji of two bytes that could each lead a character.
const AnsiText LeadRun = [] {
    AnsiText run;
    for (int i = 0; i < 50; ++i)
        run += "\x88\x93";
    return run;
}();

struct MatchCase {
    const char* What;
    WideText Query;
    TClipEntry Entry;
    bool Found;
};

TEST_F(SearchTest, AQueryFindsWhatTheUserMeansAndNothingElse) {
    const std::vector<MatchCase> cases = {
        {"the same case", u"abc", "xabcx", true},
        {"upper case in the text", u"abc", "xABCx", true},
        {"upper case in the query", u"ABC", "abc", true},
        {"full-width letters in the text", u"abc", Bytes(u"ＡＢＣ"), true},
        {"full-width letters in the query", u"ＡＢＣ", "abc", true},
        {"full-width digits and signs", u"１２！", "x12!", true},
        {"a letter that is another", u"abd", "abc", false},
        {"hiragana finds katakana", u"ひらがな", Bytes(u"ヒラガナ"), true},
        {"katakana finds hiragana", u"カタカナ", Bytes(u"かたかな"), true},
        {"katakana finds half-width", u"カタカナ", Bytes(u"ｶﾀｶﾅ"), true},
        {"half-width finds hiragana", u"ｶﾀｶﾅ", Bytes(u"かたかな"), true},
        {"a voiced mark joined to its letter", u"ガギ", Bytes(u"ｶﾞｷﾞ"), true},
        {"a semi-voiced mark joined to its letter", u"ぱぴ", Bytes(u"ﾊﾟﾋﾟ"), true},
        {"a half-width voiced query", u"ｶﾞｷﾞ", Bytes(u"がぎ"), true},
        {"ｳﾞ is ヴ", u"ヴ", Bytes(u"ｳﾞｧ"), true},
        {"ゔ, which the code page lacks, finds ヴ", u"ゔ", Bytes(u"ヴ"), true},
        {"a voiced letter is not the plain one", u"か", Bytes(u"ｶﾞ"), false},
        {"nor the plain one the voiced", u"が", Bytes(u"ｶ"), false},
        {"a letter that takes no mark keeps it apart", u"あ", Bytes(u"ｱﾞ"), true},
        {"the long vowel mark half-width", u"ー", Bytes(u"ｰ"), true},
        {"a small kana is not the large one", u"あ", Bytes(u"ァ"), false},
        {"a small tsu is not a tsu", u"ツ", Bytes(u"ッ"), false},
        {"the long vowel mark is not a hyphen", u"ー", "-", false},
        {"nor a dash", u"ー", Bytes(u"―"), false},
        {"a hyphen is not the long vowel mark", u"-", Bytes(u"ー"), false},
        {"the middle dot is not a full stop", u"・", ".", false},
        {"a kanji is only itself", u"日", Bytes(u"本"), false},
        {"words in any order", u"b a", "a b", true},
        {"words apart", u"ab cd", "cd xx ab", true},
        {"every word must occur", u"a z", "a b", false},
        {"a full-width space between words", u"c　a", "abc", true},
        {"only spaces find everything", u" 　 ", "abc", true},
        {"a character outside the code page in the exact text", u"é", Exact(u"café"), true},
        {"its bytes are not searched", u"cafe", Exact(u"café"), false},
        {"the bytes alone do not hold it", u"é", "cafe", false},
        {"é is not e", u"é", Exact(u"cafè"), false},
        {"case outside ASCII", u"CAFÉ", Exact(u"café"), true},
        {"beyond the basic plane", u"😀", Exact(u"a😀b"), true},
        {"an exact text with kana folds as bytes do", u"ガ", Exact(u"ｶﾞé"), true},
        // Code page 932 puts ASCII letters in the second byte of a character: 0x83 0x41 is
        // ア, 0x88 0x61 a kanji the code page knows.
        {"an ASCII letter is not the second byte", u"A", "\x83\x41", false},
        {"nor in an unknown character", u"a", "\x88\x61", false},
        {"but found after it", u"a",
         "\x88\x61"
         "a",
         true},
        {"a character is not found across two", u"あ", "\x88\x82\xa0", false},
        {"nor after a lead byte at the end", u"a", "x\x88", false},
        // Kanji whose second bytes could lead too: where they pair off is known from the start.
        {"a character is not found across two after many", u"日", LeadRun + "\xfa\x40", false},
        {"but where it starts after many", u"日", LeadRun + "\x93\xfa", true},
    };
    for (const MatchCase& c : cases) {
        Open({c.Entry});
        EXPECT_EQ(Search.SetQuery(c.Query).size(), c.Found ? 1u : 0u) << c.What;
    }
}

TEST_F(SearchTest, TheResultIsThePositionsOfTheMatchesNewestFirstAndEmptyFindsAll) {
    Open({"apple", "banana", Bytes(u"アップル"), "grape", Exact(u"Äpfel")});
    EXPECT_EQ(Search.Total(), 5u);
    EXPECT_EQ(Search.SetQuery(u"p"), (Positions{0, 3, 4}));
    EXPECT_EQ(Search.Result(), (Positions{0, 3, 4}));
    EXPECT_EQ(Search.SetQuery(u"あっぷる"), (Positions{2}));
    EXPECT_EQ(Search.SetQuery(u""), (Positions{0, 1, 2, 3, 4}));
    EXPECT_EQ(Search.SetQuery(u"ä"), (Positions{4}));
    EXPECT_EQ(&Search.EntryAt(4), Entries[4].get());
    Search.Close();
    EXPECT_EQ(Search.Total(), 0u);
    EXPECT_TRUE(Search.SetQuery(u"a").empty());
}

// Typed one key at a time, with words added, taken back and put in front: each result is
// what a search opened anew finds, whether the query extends the last one or not.
TEST_F(SearchTest, EachKeyGivesWhatAFreshSearchFinds) {
    const std::vector<TClipEntry> entries = {
        "abc",
        "abcd",
        "ab cd",
        Bytes(u"ｶﾞｷ"),
        Bytes(u"かき"),
        "xyz abc",
        Bytes(u"ガキ"),
        Exact(u"ab\u00e9"),
        "b",
        "",
        Bytes(u"カ"),
        "cab",
    };
    Open(entries);
    const WideText typed[] = {u"a",    u"ab",    u"abc",   u"abcd", u"abc", u"ab",  u"ab ",
                              u"ab c", u"ab cd", u"cd ab", u"cd",   u"",    u"ｶ",   u"ｶﾞ",
                              u"ｶﾞｷ",  u"か",    u"かき",  u"b",    u"bé",  u"abé", u"ab é"};
    for (const WideText& query : typed)
        EXPECT_EQ(Search.SetQuery(query), Fresh(entries, query)) << test::Utf8Of(query);
}

TEST_F(SearchTest, ChangesOfTheListKeepTheResultTrue) {
    Open({"one apple", "pear", "two apples", "plum", "apple pie"});
    ASSERT_EQ(Search.SetQuery(u"apple"), (Positions{0, 2, 4}));

    // A copy recorded while the search is open goes to the top, in the result if it matches.
    TClipEntry recorded("red APPLE"), other("grape");
    Search.Inserted(0, &recorded);
    EXPECT_EQ(Search.Result(), (Positions{0, 1, 3, 5}));
    Search.Inserted(0, &other);
    EXPECT_EQ(Search.Result(), (Positions{1, 2, 4, 6}));
    EXPECT_EQ(Search.Total(), 7u);
    EXPECT_EQ(&Search.EntryAt(1), &recorded);

    // Deleting matches and others: the positions left move up.
    // Now: grape, red APPLE, one apple, pear, two apples, plum, apple pie.
    Search.Removed({0, 2, 5});
    EXPECT_EQ(Search.Total(), 4u);
    EXPECT_EQ(Search.Result(), (Positions{0, 2, 3}));
    EXPECT_EQ(&Search.EntryAt(3), Entries[4].get());

    // The query goes on from the changed list: extended, and widened again.
    EXPECT_EQ(Search.SetQuery(u"apples"), (Positions{2}));
    EXPECT_EQ(Search.SetQuery(u"p"), (Positions{0, 1, 2, 3}));
    TClipEntry late("apple juice");
    Search.Inserted(4, &late); // at the end
    EXPECT_EQ(Search.SetQuery(u"apple j"), (Positions{4}));
    Search.Removed({4});
    EXPECT_TRUE(Search.SetQuery(u"apple ju").empty());
    // Queries set before the changes, set again.
    EXPECT_EQ(Search.SetQuery(u"apple"), (Positions{0, 2, 3}));
    EXPECT_EQ(Search.SetQuery(u"apple j"), (Positions{}));
    EXPECT_EQ(Search.SetQuery(u""), (Positions{0, 1, 2, 3}));
}

// A history long enough to be folded and searched in parts: the parts' results come back
// whole and in order, and stay so as the list changes.
TEST_F(SearchTest, ALongListIsFoundWholeAndInOrder) {
    std::vector<TClipEntry> entries;
    Positions sevens;
    for (int i = 0; i < 5000; ++i) {
        const std::string number = std::to_string(i);
        const WideText text =
            (i % 7 ? u"other " : u"ﾏｯﾁ ") + WideText(number.begin(), number.end());
        if (i % 7 == 0) sevens.push_back(static_cast<std::size_t>(i));
        entries.push_back(i % 10 == 3 ? Exact(text + u"é") : Bytes(text));
    }
    Open(entries);
    EXPECT_EQ(Search.SetQuery(u"まっち"), sevens);
    TClipEntry recorded(Bytes(u"マッチ!"));
    Search.Inserted(0, &recorded);
    Positions shifted{0};
    for (std::size_t p : sevens)
        shifted.push_back(p + 1);
    EXPECT_EQ(Search.Result(), shifted);
    EXPECT_EQ(Search.SetQuery(u"マッチ 4998"), (Positions{4999}));
}

// An entry of bytes alone is found exactly when its characters would be: the folding of the
// code page's bytes and that of UTF-16 agree, on texts of random characters of every kind
// that folds (and kanji the code page knows and does not, whose second bytes look like
// ASCII), for queries cut from other such texts.
TEST_F(SearchTest, BytesAreFoundExactlyWhereTheirCharactersAre) {
    const std::vector<AnsiText> pieces = {
        "a",        "B",        "z",        "\\",       " ",        "\x82\x60", "\x82\x81",
        "\x82\xa0", "\x82\xaa", "\x82\xcd", "\x82\xcf", "\x83\x41", "\x83\x4b", "\x83\x6e",
        "\x83\x70", "\x83\x94", "\x83\x95", "\xb1",     "\xb3",     "\xb6",     "\xca",
        "\xde",     "\xdf",     "\xb0",     "\x81\x5b", "\x81\x5c", "\x93\xfa", "\x96\x7b",
        "\x88\x61", "\x88\x93", "\x89\x41",
    };
    std::mt19937 random(3);
    const auto text = [&] {
        AnsiText t;
        for (unsigned i = 0, n = 1 + random() % 12; i < n; ++i)
            t += pieces[random() % pieces.size()];
        return t;
    };
    test::FakeAnsiCase codePage;
    for (int round = 0; round < 300; ++round) {
        std::vector<TClipEntry> entries;
        for (int i = 0; i < 20; ++i) {
            const AnsiText bytes = text();
            entries.emplace_back(bytes);
            entries.emplace_back(bytes, codePage.ToWide(bytes)); // the same as an exact text
        }
        const WideText from = codePage.ToWide(text());
        const std::size_t at = random() % from.size();
        const WideText query = from.substr(at, 1 + random() % (from.size() - at));
        Open(entries);
        const Positions found = Search.SetQuery(query);
        for (std::size_t i = 0; i < entries.size(); i += 2) {
            const bool bytes = std::count(found.begin(), found.end(), i);
            const bool exact = std::count(found.begin(), found.end(), i + 1);
            EXPECT_EQ(bytes, exact)
                << test::Utf8Of(query) << " in " << test::Utf8Of(entries[i + 1].Wide);
        }
    }
}

// Other code pages a system may have: Latin-1, one byte a character, and UTF-8, whose
// characters of several bytes the search's table of the page does not know.
class OtherCodePage : public IAnsiCase {
  public:
    explicit OtherCodePage(bool utf8) : utf8_(utf8) {}
    AnsiText Upper(const AnsiText& text) override { return text; }
    AnsiText Lower(const AnsiText& text) override { return text; }
    WideText Upper(const WideText& text) override { return text; }
    WideText Lower(const WideText& text) override { return text; }
    WideText ToWide(const AnsiText& text) override {
        WideText out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (!utf8_ || b < 0x80) {
                out.push_back(b);
            } else if ((b & 0xF0) == 0xE0 && i + 2 < text.size()) { // enough for these cases
                out.push_back(static_cast<char16_t>((b & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 |
                                                    (text[i + 2] & 0x3F)));
                i += 2;
            } else {
                out.push_back(u'\ufffd');
            }
        }
        return out;
    }
    bool IsLeadByte(unsigned char) override { return false; }
    bool FromWide(const WideText& text, AnsiText& bytes) override {
        bytes.clear();
        for (char16_t c : text) {
            if (c < (utf8_ ? 0x80 : 0x100)) {
                bytes.push_back(static_cast<char>(c));
            } else if (utf8_ && c >= 0x800) {
                bytes.push_back(static_cast<char>(0xE0 | c >> 12));
                bytes.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
                bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                return false;
            }
        }
        return true;
    }

  private:
    bool utf8_;
};

TEST_F(SearchTest, OtherCodePagesAreSearchedToo) {
    struct Case {
        bool Utf8;
        WideText Query;
        AnsiText Entry;
        bool Found;
    };
    const std::vector<Case> cases = {
        {false, u"CAFÉ", "caf\xe9", true},
        {false, u"é", "cafe", false},
        {false, u"ＡＢ", "xab", true},
        {true, u"AB", "xab", true},
        {true, u"日本", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", true}, // 日本語
        {true, u"本", "\xe6\x97\xa5\xe6\x9c\xac", true},
        {true, u"本", "\xe6\x97\xa5", false},
        {true, u"日", "\xe6\x9c\xac", false},
    };
    for (const Case& c : cases) {
        OtherCodePage codePage(c.Utf8);
        TListSearch search(codePage);
        const TClipEntry entry(c.Entry);
        search.Open({&entry});
        EXPECT_EQ(search.SetQuery(c.Query).size(), c.Found ? 1u : 0u)
            << (c.Utf8 ? "UTF-8 " : "Latin-1 ") << test::Utf8Of(c.Query);
    }
}

struct SpanCase {
    const char* What;
    WideText Query;
    WideText Shown;
    std::vector<TMatchSpan> Spans;
};

TEST_F(SearchTest, SpansMarkTheMatchedCharactersOfTheShownText) {
    const std::vector<SpanCase> cases = {
        {"each occurrence", u"ab", u"xABxab", {{1, 2}, {4, 2}}},
        {"each word", u"z ab", u"abcz", {{0, 2}, {3, 1}}},
        {"overlapping words as one", u"abc bcd", u"abcde", {{0, 4}}},
        {"overlapping occurrences as one", u"aa", u"aaab", {{0, 3}}},
        {"a half-width voiced letter is two units", u"ガ", u"aｶﾞb", {{1, 2}}},
        {"after a joined letter", u"b", u"ﾊﾟb", {{2, 1}}},
        {"full-width and kana", u"ＡＢ ひら", u"abヒラ", {{0, 4}}},
        {"beyond the basic plane", u"😀", u"x😀", {{1, 2}}},
        {"nothing found", u"q", u"abc", {}},
        {"an empty query marks nothing", u"", u"abc", {}},
    };
    for (const SpanCase& c : cases) {
        Open({"x"});
        Search.SetQuery(c.Query);
        EXPECT_EQ(Search.Spans(c.Shown), c.Spans) << c.What;
    }
}

} // namespace
} // namespace mob
