/*
 * Converts between UTF-16 and the two narrow encodings, UTF-8 and the system's ANSI code page. The
 * named conversions only pick the code page for two shared helpers, and the entry functions build
 * on them.
 */
#include "base/win32/wintext.h"

namespace mob::win {

namespace {
std::wstring ToWide(UINT codePage, const std::string& text) {
    // The API treats a length of 0 as an error, so empty text never reaches it.
    if (text.empty()) return std::wstring();
    // Without a buffer the call only counts the units needed. The explicit length keeps embedded 0
    // bytes and adds no terminator.
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string FromWide(UINT codePage, const std::wstring& text) {
    if (text.empty()) return std::string();
    int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}
} // namespace

std::wstring WideFromUtf8(const Utf8Text& text) { return ToWide(CP_UTF8, text.Bytes()); }
std::wstring WideFromAnsi(const AnsiText& text) { return ToWide(CP_ACP, text); }
AnsiText AnsiFromWide(const std::wstring& text) { return FromWide(CP_ACP, text); }
Utf8Text Utf8FromWide(const std::wstring& text) { return Utf8Text(FromWide(CP_UTF8, text)); }

std::wstring Shown(const TClipEntry& entry) {
    return entry.HasWide() ? WideString(entry.Wide) : WideFromAnsi(entry.Ansi);
}

TClipEntry EntryFromWide(const std::wstring& text) {
    AnsiText ansi = AnsiFromWide(text);
    // A character the code page lacks does not survive the round trip: on Shift-JIS an emoji comes
    // back as question marks, so the exact text is kept too.
    if (WideFromAnsi(ansi) == text) return TClipEntry(std::move(ansi));
    return TClipEntry(std::move(ansi), WideTextOf(text));
}

} // namespace mob::win
