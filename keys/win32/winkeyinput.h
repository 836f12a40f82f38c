// Key-stroke playback's system calls over user32 and kernel32.
#pragma once

#include "keys/keyinput.h"

namespace mob::win {

class TWinKeyInput : public IKeyInput {
  public:
    // Only queues the input: the call can return before the target has handled the key.
    void KeyEvent(std::uint8_t key, std::uint8_t scan, std::uint32_t flags,
                  std::uintptr_t extraInfo) override;
    bool KeyDownNow(std::uint8_t key) override;
    void Sleep(std::uint32_t milliseconds) override;
    Hwnd ForegroundWindow() override;
    std::uint32_t WindowProcess(Hwnd wnd) override;
    // True for any window of this process except the list window; false for no window.
    bool IsOwnDialog(Hwnd wnd, Hwnd listWindow) override;
};

} // namespace mob::win
