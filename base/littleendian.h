// Little-endian numbers of so many bytes, as the program's own file formats store them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace mob::le {

inline void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller has checked that the bytes are there.
inline std::uint64_t Get(const char* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    return value;
}

// Four bytes at once, for the loops over whole files: the byte-by-byte form above costs a
// 32-bit build several times as much there.
inline std::uint32_t Get32(const char* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    value = __builtin_bswap32(value);
#endif
    return value;
}

} // namespace mob::le
