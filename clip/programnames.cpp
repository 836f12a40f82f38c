/*
 * Folds program names to lower case by fixed code-point ranges and compares the results, so the
 * outcome does not hang on the system's locale. A caller cuts a path with ProgramFileName first,
 * since the comparisons fold their arguments whole and strip no folder. FoldedName decodes, folds
 * and encodes again, and both comparisons rest on it.
 */
#include "clip/programnames.h"

#include <cstdint>
#include <string>

namespace mob {

namespace {

char32_t LowerOf(char32_t c) {
    // 0xD7 is the multiplication sign, inside the accented capitals but no letter; 0x3A2 is
    // unassigned.
    const bool upper = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
                       (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F) ||
                       (c >= 0xFF21 && c <= 0xFF3A);
    if (upper) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50; // Ѐ to Џ
    return c;
}

// Has no four-byte form, so c must stay below 0x10000; FoldedName decodes at most three bytes.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

Utf8Text ProgramFileName(const Utf8Text& path) {
    const Utf8Text::size_type slash = path.find_last_of("\\/");
    // A path ending in a slash gives an empty name, which IsExcludedProgram never matches.
    return slash == Utf8Text::npos ? path : path.substr(slash + 1);
}

Utf8Text FoldedName(const Utf8Text& name) {
    const std::string& bytes = name.Bytes();
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<std::uint8_t>(bytes[i]);
        auto continuation = [&](std::size_t at) {
            return at < bytes.size() && (static_cast<std::uint8_t>(bytes[at]) & 0xC0) == 0x80;
        };
        auto low6 = [&](std::size_t at) {
            return static_cast<char32_t>(static_cast<std::uint8_t>(bytes[at]) & 0x3F);
        };
        // Only the letters that fold have two or three bytes; the rest is copied as it is.
        if (b0 >= 0xC2 && b0 <= 0xDF && continuation(i + 1)) {
            // For example D0 A0 is U+0420, folds to U+0440 and goes out as D1 80: the lead byte
            // can change, the length does not.
            AppendUtf8(out, LowerOf(static_cast<char32_t>(b0 & 0x1F) << 6 | low6(i + 1)));
            i += 2;
        } else if (b0 == 0xEF && continuation(i + 1) && continuation(i + 2)) {
            AppendUtf8(out,
                       LowerOf(static_cast<char32_t>(0xF) << 12 | low6(i + 1) << 6 | low6(i + 2)));
            i += 3;
        } else {
            // A stray byte from 0x80 up must bypass LowerOf, which would take a lone C3 for a
            // letter and make it E3.
            out.push_back(static_cast<char>(b0 < 0x80 ? LowerOf(b0) : b0));
            ++i;
        }
    }
    return Utf8Text(std::move(out));
}

bool SameProgramName(const Utf8Text& a, const Utf8Text& b) {
    return FoldedName(a) == FoldedName(b);
}

bool IsExcludedProgram(const std::vector<Utf8Text>& listed, const Utf8Text& program) {
    // Without this an empty entry in the list would match every unknown program.
    if (program.empty()) return false;
    const Utf8Text folded = FoldedName(program);
    for (const Utf8Text& name : listed)
        if (FoldedName(name) == folded) return true;
    return false;
}

} // namespace mob
