// The form a text takes for the search: the differences a Japanese user does not mean when
// typing a query are taken out of it, and nothing else.
//
// Folded, in UTF-16 units:
//   - case: A-Z, Latin-1 and Latin Extended-A letters, Greek and Cyrillic (to small letters);
//   - width: full-width ASCII (ＡＢＣ, ！, ０) to ASCII, the ideographic space to a space, the
//     full-width signs ￠￡￢￣￤￥￦ to their narrow forms, the half-width katakana and
//     punctuation (ｶﾀｶﾅ, ｡｢｣､･ｰ) to the full-width ones, and a half-width letter followed by
//     a half-width voiced or semi-voiced mark (ｶﾞ, ﾊﾟ, ｳﾞ) to the one voiced letter (ガ, パ, ヴ);
//     a lone half-width mark becomes the full-width mark (゛ ゜);
//   - kana: katakana ァ-ヶ and ヽヾ to hiragana ぁ-ゖ and ゝゞ (ヷヸヹヺ have none and stay).
// Not folded: small and large kana (ぁ/あ, ッ/ツ), the long vowel mark against a hyphen or a
// dash (ー, -, ―), the middle dot, a full-width letter followed by a half-width mark,
// combining marks, kanji, and everything outside the basic plane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/types.h"

namespace mob {

// One unit on its own (a voiced mark is not joined here).
char16_t FoldUnit(char16_t unit);

// The folded text. When from is given it receives, for each folded unit, where its original
// units start in the text, and one more value, the text's length: folded unit i stands for
// the original units [from[i], from[i + 1]).
WideText FoldText(std::u16string_view text, std::vector<std::uint32_t>* from = nullptr);

// The folded query's words: split at spaces (half- or full-width), empty ones dropped.
std::vector<WideText> QueryWords(std::u16string_view query);

class IAnsiCase;

// The same folding for the bytes of the system's code page, so that an entry of bytes alone
// is searched without turning it into UTF-16: each character (a byte, a lead byte with the
// byte after it, or a half-width letter with its voiced mark) becomes the bytes of one
// character chosen among those that fold alike (ア, ｱ and あ all become あ). A folded text is
// made of whole characters of the page, so that it splits into characters as the bytes do.
// Characters that read alike fold alike (the page's duplicates, and what it cannot read,
// which reads as its default character). A byte that reads as the replacement character (a
// piece of a longer character, as in UTF-8, which this table does not know) keeps its
// bytes, and a query's character that the table lacks is looked for as the page writes it:
// such characters are found as they are, without folding.
class TCodePageFold {
  public:
    // Asks the code page about each of its characters: a few thousand conversions, once.
    explicit TCodePageFold(IAnsiCase& codePage);

    // The most bytes the folding of a text of n bytes takes.
    static std::size_t MaxFolded(std::size_t n) { return 2 * n; }
    // Writes the folded text to out (room for MaxFolded bytes) and gives its size. Reads only
    // the tables: any thread may fold.
    std::size_t Fold(const char* text, std::size_t size, char* out) const;

    // The bytes that a folded word is in a folded text; false when no text in the page can
    // hold it.
    bool WordBytes(std::u16string_view foldedWord, std::string& bytes) const;

    bool IsLead(unsigned char byte) const { return lead_[byte]; }
    // Whether the page has characters of two bytes.
    bool DoubleByte() const { return doubleByte_; }

  private:
    // A character's folded bytes: up to two, and how many, in one word.
    using TPacked = std::uint32_t;
    static TPacked Pack(const unsigned char* bytes, std::size_t n);

    IAnsiCase& codePage_;
    bool lead_[256] = {};
    bool doubleByte_ = false;
    TPacked single_[256] = {};
    std::vector<TPacked> double_;     // [lead << 8 | trail], for the lead bytes
    unsigned char marks_[2] = {0, 0}; // the half-width voiced and semi-voiced marks
    TPacked joined_[2][256] = {};     // a letter with each mark, 0 where they do not join
    std::unordered_map<char16_t, TPacked> chosen_; // a folded unit as the page's bytes
};

} // namespace mob
