// The system's ANSI code page as the program's texts need it: case mapping of its bytes
// (CharUpperBuffA and CharLowerBuffA on Windows, which know the double-byte characters of
// that page), case mapping of UTF-16 texts, and the turn from its bytes into UTF-16
// (MultiByteToWideChar).
#pragma once

#include "base/types.h"

namespace mob {

class IAnsiCase {
  public:
    virtual ~IAnsiCase() = default;
    virtual AnsiText Upper(const AnsiText& text) = 0;
    virtual AnsiText Lower(const AnsiText& text) = 0;
    virtual WideText Upper(const WideText& text) = 0;
    virtual WideText Lower(const WideText& text) = 0;
    // The characters the bytes stand for in the code page.
    virtual WideText ToWide(const AnsiText& text) = 0;
    // Whether a byte starts a character of two bytes (IsDBCSLeadByte).
    virtual bool IsLeadByte(unsigned char byte) = 0;
    // The bytes of a text when the code page holds every character of it exactly (no
    // best-fit neighbour, no default character); false otherwise.
    virtual bool FromWide(const WideText& text, AnsiText& bytes) = 0;
};
void SetAnsiCase(IAnsiCase* mapping);
IAnsiCase& AnsiCase();

} // namespace mob
