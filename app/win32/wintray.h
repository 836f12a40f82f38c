// The notification area over shell32: Shell_NotifyIconA with the 88-byte ANSI record, and
// icons from the program's own resources.
#pragma once

#include <windows.h>

#include "app/tasktray.h"

namespace mob::win {

class TWinTrayShell : public ITrayShell {
  public:
    // The instance whose resources LoadIconResource reads: the program's own.
    explicit TWinTrayShell(HINSTANCE instance) : instance_(instance) {}
    bool AddIcon(const TNotifyRecord& record) override;
    bool DeleteIcon(const TNotifyRecord& record) override;
    std::uint32_t LastError() const override { return lastError_; }
    Hicon LoadIconResource(const Utf8Text& name) override;

  private:
    bool Notify(DWORD message, const TNotifyRecord& record);
    HINSTANCE instance_;
    std::uint32_t lastError_ = 0;
};

} // namespace mob::win
