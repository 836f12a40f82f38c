// The placement record: where and how the list window places itself against the window
// that becomes active. All zero at start.
#pragma once

#include <cstdint>

namespace mob {

struct TWndPos {
    std::uint16_t Pos = 0;     // 0 none, 1-4 beside a side, 5-8 inside a corner
    std::uint16_t Scale = 0;   // bit 1 width, bit 2 height
    std::uint16_t Correct = 0; // bits 1 title bar, 2 menu bar, 4 scroll bars, 8 offsets
    std::uint16_t Unused1 = 0;
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::uint8_t ForeGround = 0;
    std::uint8_t Unused2[3] = {0, 0, 0};
};

} // namespace mob
