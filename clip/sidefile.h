// The side file of a list file: the exact UTF-16 texts of the entries that have one, kept
// in a file of their own beside the list file ("Text.200" has "TextW.200"), so that the
// list file keeps its format and everything that reads it now still reads it. A side file
// is trusted only when it belongs to the very bytes of the list file read with it: a list
// file that another program edited, or a side file that is cut or damaged, costs the exact
// texts, never an entry.
//
// Format, all numbers little-endian:
//   8 bytes   "MobreyW1"
//   8 bytes   the size of the list file it belongs to
//   8 bytes   SideHash of the list file's bytes
//   4 bytes   the number of records, then the records in rising entry order:
//             4 bytes  the entry's position in the list file, 0 for its first entry
//             4 bytes  the text's length in UTF-16 code units, at least 1
//             2 bytes  for each code unit of the text (none is 0)
//   8 bytes   SideHash of every byte before it
// A 0-byte side file, or none, says that no entry has an exact text of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"

namespace mob {

struct TSideText {
    std::uint32_t Entry; // position in the list file, from its first entry
    WideText Text;
};

std::string SideFileName(const std::string& listFile);

// FNV-1a (64 bits) over the bytes taken as 8-byte little-endian words, then over the bytes
// left at the end one by one: fast enough to bind a side file to a list file of a hundred
// megabytes.
std::uint64_t SideHash(const char* data, std::size_t size);

// The side file of a list file whose entries at these positions have these exact texts;
// empty when none has one.
std::string SideFileBytes(const std::string& listFile, const std::vector<TSideText>& texts);

// The exact texts that a side file gives the entries of a list file of so many entries.
// False, and no text at all, when it does not belong to those bytes or is damaged anywhere.
bool ReadSideFile(const std::string& side, const std::string& listFile, std::size_t entries,
                  std::vector<TSideText>& texts);

} // namespace mob
