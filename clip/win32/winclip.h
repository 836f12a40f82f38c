// Win32 implementations of the clipboard seams: the shared hidden window, the viewer chain
// and text access (CF_TEXT with CF_UNICODETEXT).
#pragma once

#include <windows.h>

#include <memory>

#include "base/bwindow.h"
#include "clip/cliptext.h"
#include "clip/clipvw.h"
#include "ui/faults.h"

namespace mob::win {

class THiddenWindowHost : public IHiddenWindowHost {
  public:
    // What fails in the window's procedure is told to the reporter (none: dropped).
    explicit THiddenWindowHost(HINSTANCE instance, IFaultReporter* faults = nullptr)
        : instance_(instance), faults_(faults) {}
    Hwnd CreateSharedWindow() override;
    void SendClose(Hwnd wnd) override;
    void StartTimer(Hwnd wnd, WParam id, UInt ms) override;
    void StopTimer(Hwnd wnd, WParam id) override;
    void Post(Hwnd wnd, UInt message, WParam wParam, LParam lParam) override;

  private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    HINSTANCE instance_;
    IFaultReporter* faults_;
};

class TClipChain : public IClipChain {
  public:
    // How long a next viewer may take over one notification before it is passed over.
    static constexpr UINT ForwardTimeoutMs = 1000;
    // How long leaving the chain may take before the program goes on without waiting for it.
    static constexpr DWORD LeaveTimeoutMs = ForwardTimeoutMs;
    Hwnd Join(Hwnd viewer) override;
    void Leave(Hwnd viewer, Hwnd next) override;
    LResult Forward(Hwnd next, UInt message, WParam wParam, LParam lParam) override;
    bool Listen(Hwnd wnd) override;
    void StopListening(Hwnd wnd) override;
    std::uint32_t Sequence() override;
};

// The clipboard opened for a window: a few tries in a row, a few server calls in all, and
// never a pause. Another program that holds it for longer is waited for by the caller, from
// a timer, so that the program's windows go on answering meanwhile.
class TClipboardSession {
  public:
    explicit TClipboardSession(HWND owner, int tries = OpenTries);
    ~TClipboardSession();
    TClipboardSession(const TClipboardSession&) = delete;
    TClipboardSession& operator=(const TClipboardSession&) = delete;
    bool IsOpen() const { return open_; }

    // A program that copies again and again holds the clipboard most of the time and lets
    // go of it for moments only, so each opening tries a few times in a row.
    static constexpr int OpenTries = 4;
    static constexpr int LookTries = OpenTries;

  private:
    bool open_ = false;
};

// The marks of a private copy, registered with the system once per clipboard text. Any one of
// them is enough: KeePass sets all three, KeePassXC only the second, Bitwarden only the third.
struct TPrivateMarks {
    UINT Ignore = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");
    UINT Exclude = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
    UINT CanInclude = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
};

class TWinClipText : public TClipText {
  public:
    using TClipText::TClipText;
    bool GetText(TClipEntry& text) override;
    bool SetText(const TClipEntry& text) override;
    bool AsksNotToRecord() override;
    TChangeRead ReadChange(TClipEntry& text) override;
    Utf8Text OwnerProgram() override;

  private:
    const TPrivateMarks marks_;
};

} // namespace mob::win
