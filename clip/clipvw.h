// The clipboard viewer: a member of the shared hidden window that joins the system's viewer
// chain, keeps the chain intact and calls OnClipChange on every clipboard change. The chain
// depends on every program in it passing each notification on; one that swallows them, or
// dies without leaving, would silence us. So the viewer also listens for changes on its own
// (a clipboard format listener), and the clipboard's sequence number tells one change from
// the next, so that a change told both ways is handled once, whichever way told first.
//
// A clipboard that another program holds open is never waited for on the spot: the program
// has one thread, and a wait there would leave every window of it unanswered. The change is
// looked at again from the message loop instead, a few times at once and then from a timer,
// and only ever the newest one: a newer change told meanwhile takes the place of the one
// waited for.
#pragma once

#include "base/bwindow.h"

namespace mob {

// The system's clipboard viewer chain, as the viewer needs it.
class IClipChain {
  public:
    virtual ~IClipChain() = default;
    // SetClipboardViewer: the former first viewer, or none.
    virtual Hwnd Join(Hwnd viewer) = 0;
    // ChangeClipboardChain.
    virtual void Leave(Hwnd viewer, Hwnd next) = 0;
    // Passes a chain message on to the next viewer. Unlike a plain SendMessage it gives up
    // after a bounded wait, so a hung or vanished viewer further down cannot freeze us,
    // while a healthy one receives the message exactly as before.
    virtual LResult Forward(Hwnd next, UInt message, WParam wParam, LParam lParam) = 0;
    // AddClipboardFormatListener: the window is told of each change (ClipboardUpdate) by
    // the system itself. False when the system does not offer it.
    virtual bool Listen(Hwnd wnd) = 0;
    // RemoveClipboardFormatListener.
    virtual void StopListening(Hwnd wnd) = 0;
    // GetClipboardSequenceNumber: a number that each change of the clipboard's content
    // moves on; 0 when the system cannot tell.
    virtual std::uint32_t Sequence() = 0;
};

class TClipVw : public TBWindow {
  public:
    // A member of the host's shared window that joins the chain (none: a run without one).
    TClipVw(IHiddenWindowHost& host, IClipChain* chain);
    ~TClipVw() override;

    LResult WndProc(Hwnd wnd, UInt message, WParam wParam, LParam lParam, bool& handled) override;
    virtual void OnClipChange() {}
    // The look put off by ReadLater, from the timer. Whatever the clipboard holds now is
    // the change to look at: what it held when the wait began may be gone.
    virtual void OnClipRetry() {}

    // How often and how long a held clipboard is looked at again: about half a second in
    // all, time enough for the usual holder to let go.
    static constexpr UInt RetryPauseMs = 40;
    static constexpr int RetryTries = 12;
    // Looks through the message loop before the timer's pace: each is one try to open the
    // clipboard, a fraction of a millisecond.
    static constexpr int QuickLooks = 16;

    // A held clipboard is to be looked at again.
    bool ReadPending() const { return retrying_; }

    Hwnd NextViewer = nullptr;
    // Told of changes by the system as well as by the chain.
    bool Listening = false;

  protected:
    // Joining makes the system send a notification at once, and it must reach the most
    // derived OnClipChange. C++ dispatches virtual calls made during a base constructor to
    // the base, so a subclass asks to join later and calls JoinChain at the end of its own
    // constructor, when the whole object exists.
    struct DeferJoin {};
    TClipVw(IHiddenWindowHost& host, IClipChain* chain, DeferJoin);
    void JoinChain();

    // The clipboard was held open: OnClipRetry runs again after RetryPauseMs, as long as it
    // asks again and tries are left, unless a new change is told first.
    void ReadLater();
    // A look about to read the clipboard from the timer: whatever it reads is the change
    // now on the clipboard, so a late notice of that change finds it handled.
    void TakeCurrentChange();
    // No more looks at the change waited for.
    void DropRetry();
    // Whether the change being told is a newer one than the clipboard held when the viewer
    // joined; false when the system numbers no changes.
    bool ChangedSinceJoin() const {
        return joinedAt_ != 0 && changeSeen_ && lastChange_ != joinedAt_;
    }

  private:
    IClipChain* chain_;
    // A notification, from the chain or from the system; OnClipChange runs once per change.
    void Changed(bool fromChain);
    // A new change: OnClipChange, and the wait for an older one ends unless it asks again.
    void Told();
    // A look put off: from the message loop at once (quick) or from the timer.
    void Look(bool quick);
    bool changeSeen_ = false;
    std::uint32_t lastChange_ = 0;
    std::uint32_t joinedAt_ = 0; // the change the clipboard held on joining
    bool retrying_ = false;
    bool retryAsked_ = false;
    bool inLook_ = false;
    // Notices of the chain read and still to be passed on, and whether one is being passed.
    int forwardsOwed_ = 0;
    bool forwarding_ = false;
    bool timerRunning_ = false;
    bool quickPosted_ = false;
    int triesLeft_ = 0;
    int quickLeft_ = 0;
};

} // namespace mob
