// An in-memory registry under the current user: keys by path, typed values by name, and a
// record of every read and write so that a test sees what was asked and in which order.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/registry.h"

namespace mob::test {

class FakeRegistry : public IRegistry {
  public:
    using Values = std::map<std::string, TRegValue>;

    bool KeyExists(const std::string& key) override { return Keys.count(key) != 0; }

    std::optional<TRegValue> Read(const std::string& key, const std::string& name) override {
        Reads.push_back({key, name});
        auto k = Keys.find(key);
        if (k == Keys.end()) return std::nullopt;
        auto v = k->second.find(name);
        if (v == k->second.end()) return std::nullopt;
        return v->second;
    }

    bool Write(const std::string& key, const std::string& name, const TRegValue& value) override {
        Writes.push_back({key, name});
        // A registry the user may not write to: not even the key can be created.
        if (ReadOnly) return false;
        CreateKey(key);
        if (Refused.count(name)) return false;
        Keys[key][name] = value;
        return true;
    }

    bool Erase(const std::string& key, const std::string& name) override {
        Erases.push_back({key, name});
        auto k = Keys.find(key);
        if (k == Keys.end() || !k->second.count(name)) return true;
        if (ReadOnly || Refused.count(name)) return false;
        k->second.erase(name);
        return true;
    }

    // Creates the key and every key above it, as RegCreateKeyEx does.
    void CreateKey(const std::string& key) {
        for (std::size_t at = key.find('\\', 1); at != std::string::npos;
             at = key.find('\\', at + 1))
            Keys[key.substr(0, at)];
        Keys[key];
    }

    void SetDword(const std::string& key, const std::string& name, std::uint32_t v) {
        CreateKey(key);
        Keys[key][name] = Dword(v);
    }

    void SetBinary(const std::string& key, const std::string& name,
                   std::vector<std::uint8_t> bytes) {
        CreateKey(key);
        Keys[key][name] = TRegValue{RegType::Binary, std::move(bytes)};
    }

    void SetValue(const std::string& key, const std::string& name, TRegValue value) {
        CreateKey(key);
        Keys[key][name] = std::move(value);
    }

    static TRegValue Dword(std::uint32_t v) {
        return TRegValue{RegType::Dword,
                         {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
    }

    std::map<std::string, Values> Keys;
    std::set<std::string> Refused; // value names the registry will not store
    bool ReadOnly = false;
    std::vector<std::pair<std::string, std::string>> Reads;
    std::vector<std::pair<std::string, std::string>> Writes;
    std::vector<std::pair<std::string, std::string>> Erases;
};

} // namespace mob::test
