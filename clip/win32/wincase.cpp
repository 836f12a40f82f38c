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

bool TWinAnsiCase::IsLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) != FALSE;
}

// Exact when the bytes give the text back: this holds for every code page, UTF-8 included,
// where the flags that report a default character are refused.
bool TWinAnsiCase::FromWide(const WideText& text, AnsiText& bytes) {
    const std::wstring wide = WideString(text);
    bytes = AnsiFromWide(wide);
    return WideFromAnsi(bytes) == wide;
}

} // namespace mob::win
