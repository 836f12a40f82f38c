#include "app/tasktray.h"

#include <cstring>

namespace mob {

namespace {
const char TipTooLong[] = "タスクトレイのアイコンタイトルは63文字までです";
const char ShellRefused[] = "Shell_NotifyIcon()の呼び出しに失敗しました";
} // namespace

ETrayErr::ETrayErr(const Utf8Text& detail, std::uint32_t errorCode)
    : std::runtime_error(("RASエラー : " + detail).Bytes()), errorCode_(errorCode), detail_(detail) {}

TTaskTray::TTaskTray(ITrayShell& shell, Hwnd owner, Hicon icon, const Utf8Text& iconResourceName,
                     const AnsiText& tip)
    : shell_(shell), owner_(owner) {
    record_.hWnd = owner;
    record_.hIcon = iconResourceName.empty() ? icon : shell_.LoadIconResource(iconResourceName);
    // The record holds 63 bytes and the zero. A longer tip is refused rather than cut,
    // which could split a double-byte character, and before anything is added.
    if (tip.size() > TNotifyRecord::TipSize - 1) throw ETrayErr(TipTooLong, 0);
    std::memcpy(record_.szTip, tip.data(), tip.size());
    record_.szTip[tip.size()] = '\0';
    if (!shell_.AddIcon(record_)) throw ETrayErr(ShellRefused, shell_.LastError());
}

TTaskTray::~TTaskTray() {
    try {
        shell_.DeleteIcon(record_);
    } catch (...) {
        // Nothing may leave a destructor; the shell drops an icon whose window is gone.
    }
}

bool TTaskTray::AddAgain() noexcept {
    try {
        return shell_.AddIcon(record_);
    } catch (...) {
        return false;
    }
}

} // namespace mob
