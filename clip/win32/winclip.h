// Win32 implementations of the clipboard seams: the shared hidden window, the viewer chain
// and text access (CF_TEXT with CF_UNICODETEXT).
#pragma once

#include <windows.h>

#include <memory>

#include "clip/bwindow.h"
#include "clip/cliptext.h"
#include "clip/clipvw.h"

namespace mob::win {

class THiddenWindowHost : public IHiddenWindowHost {
  public:
    explicit THiddenWindowHost(HINSTANCE instance) : instance_(instance) {}
    Hwnd CreateSharedWindow() override;
    void SendClose(Hwnd wnd) override;
    void StartTimer(Hwnd wnd, WParam id, UInt ms) override;
    void StopTimer(Hwnd wnd, WParam id) override;
    void Post(Hwnd wnd, UInt message, WParam wParam, LParam lParam) override;

  private:
    HINSTANCE instance_;
};

class TClipChain : public IClipChain {
  public:
    // How long a next viewer may take over one notification before it is passed over.
    static constexpr UINT ForwardTimeoutMs = 1000;
    Hwnd Join(Hwnd viewer) override;
    void Leave(Hwnd viewer, Hwnd next) override;
    LResult Forward(Hwnd next, UInt message, WParam wParam, LParam lParam) override;
    bool Listen(Hwnd wnd) override;
    void StopListening(Hwnd wnd) override;
    std::uint32_t Sequence() override;
};

// Another program often holds the clipboard open for a moment: opening is retried with
// short pauses, about half a second in all, before a read or write gives up. Without a
// pause the tries follow one another at once, a few server calls in all.
class TClipboardSession {
  public:
    explicit TClipboardSession(HWND owner, int tries = OpenTries, DWORD pauseMs = RetryPauseMs);
    ~TClipboardSession();
    TClipboardSession(const TClipboardSession&) = delete;
    TClipboardSession& operator=(const TClipboardSession&) = delete;
    bool IsOpen() const { return open_; }

    static constexpr int OpenTries = 12;
    static constexpr DWORD RetryPauseMs = 40;
    // The history's look at a change: a program that copies again and again holds the
    // clipboard most of the time and lets go of it for moments only, so a look tries a few
    // times in a row, never pausing.
    static constexpr int LookTries = 4;

  private:
    bool open_ = false;
};

class TWinClipText : public TClipText {
  public:
    using TClipText::TClipText;
    void GetText(TClipEntry& text) override;
    bool SetText(const TClipEntry& text) override;
    bool AsksNotToRecord() override;
    TChangeRead ReadChange(TClipEntry& text) override;
};

} // namespace mob::win
