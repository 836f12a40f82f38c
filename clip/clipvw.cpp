#include "clip/clipvw.h"

namespace mob {

TClipVw::TClipVw(IHiddenWindowHost& host, IClipChain* chain) : TBWindow(host), chain_(chain) {
    JoinChain();
}

TClipVw::TClipVw(IHiddenWindowHost& host, IClipChain* chain, DeferJoin)
    : TBWindow(host), chain_(chain) {}

void TClipVw::JoinChain() {
    if (!Handle || !chain_) return;
    // The chain first, as ever: its notification on joining is the one passed over.
    joinedAt_ = chain_->Sequence();
    NextViewer = chain_->Join(Handle);
    Listening = chain_->Listen(Handle);
}

TClipVw::~TClipVw() {
    DropRetry();
    if (!Handle || !chain_) return;
    if (Listening) chain_->StopListening(Handle);
    chain_->Leave(Handle, NextViewer);
}

void TClipVw::Changed(bool fromChain) {
    const std::uint32_t change = chain_ ? chain_->Sequence() : 0;
    if (change == 0) {
        // Without a number nothing tells one change from the next: only the chain tells,
        // as it always did, so that no change is handled twice.
        if (!fromChain) return;
        Told();
        return;
    }
    // A notification read now concerns what the clipboard holds now; a late one of a change
    // already handled finds the same number.
    if (changeSeen_ && change == lastChange_) return;
    changeSeen_ = true;
    lastChange_ = change;
    Told();
}

void TClipVw::Told() {
    retryAsked_ = false;
    OnClipChange();
    // Read, passed over or skipped: the change waited for, if any, is gone from the
    // clipboard and this one took its place, so nothing is left to look at.
    if (!retryAsked_) DropRetry();
}

void TClipVw::ReadLater() {
    retryAsked_ = true;
    retrying_ = true;
    // A newly told change is waited for as long as the first.
    if (!inLook_) {
        triesLeft_ = RetryTries;
        quickLeft_ = QuickLooks;
    }
    // First a few looks through the message loop: a program that copies again and again
    // lets go of the clipboard for moments only, and the notice of its copy comes just as
    // it opens it again; a look a moment later often finds it free.
    if (quickLeft_ > 0) {
        if (!quickPosted_) {
            quickPosted_ = true;
            PostLookAgain();
        }
        return;
    }
    // A running timer goes on at its pace: started again at every notice of a quick run of
    // copies it would never tick.
    if (timerRunning_) return;
    timerRunning_ = true;
    StartTimer(RetryPauseMs);
}

void TClipVw::TakeCurrentChange() {
    const std::uint32_t change = chain_ ? chain_->Sequence() : 0;
    if (change == 0) return;
    changeSeen_ = true;
    lastChange_ = change;
}

void TClipVw::Look(bool quick) {
    if (quick) {
        quickPosted_ = false;
        if (quickLeft_ > 0) --quickLeft_;
    }
    if (!retrying_) {
        if (!quick) StopTimer(); // a tick already on its way when the wait ended
        return;
    }
    if (!quick) --triesLeft_;
    retryAsked_ = false;
    inLook_ = true;
    OnClipRetry();
    inLook_ = false;
    if (retrying_ && (!retryAsked_ || (!quick && triesLeft_ <= 0))) DropRetry();
}

void TClipVw::DropRetry() {
    if (!retrying_) return;
    retrying_ = false;
    retryAsked_ = false;
    if (timerRunning_) {
        timerRunning_ = false;
        StopTimer();
    }
    // A quick look already posted finds nothing to do when it arrives.
}

LResult TClipVw::WndProc(Hwnd, UInt message, WParam wParam, LParam lParam, bool& handled) {
    handled = false;
    switch (message) {
    case msg::Destroy:
        // The window is going away under us: there is no chain left to leave, and the
        // system forgets a listener with its window.
        DropRetry(); // the timer goes with the window
        Handle = nullptr;
        Listening = false;
        return 0;
    case msg::DrawClipboard:
        Changed(true);
        // Passed on whether or not the change was already handled: the viewers after us
        // get every notification, exactly as before, each after our read of it.
        ++forwardsOwed_;
        // While we wait for the next viewer to take a notice, the next notice already comes
        // in. Passed on from in there, each would wait inside the one before, ever deeper
        // during a quick run of copies, until the system refuses to deliver any more
        // messages to our windows (Wine does so past 64 levels: the list box then silently
        // takes no rows). So it is passed on when the wait in progress is over.
        if (forwarding_) return 0;
        forwarding_ = true;
        while (forwardsOwed_ > 0) {
            --forwardsOwed_;
            if (Handle && NextViewer && chain_) chain_->Forward(NextViewer, message, 0, 0);
        }
        forwarding_ = false;
        return 0;
    case msg::ClipboardUpdate:
        Changed(false);
        return 0;
    case msg::Timer:
        if (wParam != TimerId()) return 0;
        handled = true;
        Look(false);
        return 0;
    case msg::LookAgain:
        if (wParam != TimerId()) return 0;
        handled = true;
        Look(true);
        return 0;
    case msg::ChangeCbChain:
        handled = true;
        if (reinterpret_cast<Hwnd>(wParam) == NextViewer) {
            NextViewer = reinterpret_cast<Hwnd>(lParam);
            return 0;
        }
        if (NextViewer && chain_) return chain_->Forward(NextViewer, message, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

} // namespace mob
