/*
 * Changes case and converts between code-page bytes and UTF-16 through Win32, with FromWide
 * returning true only when its bytes convert back unchanged.
 */
#pragma once

#include "clip/ansicase.h"

namespace mob::win {

class TWinAnsiCase : public IAnsiCase {
  public:
    AnsiText Upper(const AnsiText& text) override;
    AnsiText Lower(const AnsiText& text) override;
    WideText Upper(const WideText& text) override;
    WideText Lower(const WideText& text) override;
    WideText ToWide(const AnsiText& text) override;
    bool IsLeadByte(unsigned char byte) override;
    bool FromWide(const WideText& text, AnsiText& bytes) override;
};

} // namespace mob::win
