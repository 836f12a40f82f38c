#include "base/win32/winregistry.h"

#include "base/win32/wintext.h"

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
    default:
        value.Type = RegType::Other;
        break;
    }
    return value;
}

bool TWinRegistry::Write(const std::string& key, const std::string& name, const TRegValue& value) {
    DWORD type = 0;
    if (value.Type == RegType::Dword && value.Data.size() == 4)
        type = REG_DWORD;
    else if (value.Type == RegType::Binary)
        type = REG_BINARY;
    else
        return false;
    TRegKey k;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SubKey(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        WriteAccess, nullptr, k.Out(), nullptr) != ERROR_SUCCESS)
        return false;
    return RegSetValueExW(k.Get(), WideName(name).c_str(), 0, type,
                          value.Data.empty() ? nullptr : value.Data.data(),
                          static_cast<DWORD>(value.Data.size())) == ERROR_SUCCESS;
}

} // namespace mob::win
