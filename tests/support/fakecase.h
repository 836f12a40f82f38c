// ASCII-only stand-in for the system's ANSI case mapping.
#pragma once

#include "clip/ansicase.h"

namespace mob::test {

class FakeAnsiCase : public IAnsiCase {
  public:
    AnsiText Upper(const AnsiText& text) override { return Map(text, 'a', 'z', 'A' - 'a'); }
    AnsiText Lower(const AnsiText& text) override { return Map(text, 'A', 'Z', 'a' - 'A'); }

  private:
    static AnsiText Map(AnsiText text, char from, char to, int shift) {
        for (char& c : text)
            if (c >= from && c <= to) c = static_cast<char>(c + shift);
        return text;
    }
};

} // namespace mob::test
