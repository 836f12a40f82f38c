// The system's code page as the tests need it: ASCII and a part of code page 932 (the kana,
// full-width and half-width, the full-width letters and digits, a few signs and kanji),
// converted and case-mapped as Windows treats them, best-fit letters included. A byte or a
// pair of bytes that it does not know stands for the katakana middle dot, as an unreadable
// character does on Windows.
#pragma once

#include <atomic>
#include <string>

#include "clip/ansicase.h"

namespace mob::test {

class FakeAnsiCase : public IAnsiCase {
  public:
    AnsiText Upper(const AnsiText& text) override { return Map(text, 'a', 'z', 'A' - 'a'); }
    AnsiText Lower(const AnsiText& text) override { return Map(text, 'A', 'Z', 'a' - 'A'); }
    WideText Upper(const WideText& text) override {
        WideText out = text;
        for (char16_t& c : out)
            if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 0x20;
        return out;
    }
    WideText Lower(const WideText& text) override {
        WideText out = text;
        for (char16_t& c : out)
            if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
        return out;
    }
    WideText ToWide(const AnsiText& text) override {
        ++ToWideCalls;
        WideText out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                out.push_back(byte);
            } else if (!IsLead(byte) || i + 1 == text.size()) {
                out.push_back(byte >= 0xA1 && byte <= 0xDF ? char16_t(0xFF61 + byte - 0xA1)
                                                           : u'\u30fb');
            } else {
                const char16_t c = Decode(byte, static_cast<unsigned char>(text[++i]));
                out.push_back(c ? c : u'\u30fb');
            }
        }
        return out;
    }
    bool IsLeadByte(unsigned char byte) override { return IsLead(byte); }
    bool FromWide(const WideText& text, AnsiText& bytes) override {
        bytes = Bytes(text);
        return ToWide(bytes) == text;
    }

    // CF_TEXT as the system makes it from a Unicode program's copy: a character outside the
    // page becomes "?" or its best-fit neighbour.
    static AnsiText Bytes(const WideText& text) {
        AnsiText out;
        for (char16_t c : text) {
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
                continue;
            }
            if (c >= 0xFF61 && c <= 0xFF9F) {
                out.push_back(static_cast<char>(0xA1 + (c - 0xFF61)));
                continue;
            }
            AnsiText bytes = "?";
            for (const BestFit& f : kBestFit)
                if (f.Unit == c) bytes = f.Bytes;
            for (unsigned lead : {0x81u, 0x82u, 0x83u, 0x93u, 0x96u})
                for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
                    if (Decode(lead, trail) == c) bytes = {char(lead), char(trail)};
            out += bytes;
        }
        return out;
    }

    std::atomic<int> ToWideCalls{0};

  private:
    static bool IsLead(unsigned char byte) {
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    }
    // The character of a pair of bytes, or 0 for one it does not know.
    static char16_t Decode(unsigned lead, unsigned trail) {
        struct Run {
            unsigned Lead, First, Last;
            char16_t Unit;
        };
        static constexpr Run kRuns[] = {
            {0x81, 0x40, 0x40, u'\u3000'}, // ideographic space
            {0x81, 0x41, 0x42, u'\u3001'}, // 、。
            {0x81, 0x45, 0x45, u'\u30fb'}, // ・
            {0x81, 0x4a, 0x4b, u'\u309b'}, // ゛゜
            {0x81, 0x52, 0x53, u'\u30fd'}, // ヽヾ
            {0x81, 0x54, 0x55, u'\u309d'}, // ゝゞ
            {0x81, 0x5b, 0x5b, u'\u30fc'}, // ー
            {0x81, 0x5c, 0x5c, u'\u2015'}, // ― HORIZONTAL BAR
            {0x81, 0x5d, 0x5d, u'\u2010'}, // ‐ HYPHEN
            {0x81, 0x8f, 0x8f, u'\uffe5'}, // ￥
            {0x82, 0x4f, 0x58, u'\uff10'}, // ０-９
            {0x82, 0x60, 0x79, u'\uff21'}, // Ａ-Ｚ
            {0x82, 0x81, 0x9a, u'\uff41'}, // ａ-ｚ
            {0x82, 0x9f, 0xf1, u'\u3041'}, // ぁ-ん
            {0x83, 0x40, 0x7e, u'\u30a1'}, // ァ-ミ
            {0x83, 0x80, 0x96, u'\u30e0'}, // ム-ヶ
            {0x93, 0xfa, 0xfa, u'\u65e5'}, // 日
            {0x96, 0x7b, 0x7b, u'\u672c'}, // 本
        };
        for (const Run& r : kRuns)
            if (lead == r.Lead && trail >= r.First && trail <= r.Last)
                return static_cast<char16_t>(r.Unit + (trail - r.First));
        return 0;
    }
    struct BestFit {
        char16_t Unit;
        const char* Bytes;
    };
    static constexpr BestFit kBestFit[] = {
        {u'\u00e9', "e"},  {u'\u00c9', "E"},        {u'\u00fc', "u"}, {u'\u00dc', "U"},
        {u'\u00a5', "\\"}, {u'\u2014', "\x81\x5c"}, // an em dash as the horizontal bar
    };
    static AnsiText Map(AnsiText text, char from, char to, int shift) {
        for (char& c : text)
            if (c >= from && c <= to) c = static_cast<char>(c + shift);
        return text;
    }
};

// A UTF-16 text as UTF-8, for failure messages.
inline std::string Utf8Of(const WideText& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace mob::test
