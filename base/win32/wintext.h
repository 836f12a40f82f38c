// The kinds of text at the Win32 edge: the program's own UTF-8 strings, the clipboard's ANSI
// bytes and the entries with their exact UTF-16 texts, all turned into the UTF-16 that the
// W functions take.
#pragma once

#include <windows.h>

#include <string>

#include "base/types.h"

namespace mob::win {

std::wstring WideFromUtf8(const Utf8Text& text);
// The layout tables' strings, which are UTF-8.
inline std::wstring WideFromUtf8(const char* text) { return WideFromUtf8(Utf8Text(text)); }
std::wstring WideFromAnsi(const AnsiText& text);
AnsiText AnsiFromWide(const std::wstring& text);
Utf8Text Utf8FromWide(const std::wstring& text);

// wchar_t is a UTF-16 code unit on Windows: the program's WideText and the W functions'
// strings are the same units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline std::wstring WideString(const WideText& text) {
    return std::wstring(text.begin(), text.end());
}
inline WideText WideTextOf(const std::wstring& text) {
    return WideText(text.begin(), text.end());
}

// What a control shows of an entry: its exact text, or what its bytes stand for.
std::wstring Shown(const TClipEntry& entry);
// The entry of a text a control shows: its bytes in the code page, and the text itself
// beside them when the bytes do not give it back.
TClipEntry EntryFromWide(const std::wstring& text);

inline HWND H(Hwnd wnd) { return static_cast<HWND>(wnd); }
inline Hwnd M(HWND wnd) { return static_cast<Hwnd>(wnd); }

} // namespace mob::win
