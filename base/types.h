// Portable stand-ins for the few Win32 scalar types that the program's rules pass around.
// They have the same width as the real ones on both 32- and 64-bit Windows, so the win32/
// glue converts with a plain cast and nothing is narrowed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/text.h"

namespace mob {

using Hwnd = void*;           // HWND
using WParam = std::uintptr_t; // WPARAM
using LParam = std::intptr_t;  // LPARAM
using LResult = std::intptr_t; // LRESULT
using UInt = std::uint32_t;    // UINT, a message number

// UTF-16 code units, as CF_UNICODETEXT and the W functions have them.
using WideText = std::u16string;

// A clipboard text as the lists keep it: its code-page bytes, exactly as CF_TEXT has them,
// and, when the code page cannot hold every character of it, the exact UTF-16 text beside
// them. Whatever shows or writes an entry uses the exact text when there is one; the bytes
// are what the list files and code-page programs get.
struct TClipEntry {
    TClipEntry() = default;
    // An entry of bytes alone: every character of it is in the code page.
    TClipEntry(AnsiText ansi) : Ansi(std::move(ansi)) {}
    TClipEntry(const char* ansi) : Ansi(ansi) {}
    TClipEntry(AnsiText ansi, WideText wide) : Ansi(std::move(ansi)), Wide(std::move(wide)) {}

    bool HasWide() const { return !Wide.empty(); }
    bool Empty() const { return Ansi.empty() && Wide.empty(); }
    // Two entries are the same text when both forms are: copies that differ only in
    // characters outside the code page have the same bytes and are still two texts.
    bool operator==(const TClipEntry&) const = default;
    // An entry of exactly these bytes and nothing beside them.
    bool operator==(const AnsiText& ansi) const { return Wide.empty() && Ansi == ansi; }
    bool operator==(const char* ansi) const { return Wide.empty() && Ansi == ansi; }

    AnsiText Ansi; // never holds a 0 byte
    WideText Wide; // empty when the bytes give the text back whole
};

// Window messages the portable rules handle or send.
namespace msg {
inline constexpr UInt Destroy = 0x0002;
inline constexpr UInt Close = 0x0010;
inline constexpr UInt QueryEndSession = 0x0011;
inline constexpr UInt EndSession = 0x0016;
inline constexpr UInt ShowWindow = 0x0018;
inline constexpr UInt ContextMenu = 0x007B;
inline constexpr UInt KeyDown = 0x0100;
inline constexpr UInt SysCommand = 0x0112;
inline constexpr UInt Timer = 0x0113;
inline constexpr UInt Hotkey = 0x0312;
inline constexpr UInt DrawClipboard = 0x0308;
inline constexpr UInt ChangeCbChain = 0x030D;
inline constexpr UInt ClipboardUpdate = 0x031D;
// The program's own messages to the list window.
inline constexpr UInt TrayNotify = 0x0806;
inline constexpr UInt HookWindow = 0x081B;
inline constexpr UInt HideAtStart = 0x081C;
inline constexpr UInt HookForeground = 0x081D;
// A member of the shared hidden window asks itself to look again at once.
inline constexpr UInt LookAgain = 0x081E;
} // namespace msg

inline constexpr WParam ScMinimize = 0xF020;
inline constexpr WParam ScClose = 0xF060;

} // namespace mob
