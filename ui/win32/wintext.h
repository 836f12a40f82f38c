// The two kinds of text at the Win32 edge: the program's own UTF-8 strings and the
// clipboard's ANSI bytes, both turned into the UTF-16 that the W functions take.
#pragma once

#include <windows.h>

#include <string>

#include "ui/types.h"

namespace mob::win {

std::wstring WideFromUtf8(const Utf8Text& text);
std::wstring WideFromAnsi(const AnsiText& text);
AnsiText AnsiFromWide(const std::wstring& text);
Utf8Text Utf8FromWide(const std::wstring& text);

inline HWND H(Hwnd wnd) { return static_cast<HWND>(wnd); }
inline Hwnd M(HWND wnd) { return static_cast<Hwnd>(wnd); }

} // namespace mob::win
