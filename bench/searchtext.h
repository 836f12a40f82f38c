// A history as a Japanese user's looks to the search: code page 932 text of kana and kanji
// runs, ASCII words and numbers, punctuation and line breaks, now and then half-width
// katakana; a phrase put into some entries, a few entries with an exact text of their own.
// The same entries for the native benchmark and the timing under Wine.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "base/types.h"

namespace mob::bench {

// Text of about size bytes, made of whole characters.
inline AnsiText MakeText(std::mt19937& random, std::size_t size) {
    static const char* const words[] = {
        "the", "file",    "http://example.com/", "2026", "Mobrey", "data", "ID:", "value",
        "OK",  "path\\to"};
    AnsiText t;
    while (t.size() < size) {
        switch (random() % 8) {
        case 0: // ASCII
            t += words[random() % 10];
            t += ' ';
            break;
        case 1:
            t += "\r\n";
            break;
        case 2: // half-width katakana
            for (unsigned i = 0, n = 1 + random() % 6; i < n; ++i)
                t.push_back(static_cast<char>(0xB1 + random() % 45));
            break;
        case 3:
        case 4: // hiragana
            for (unsigned i = 0, n = 2 + random() % 10; i < n; ++i) {
                t.push_back('\x82');
                t.push_back(static_cast<char>(0x9F + random() % 83));
            }
            break;
        case 5: // katakana
            for (unsigned i = 0, n = 2 + random() % 8; i < n; ++i) {
                unsigned trail = 0x40 + random() % 86;
                if (trail >= 0x7F) ++trail;
                t.push_back('\x83');
                t.push_back(static_cast<char>(trail));
            }
            break;
        default: // kanji of the first level, and a comma
            for (unsigned i = 0, n = 1 + random() % 6; i < n; ++i) {
                unsigned trail = 0x40 + random() % 188;
                if (trail >= 0x7F) ++trail;
                t.push_back(static_cast<char>(0x89 + random() % 0x17));
                t.push_back(static_cast<char>(trail));
            }
            t += "\x81\x41";
        }
    }
    return t;
}

// count entries of 200 to 1,920 bytes (about 1 KB each), the phrase's bytes in one of 97,
// and one in 500 with an exact text: its characters (wide of its bytes) and one more that
// the code page lacks.
template <class ToWide>
std::vector<TClipEntry> MakeHistory(std::size_t count, const AnsiText& phrase, ToWide wide) {
    std::mt19937 random(7);
    std::vector<TClipEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = 200 + random() % 1720;
        AnsiText text = MakeText(random, size / 2);
        if (i % 97 == 0) text += phrase;
        text += MakeText(random, size / 2);
        if (i % 500 == 0) {
            WideText exact = wide(text) + u"\U0001F600";
            entries.emplace_back(std::move(text), std::move(exact));
        } else {
            entries.emplace_back(std::move(text));
        }
    }
    return entries;
}

} // namespace mob::bench
