/*
 * Keeps one hidden window per host for as long as that host has members, and walks the member list
 * to answer the window's messages. Constructor and destructor join and leave the list; the first
 * join creates the window and the last leave closes it. The members share the host's list, its id
 * counter and its count of work in progress.
 */
#include "base/bwindow.h"

namespace mob {

bool SharedWindowInUse(const IHiddenWindowHost& host) { return host.InUse > 0; }
TSharedWindowUse::TSharedWindowUse(IHiddenWindowHost& host) : host_(host) { ++host_.InUse; }
TSharedWindowUse::~TSharedWindowUse() { --host_.InUse; }

TBWindow::TBWindow(IHiddenWindowHost& host) : host_(host) {
    auto node = std::make_unique<TWndProcNode>();
    node->Key = host.NextWindowId;
    node->Obj = this;
    Id = host.NextWindowId;
    ++host.NextWindowId;
    if (!host.Members) {
        // The member joins before the window exists, so it already sees the creation messages.
        host.Members = new TWndProcList;
        host.Members->Add(std::move(node));
        host.Members->Handle = host.CreateSharedWindow();
    } else {
        host.Members->Add(std::move(node));
    }
    // Null when the window could not be created: later members copy that null instead of trying
    // again, and their timer and post calls do nothing.
    Handle = host.Members->Handle;
}

TBWindow::~TBWindow() {
    IHiddenWindowHost& host = host_;
    TWndProcList* members = host.Members;
    if (!members) return;
    // The key is the id taken from the host's counter, which goes on counting when the list is
    // deleted.
    if (TSmartNode* node = members->Find(Id)) members->Remove(node);
    if (members->Count == 0) {
        Hwnd wnd = members->Handle;
        // Detach first: the close runs the default procedure, no member is left to ask.
        delete members;
        host.Members = nullptr;
        if (wnd) host.SendClose(wnd);
    }
}

void TBWindow::StartTimer(UInt ms) {
    if (Handle) host_.StartTimer(Handle, TimerId(), ms);
}

void TBWindow::StopTimer() {
    if (Handle) host_.StopTimer(Handle, TimerId());
}

void TBWindow::PostLookAgain() {
    if (Handle) host_.Post(Handle, msg::LookAgain, TimerId(), 0);
}

LResult TBWindow::WndProc(Hwnd, UInt, WParam, LParam, bool& handled) {
    handled = false;
    return 0;
}

bool DispatchSharedMessage(IHiddenWindowHost& host, Hwnd wnd, UInt message, WParam wParam,
                           LParam lParam, LResult& result) {
    if (!host.Members) return false;
    TSharedWindowUse use(host);
    for (TBNode* p = host.Members->Head; p;) {
        // Read before the call, because a member that destroys itself in its WndProc frees p.
        TBNode* next = p->Next;
        bool handled = false;
        LResult r = NodeAt<TWndProcNode>(p)->Obj->WndProc(wnd, message, wParam, lParam, handled);
        if (handled) {
            result = r;
            return true;
        }
        p = next;
    }
    return false;
}

} // namespace mob
