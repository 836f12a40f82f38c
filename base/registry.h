// Typed values under HKEY_CURRENT_USER, as the settings need them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mob {

// The registry layer's error, with its message text ("'%s' のﾃﾞｰﾀ型が不正です" and the like).
class ERegistryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// String and MultiString are REG_SZ and REG_MULTI_SZ: their Data is the program's own UTF-8,
// turned into UTF-16 at the Win32 edge. A String holds its text without a terminating 0; a
// MultiString holds each of its texts followed by one 0 byte (TextListValue, TextListOf).
enum class RegType { None, Dword, Binary, Other, String, MultiString };

struct TRegValue {
    RegType Type = RegType::None;
    std::vector<std::uint8_t> Data;
};

TRegValue TextValue(const std::string& utf8);
TRegValue TextListValue(const std::vector<std::string>& utf8);
// The text of a String, up to a 0 byte that may have come with it; nullopt for any other type.
std::optional<std::string> TextOf(const TRegValue& value);
// The texts of a MultiString, without the empty ones that a stray 0 makes; nullopt for any
// other type.
std::optional<std::vector<std::string>> TextListOf(const TRegValue& value);

class IRegistry {
  public:
    virtual ~IRegistry() = default;
    // Key paths from the root, with a leading backslash.
    virtual bool KeyExists(const std::string& key) = 0;
    // nullopt when the value does not exist.
    virtual std::optional<TRegValue> Read(const std::string& key, const std::string& name) = 0;
    // Creates the key and any missing key above it; false when the value was not stored.
    virtual bool Write(const std::string& key, const std::string& name, const TRegValue& value) = 0;
    // Removes the value; true when no such value is left (also when there was none).
    virtual bool Erase(const std::string& key, const std::string& name) = 0;
};

} // namespace mob
