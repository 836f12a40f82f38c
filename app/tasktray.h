// The notification-area icon: while the program is resident, its only visible sign. The
// icon is added for the list window and removed again; the shell itself sits behind a small
// seam so that the rules here run without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "base/types.h"

namespace mob {

using Hicon = void*; // HICON

// The error of the icon wrapper. The message never shows the code: a user cannot act on it,
// and whoever can reads it from the object.
class ETrayErr : public std::runtime_error {
  public:
    ETrayErr(const Utf8Text& detail, std::uint32_t errorCode);
    std::uint32_t ErrorCode() const { return errorCode_; }
    const Utf8Text& Detail() const { return detail_; }

  private:
    std::uint32_t errorCode_;
    Utf8Text detail_;
};

// The fields of the shell's 88-byte ANSI notify record (the first, smallest layout, which
// every shell accepts). The Win32 side copies them into the real record.
struct TNotifyRecord {
    static constexpr std::uint32_t Size = 88;
    static constexpr std::size_t TipSize = 64; // the last byte is the terminating zero
    static constexpr std::uint32_t Id = 1;
    static constexpr std::uint32_t Flags = 7; // NIF_MESSAGE | NIF_ICON | NIF_TIP

    std::uint32_t cbSize = Size;
    Hwnd hWnd = nullptr;
    std::uint32_t uID = Id;
    std::uint32_t uFlags = Flags;
    std::uint32_t uCallbackMessage = msg::TrayNotify;
    Hicon hIcon = nullptr;
    char szTip[TipSize] = {};

    bool operator==(const TNotifyRecord&) const = default;
};

// What the icon asks of the shell.
class ITrayShell {
  public:
    virtual ~ITrayShell() = default;
    // Shell_NotifyIcon with NIM_ADD and NIM_DELETE; false when the shell refuses.
    virtual bool AddIcon(const TNotifyRecord& record) = 0;
    virtual bool DeleteIcon(const TNotifyRecord& record) = 0;
    // The system error code of the last refused call.
    virtual std::uint32_t LastError() const = 0;
    // An icon from the program's own resources by name; none when there is no such icon.
    virtual Hicon LoadIconResource(const Utf8Text& name) = 0;
};

class TTaskTray {
  public:
    // Adds the icon through the shell for the owner window, which then receives its mouse notifications as
    // msg::TrayNotify. With a resource name the icon is that one of the program's own
    // resources, else the given handle. The tip counts ANSI bytes: at most 63. Throws
    // ETrayErr when the tip is too long (no shell call then) or the shell refuses.
    TTaskTray(ITrayShell& shell, Hwnd owner, Hicon icon, const Utf8Text& iconResourceName,
              const AnsiText& tip);
    // Removes the icon. A refusal is ignored: it is the end of the program or of the icon,
    // and there is nothing left to do about it.
    ~TTaskTray();
    TTaskTray(const TTaskTray&) = delete;
    TTaskTray& operator=(const TTaskTray&) = delete;

    // Adds the same icon once more, for a shell that has re-created the task bar (the
    // registered message "TaskbarCreated") and so forgotten every icon. Never throws.
    bool AddAgain() noexcept;

    const TNotifyRecord& Record() const { return record_; }
    Hwnd Owner() const { return owner_; }

  private:
    ITrayShell& shell_;
    TNotifyRecord record_;
    Hwnd owner_;
};

} // namespace mob
