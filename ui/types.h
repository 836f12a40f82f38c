// Portable stand-ins for the few Win32 scalar types that the program's rules pass around.
// They have the same width as the real ones on both 32- and 64-bit Windows, so the win32/
// glue converts with a plain cast and nothing is narrowed.
#pragma once

#include <cstdint>
#include <string>

namespace mob {

using Hwnd = void*;           // HWND
using WParam = std::uintptr_t; // WPARAM
using LParam = std::intptr_t;  // LPARAM
using LResult = std::intptr_t; // LRESULT
using UInt = std::uint32_t;    // UINT, a message number

// Clipboard texts, list entries and file contents: bytes in the system's ANSI code page
// (Shift-JIS on a Japanese system), CR LF included, never converted.
using AnsiText = std::string;
// The program's own captions, menu items and messages: UTF-8 in the source, turned into
// UTF-16 at the Win32 edge.
using Utf8Text = std::string;

// Window messages the portable rules handle or send.
namespace msg {
inline constexpr UInt Destroy = 0x0002;
inline constexpr UInt Close = 0x0010;
inline constexpr UInt QueryEndSession = 0x0011;
inline constexpr UInt EndSession = 0x0016;
inline constexpr UInt ContextMenu = 0x007B;
inline constexpr UInt KeyDown = 0x0100;
inline constexpr UInt SysCommand = 0x0112;
inline constexpr UInt Hotkey = 0x0312;
inline constexpr UInt DrawClipboard = 0x0308;
inline constexpr UInt ChangeCbChain = 0x030D;
// The program's own messages to the list window.
inline constexpr UInt TrayNotify = 0x0806;
inline constexpr UInt HookWindow = 0x081B;
inline constexpr UInt HideAtStart = 0x081C;
inline constexpr UInt HookForeground = 0x081D;
} // namespace msg

inline constexpr WParam ScMinimize = 0xF020;
inline constexpr WParam ScClose = 0xF060;

} // namespace mob
