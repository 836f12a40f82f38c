// What key-stroke playback asks of the system: synthesized key events, the live state of a
// key, a pause, and which window (of which process) is in front.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace mob {

// keybd_event's flag for a key release; 0 is a press.
inline constexpr std::uint32_t KeyEventKeyUp = 2;

class IKeyInput {
  public:
    virtual ~IKeyInput() = default;
    // keybd_event with exactly these arguments.
    virtual void KeyEvent(std::uint8_t key, std::uint8_t scan, std::uint32_t flags,
                          std::uintptr_t extraInfo) = 0;
    // GetAsyncKeyState: the key is down at this moment (physically or by synthesized input).
    virtual bool KeyDownNow(std::uint8_t key) = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // GetForegroundWindow; none while the system is between two windows.
    virtual Hwnd ForegroundWindow() = 0;
    // GetWindowThreadProcessId: the process that owns the window, 0 for no window.
    virtual std::uint32_t WindowProcess(Hwnd wnd) = 0;
    // A top-level window of this program other than the list window: one of its dialogs.
    virtual bool IsOwnDialog(Hwnd wnd, Hwnd listWindow) = 0;
};

} // namespace mob
