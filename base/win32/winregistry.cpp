#include "base/win32/winregistry.h"

#include "base/win32/wintext.h"

#include <cstring>
#include <vector>

namespace mob::win {

namespace {

// Reads ask for no more than reading, so that a key the user may read but not change (set
// so by an administrator, say) still loads; writes ask for what they need.
constexpr REGSAM ReadAccess = KEY_READ;
constexpr REGSAM WriteAccess = KEY_READ | KEY_WRITE;

// Our key paths and value names are the program's own UTF-8 strings.
std::wstring WideName(const std::string& name) { return WideFromUtf8(Utf8Text(name)); }

// Our key paths start at the root with a backslash; the API takes them without it.
std::wstring SubKey(const std::string& key) {
    return WideName(!key.empty() && key[0] == '\\' ? key.substr(1) : key);
}

bool OpenToRead(const std::string& key, TRegKey& out) {
    return RegOpenKeyExW(HKEY_CURRENT_USER, SubKey(key).c_str(), 0, ReadAccess, out.Out()) ==
           ERROR_SUCCESS;
}

// A String's or MultiString's UTF-16 units (an odd last byte dropped) as the UTF-8 the seam
// carries, with the 0 units that separate and end the texts kept as 0 bytes.
std::vector<std::uint8_t> Utf8Data(const std::vector<std::uint8_t>& raw) {
    std::wstring units(raw.size() / sizeof(wchar_t), L'\0');
    if (!units.empty()) std::memcpy(units.data(), raw.data(), units.size() * sizeof(wchar_t));
    const std::string utf8 = Utf8FromWide(units).Bytes();
    return std::vector<std::uint8_t>(utf8.begin(), utf8.end());
}

// The seam's UTF-8 as the UTF-16 bytes the API stores, ended as the type asks: one 0 unit
// after a string, and one more after the last text of a multi-string (two for an empty one).
std::vector<std::uint8_t> Utf16Data(const TRegValue& value) {
    std::wstring units = WideFromUtf8(Utf8Text(std::string(value.Data.begin(), value.Data.end())));
    if (value.Type == RegType::MultiString && units.empty()) units.push_back(L'\0');
    units.push_back(L'\0');
    std::vector<std::uint8_t> bytes(units.size() * sizeof(wchar_t));
    std::memcpy(bytes.data(), units.data(), bytes.size());
    return bytes;
}

} // namespace

TRegKey::~TRegKey() {
    if (key_) RegCloseKey(key_);
}

bool TWinRegistry::KeyExists(const std::string& key) {
    TRegKey k;
    return OpenToRead(key, k);
}

std::optional<TRegValue> TWinRegistry::Read(const std::string& key, const std::string& name) {
    TRegKey k;
    if (!OpenToRead(key, k)) return std::nullopt;
    const std::wstring wname = WideName(name);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(k.Get(), wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    TRegValue value;
    // The value may grow between the two calls; ask again with the new size.
    for (;;) {
        value.Data.resize(size);
        DWORD got = size;
        LONG rc = RegQueryValueExW(k.Get(), wname.c_str(), nullptr, &type,
                                   value.Data.empty() ? nullptr : value.Data.data(), &got);
        if (rc == ERROR_MORE_DATA) {
            size = got > size ? got : size * 2 + 16;
            continue;
        }
        if (rc != ERROR_SUCCESS) return std::nullopt;
        value.Data.resize(got);
        break;
    }
    switch (type) {
    case REG_DWORD:
        value.Type = RegType::Dword;
        break;
    case REG_BINARY:
        value.Type = RegType::Binary;
        break;
    case REG_SZ:
        value.Type = RegType::String;
        value.Data = Utf8Data(value.Data);
        break;
    case REG_MULTI_SZ:
        value.Type = RegType::MultiString;
        value.Data = Utf8Data(value.Data);
        break;
    default:
        value.Type = RegType::Other;
        break;
    }
    return value;
}

bool TWinRegistry::Write(const std::string& key, const std::string& name, const TRegValue& value) {
    DWORD type = 0;
    std::vector<std::uint8_t> units;
    const std::vector<std::uint8_t>* data = &value.Data;
    if (value.Type == RegType::Dword && value.Data.size() == 4) {
        type = REG_DWORD;
    } else if (value.Type == RegType::Binary) {
        type = REG_BINARY;
    } else if (value.Type == RegType::String || value.Type == RegType::MultiString) {
        type = value.Type == RegType::String ? REG_SZ : REG_MULTI_SZ;
        units = Utf16Data(value);
        data = &units;
    } else {
        return false;
    }
    TRegKey k;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SubKey(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        WriteAccess, nullptr, k.Out(), nullptr) != ERROR_SUCCESS)
        return false;
    return RegSetValueExW(k.Get(), WideName(name).c_str(), 0, type,
                          data->empty() ? nullptr : data->data(),
                          static_cast<DWORD>(data->size())) == ERROR_SUCCESS;
}

bool TWinRegistry::Erase(const std::string& key, const std::string& name) {
    TRegKey k;
    const LONG opened =
        RegOpenKeyExW(HKEY_CURRENT_USER, SubKey(key).c_str(), 0, KEY_SET_VALUE, k.Out());
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    const LONG deleted = RegDeleteValueW(k.Get(), WideName(name).c_str());
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

} // namespace mob::win
