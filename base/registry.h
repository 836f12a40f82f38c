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

enum class RegType { None, Dword, Binary, Other };

struct TRegValue {
    RegType Type = RegType::None;
    std::vector<std::uint8_t> Data;
};

class IRegistry {
  public:
    virtual ~IRegistry() = default;
    // Key paths from the root, with a leading backslash.
    virtual bool KeyExists(const std::string& key) = 0;
    // nullopt when the value does not exist.
    virtual std::optional<TRegValue> Read(const std::string& key, const std::string& name) = 0;
    // Creates the key and any missing key above it; false when the value was not stored.
    virtual bool Write(const std::string& key, const std::string& name, const TRegValue& value) = 0;
};

} // namespace mob
