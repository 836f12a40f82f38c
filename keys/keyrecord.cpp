/*
 * Converts key records to bytes and back by shifting, so the layout depends on neither the
 * machine's byte order nor struct padding.
 */
#include "keys/keyrecord.h"

namespace mob {

std::string EncodeKeyRecords(std::span<const TKeyRecord> records) {
    std::string bytes;
    bytes.reserve(records.size() * KeyRecordSize);
    for (const TKeyRecord& r : records) {
        // Unsigned, so that a negative command splits into plain bytes: -2 is stored as FE FF FF
        // FF.
        const auto command = static_cast<std::uint32_t>(r.Command);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((command >> shift) & 0xFF));
        bytes.push_back(static_cast<char>(r.Code & 0xFF));
        bytes.push_back(static_cast<char>(r.Code >> 8));
        bytes.push_back(static_cast<char>(r.Shift));
    }
    return bytes;
}

std::vector<TKeyRecord> DecodeKeyRecords(std::string_view bytes) {
    std::vector<TKeyRecord> records;
    records.reserve(bytes.size() / KeyRecordSize);
    // at never passes the size, so the unsigned subtraction cannot wrap; 16 bytes give records at
    // 0 and 7, and the last 2 are dropped.
    for (std::size_t at = 0; bytes.size() - at >= KeyRecordSize; at += KeyRecordSize) {
        auto byte = [&](std::size_t i) -> std::uint32_t {
            // Where char is signed, a byte from 0x80 up would otherwise fill the higher bytes with
            // ones.
            return static_cast<unsigned char>(bytes[at + i]);
        };
        TKeyRecord r;
        r.Command =
            static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        r.Code = static_cast<std::uint16_t>(byte(4) | byte(5) << 8);
        r.Shift = static_cast<std::uint8_t>(byte(6));
        records.push_back(r);
    }
    return records;
}

} // namespace mob
