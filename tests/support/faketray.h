// An in-memory notification area: the icons it shows, keyed as the shell keys them (owner
// window and id), what was asked of it, and refusals on demand.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/tasktray.h"

namespace mob::test {

class FakeTrayShell : public ITrayShell {
  public:
    using Key = std::pair<Hwnd, std::uint32_t>;

    bool AddIcon(const TNotifyRecord& record) override {
        Calls.push_back("add");
        // Like the real shell, an icon that is already there is not added twice.
        if (RefuseAdd || Icons.count({record.hWnd, record.uID})) return Refuse();
        Icons[{record.hWnd, record.uID}] = record;
        return true;
    }
    bool DeleteIcon(const TNotifyRecord& record) override {
        Calls.push_back("delete");
        if (RefuseDelete || !Icons.erase({record.hWnd, record.uID})) return Refuse();
        return true;
    }
    std::uint32_t LastError() const override { return lastError_; }
    Hicon LoadIconResource(const Utf8Text& name) override {
        Calls.push_back(("load " + name).Bytes());
        auto it = Resources.find(name);
        return it == Resources.end() ? nullptr : it->second;
    }

    // The task bar re-created: every icon is forgotten.
    void Restart() { Icons.clear(); }

    std::map<Key, TNotifyRecord> Icons;
    std::map<Utf8Text, Hicon> Resources;
    std::vector<std::string> Calls;
    bool RefuseAdd = false;
    bool RefuseDelete = false;
    std::uint32_t ErrorOnRefusal = 1460; // ERROR_TIMEOUT, as a busy shell reports

  private:
    bool Refuse() {
        lastError_ = ErrorOnRefusal;
        return false;
    }
    std::uint32_t lastError_ = 0;
};

} // namespace mob::test
