/*
 * Converts between UTF-8 texts and the raw bytes of a typed registry value. The writing functions
 * set the type that the reading ones check, and the reading side also accepts bytes that it would
 * not have written itself.
 */
#include "base/registry.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace mob {

TRegValue TextValue(const std::string& utf8) {
    return TRegValue{RegType::String, std::vector<std::uint8_t>(utf8.begin(), utf8.end())};
}

TRegValue TextListValue(const std::vector<std::string>& utf8) {
    TRegValue value{RegType::MultiString, {}};
    for (const std::string& text : utf8) {
        value.Data.insert(value.Data.end(), text.begin(), text.end());
        // "a" and "bc" become the bytes a 0 b c 0. An empty text adds a lone 0, which TextListOf
        // drops on reading.
        value.Data.push_back(0);
    }
    return value;
}

std::optional<std::string> TextOf(const TRegValue& value) {
    if (value.Type != RegType::String) return std::nullopt;
    std::string text(value.Data.begin(), value.Data.end());
    if (const std::size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
    return text;
}

std::optional<std::vector<std::string>> TextListOf(const TRegValue& value) {
    if (value.Type != RegType::MultiString) return std::nullopt;
    std::vector<std::string> texts;
    std::string text;
    // A last text without its 0 byte (a value another program cut short) still counts.
    for (const std::uint8_t byte : value.Data) {
        if (byte != 0) {
            text.push_back(static_cast<char>(byte));
        } else if (!text.empty()) {
            texts.push_back(std::move(text));
            // A moved-from string has no promised contents, so it is emptied before the next text.
            text.clear();
        }
    }
    if (!text.empty()) texts.push_back(std::move(text));
    return texts;
}

} // namespace mob
