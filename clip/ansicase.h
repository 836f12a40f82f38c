// The system's case mapping of ANSI text in the current code page (CharUpperBuffA and
// CharLowerBuffA on Windows), which knows the double-byte characters of that page.
#pragma once

#include "ui/types.h"

namespace mob {

class IAnsiCase {
  public:
    virtual ~IAnsiCase() = default;
    virtual AnsiText Upper(const AnsiText& text) = 0;
    virtual AnsiText Lower(const AnsiText& text) = 0;
};
void SetAnsiCase(IAnsiCase* mapping);
IAnsiCase& AnsiCase();

} // namespace mob
