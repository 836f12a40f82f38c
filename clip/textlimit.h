// The sizes the program agrees to hold. A text on the clipboard, an entry of a list file and
// the result of a join are each bounded by the text limit; the list files and key files by
// what a 32-bit process can keep in memory beside everything else. What lies beyond a bound
// is refused before it is copied, with a word to the user, and nothing already held is lost.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/types.h"

namespace mob {

// 64 MB of code-page bytes (or as many UTF-16 units): far more than anyone copies on
// purpose, and small enough that a copy, its list-box row and a join of it fit together.
inline constexpr std::size_t MiB = std::size_t(1) << 20;
inline constexpr std::size_t DefaultTextLimit = 64 * MiB;
// The registry value under ClipOption that keeps the limit: a DWORD in megabytes, set on the
// property dialog's page 詳細 (or by hand) and written with the other options once it is set.
inline constexpr const char* TextLimitValueName = "TextLimitMB";
// A larger limit would let one copy take most of a 32-bit address space.
inline constexpr std::uint32_t MaxTextLimitMB = 1024;

// The limit a stored value gives: values outside 1 to MaxTextLimitMB keep the default.
std::size_t TextLimitOf(std::int64_t megabytes);

// A list file is held whole, with a node and a list-box row per entry: at about 110 bytes
// per empty entry under Wine, four million entries take some 450 MB, a million-entry history
// loads as ever, and 30 MB of 0 bytes (30 million entries) is refused instead of ending the
// start. The bytes are held about four times over (the file, the entries, the rows in
// UTF-16), so 256 MB of them is the most a list file may have, or the text limit when that
// was raised beyond it.
inline constexpr std::size_t MaxListEntries = 4000000;
inline constexpr std::size_t MaxListFileBytes = 256 * MiB;
// Key bindings, hotkeys and user commands are a few bytes per key; no keyboard has keys
// for more than a megabyte of them, and each record read becomes a node (a hotkey a system
// call), so a file past this is no file of ours.
inline constexpr std::size_t MaxKeyFileBytes = 1 * MiB;

// Why a list file's bytes cannot be held, or Holdable.
enum class TListBound { Holdable, TooManyEntries, TooLarge, EntryTooLarge };
TListBound CheckListFile(const AnsiText& bytes, std::size_t textLimit);

// The size as users read it: "約 191 MB、200,000,000 バイト", or "512 バイト".
Utf8Text SizeText(std::uint64_t bytes);

} // namespace mob
