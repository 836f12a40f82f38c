// The system's code page as the tests need it: ASCII and a handful of other characters of
// code page 932, converted and case-mapped as Windows treats them, best-fit letters
// included. A byte the handful does not know stands for the katakana middle dot, as an
// unreadable byte does on Windows.
#pragma once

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
                continue;
            }
            char16_t c = u'\u30fb';
            if (i + 1 < text.size())
                for (const Known& k : kKnown)
                    if (text.compare(i, 2, k.Bytes) == 0) {
                        c = k.Unit;
                        ++i;
                        break;
                    }
            out.push_back(c);
        }
        return out;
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
            const char* bytes = "?";
            for (const Known& k : kKnown)
                if (k.Unit == c) bytes = k.Bytes;
            for (const BestFit& f : kBestFit)
                if (f.Unit == c) bytes = f.Bytes;
            out += bytes;
        }
        return out;
    }

    int ToWideCalls = 0;

  private:
    struct Known {
        const char* Bytes;
        char16_t Unit;
    };
    static constexpr Known kKnown[] = {
        {"\x82\xa0", u'\u3042'}, // あ
        {"\x93\xfa", u'\u65e5'}, // 日
        {"\x96\x7b", u'\u672c'}, // 本
        {"\x81\x5c", u'\u2015'}, // ― HORIZONTAL BAR
    };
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
