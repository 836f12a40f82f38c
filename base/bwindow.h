// One hidden window, "_B_Window", shared by every object that wants system notifications
// (the clipboard viewer, the hotkey window). It is created with the first member and closed
// with the last; its window procedure offers each message to the members oldest first.
#pragma once

#include "base/nodelist.h"
#include "base/types.h"

namespace mob {

class IHiddenWindowHost;

class TBWindow {
  public:
    // Joins the host's shared window, which the first member makes.
    explicit TBWindow(IHiddenWindowHost& host);
    TBWindow(const TBWindow&) = delete;
    TBWindow& operator=(const TBWindow&) = delete;
    virtual ~TBWindow();

    // Sets handled when this member dealt with the message and its result is to be returned.
    virtual LResult WndProc(Hwnd wnd, UInt message, WParam wParam, LParam lParam, bool& handled);

    // A timer of this member on the shared window: msg::Timer with TimerId() as wParam every
    // ms milliseconds until stopped. The members share one window, so the id is the
    // member's own; starting it again restarts it.
    void StartTimer(UInt ms);
    void StopTimer();
    // msg::LookAgain with TimerId() as wParam, posted to the shared window: handled after
    // whatever is already waiting there, so the program answers in between.
    void PostLookAgain();
    WParam TimerId() const { return static_cast<WParam>(Id) + 1; }

    // The host whose window this member joined: it leaves the same one.
    IHiddenWindowHost& Host() const { return host_; }

    Hwnd Handle = nullptr;
    std::int32_t Id = 0;

  private:
    IHiddenWindowHost& host_;
};

class TWndProcNode : public TSmartNode {
  public:
    // The call goes through the virtual WndProc, so the member's most derived class answers.
    TBWindow* Obj = nullptr;
};

class TWndProcList : public TSmartList {
  public:
    Hwnd Handle = nullptr;
};

// The platform side of the shared window: registering the class and creating the window,
// and closing it again. The Win32 implementation routes the window's messages into
// DispatchSharedMessage; tests use a fake.
class IHiddenWindowHost {
  public:
    virtual ~IHiddenWindowHost() = default;
    // Registers the class (a repeated registration fails harmlessly) and creates the window;
    // none when it cannot be created.
    virtual Hwnd CreateSharedWindow() = 0;
    virtual void SendClose(Hwnd wnd) = 0;
    // SetTimer and KillTimer on the window: msg::Timer with the id every ms milliseconds.
    virtual void StartTimer(Hwnd wnd, WParam id, UInt ms) = 0;
    virtual void StopTimer(Hwnd wnd, WParam id) = 0;
    // PostMessage to the window.
    virtual void Post(Hwnd wnd, UInt message, WParam wParam, LParam lParam) = 0;

    // The members of the host's shared window: exists exactly while at least one TBWindow
    // of this host exists. The number the next member gets.
    TWndProcList* Members = nullptr;
    std::int32_t NextWindowId = 0;
    // How deep the members' work is in progress (SharedWindowInUse).
    int InUse = 0;
};
// The host of a run without windows (a test, a tool): its members have no window, and
// nothing they ask of it happens.
class TNoWindowHost : public IHiddenWindowHost {
  public:
    Hwnd CreateSharedWindow() override { return nullptr; }
    void SendClose(Hwnd) override {}
    void StartTimer(Hwnd, WParam, UInt) override {}
    void StopTimer(Hwnd, WParam) override {}
    void Post(Hwnd, UInt, WParam, LParam) override {}
};

// The shared window procedure without its fallback: true when a member took the message
// (result then holds its answer); false means the default window procedure answers.
bool DispatchSharedMessage(IHiddenWindowHost& host, Hwnd wnd, UInt message, WParam wParam,
                           LParam lParam, LResult& result);

// The members' work is in progress further up the stack: a message of the shared window, or
// the program's own work on the clipboard. A call in there that waits on another program (a
// notice passed on, the clipboard's owner asked for its data) lets the system deliver sent
// messages meanwhile, and one that ends the session must not free the members under it.
bool SharedWindowInUse(const IHiddenWindowHost& host);
class TSharedWindowUse {
  public:
    explicit TSharedWindowUse(IHiddenWindowHost& host);
    ~TSharedWindowUse();
    TSharedWindowUse(const TSharedWindowUse&) = delete;
    TSharedWindowUse& operator=(const TSharedWindowUse&) = delete;

  private:
    IHiddenWindowHost& host_;
};

inline constexpr const char* SharedWindowName = "_B_Window";

} // namespace mob
