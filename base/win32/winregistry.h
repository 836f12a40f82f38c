// Typed values under HKEY_CURRENT_USER through the registry API.
#pragma once

#include <windows.h>

#include "base/registry.h"

namespace mob::win {

// An open registry key, closed when it goes.
class TRegKey {
  public:
    TRegKey() = default;
    ~TRegKey();
    TRegKey(const TRegKey&) = delete;
    TRegKey& operator=(const TRegKey&) = delete;
    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

class TWinRegistry : public IRegistry {
  public:
    bool KeyExists(const std::string& key) override;
    std::optional<TRegValue> Read(const std::string& key, const std::string& name) override;
    bool Write(const std::string& key, const std::string& name, const TRegValue& value) override;
    bool Erase(const std::string& key, const std::string& name) override;
};

} // namespace mob::win
