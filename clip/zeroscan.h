// The entries of a list file end at 0 bytes: finding them is most of what reading a long
// history costs.
#pragma once

#include <cstdint>
#include <cstring>

namespace mob {

// The first 0 byte in [at, end), or end. Eight bytes a step: the C library's memchr that a
// 32-bit build gets under Wine looks at one byte at a time, three times slower.
inline const char* FindZero(const char* at, const char* end) {
    while (end - at >= 8) {
        std::uint32_t a, b;
        std::memcpy(&a, at, 4);
        std::memcpy(&b, at + 4, 4);
        // A word holds a 0 byte exactly when this leaves a high bit set.
        if (((a - 0x01010101u) & ~a & 0x80808080u) | ((b - 0x01010101u) & ~b & 0x80808080u)) break;
        at += 8;
    }
    while (at < end && *at)
        ++at;
    return at;
}

} // namespace mob
