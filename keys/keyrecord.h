// The 7-byte record of the key-binding and hotkey files: command number (signed 32-bit),
// key code (16-bit), shift state (one byte), little-endian, one record after another with
// no header. Standard library only, so that the build-time generator of the default files
// shares it with the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mob {

struct TKeyRecord {
    std::int32_t Command = 0;
    std::uint16_t Code = 0;
    std::uint8_t Shift = 0;

    friend bool operator==(const TKeyRecord&, const TKeyRecord&) = default;
};

inline constexpr std::size_t KeyRecordSize = 7;

// Exactly KeyRecordSize bytes per record, in sequence order.
std::string EncodeKeyRecords(std::span<const TKeyRecord> records);
// Every whole record of the bytes; a shorter piece at the end (a cut file) is left out.
std::vector<TKeyRecord> DecodeKeyRecords(std::string_view bytes);

} // namespace mob
