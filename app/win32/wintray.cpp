#include "app/win32/wintray.h"

#include <shellapi.h>

#include <cstring>

#include "base/win32/wintext.h"

namespace mob::win {

// The first layout of the record, which every shell takes; 88 bytes in a 32-bit program.
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == TNotifyRecord::Size);
static_assert(sizeof(void*) != 4 || sizeof(TNotifyRecord) == TNotifyRecord::Size);
static_assert(sizeof(NOTIFYICONDATAA::szTip) >= TNotifyRecord::TipSize);

bool TWinTrayShell::Notify(DWORD message, const TNotifyRecord& record) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = H(record.hWnd);
    data.uID = record.uID;
    data.uFlags = record.uFlags;
    data.uCallbackMessage = record.uCallbackMessage;
    data.hIcon = static_cast<HICON>(record.hIcon);
    std::memcpy(data.szTip, record.szTip, TNotifyRecord::TipSize);
    // The tip is the clipboard kind of text, bytes in the ANSI code page: hence the A call.
    if (Shell_NotifyIconA(message, &data)) return true;
    // Read at once, before any other call can overwrite it.
    lastError_ = GetLastError();
    return false;
}

bool TWinTrayShell::AddIcon(const TNotifyRecord& record) {
    return Notify(NIM_ADD, record);
}

bool TWinTrayShell::DeleteIcon(const TNotifyRecord& record) {
    return Notify(NIM_DELETE, record);
}

Hicon TWinTrayShell::LoadIconResource(const Utf8Text& name) {
    return static_cast<Hicon>(LoadIconW(instance_, WideFromUtf8(name).c_str()));
}

} // namespace mob::win
