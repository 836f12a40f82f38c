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

#include <cstdint>
#include <string_view>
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

} // namespace mob
