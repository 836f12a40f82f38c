#include "clip/win32/wincase.h"

#include <windows.h>

namespace mob::win {

AnsiText TWinAnsiCase::Upper(const AnsiText& text) {
    AnsiText out = text;
    if (!out.empty()) CharUpperBuffA(out.data(), static_cast<DWORD>(out.size()));
    return out;
}

AnsiText TWinAnsiCase::Lower(const AnsiText& text) {
    AnsiText out = text;
    if (!out.empty()) CharLowerBuffA(out.data(), static_cast<DWORD>(out.size()));
    return out;
}

} // namespace mob::win
