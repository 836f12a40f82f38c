#include "clip/win32/wincase.h"

#include <windows.h>

#include "base/win32/wintext.h"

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

WideText TWinAnsiCase::Upper(const WideText& text) {
    std::wstring out = WideString(text);
    if (!out.empty()) CharUpperBuffW(out.data(), static_cast<DWORD>(out.size()));
    return WideTextOf(out);
}

WideText TWinAnsiCase::Lower(const WideText& text) {
    std::wstring out = WideString(text);
    if (!out.empty()) CharLowerBuffW(out.data(), static_cast<DWORD>(out.size()));
    return WideTextOf(out);
}

WideText TWinAnsiCase::ToWide(const AnsiText& text) {
    return WideTextOf(WideFromAnsi(text));
}

} // namespace mob::win
