#include "base/bwindow.h"

namespace mob {

namespace {
IHiddenWindowHost* g_host = nullptr;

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
} // namespace

void SetHiddenWindowHost(IHiddenWindowHost* host) { g_host = host; }
IHiddenWindowHost* HiddenWindowHost() { return g_host; }
IHiddenWindowHost& SharedWindowHost() {
    static TNoWindowHost none;
    return g_host ? *g_host : none;
}

bool SharedWindowInUse() { return SharedWindowHost().InUse > 0; }
TSharedWindowUse::TSharedWindowUse() : host_(SharedWindowHost()) { ++host_.InUse; }
TSharedWindowUse::~TSharedWindowUse() { --host_.InUse; }

TBWindow::TBWindow() : host_(&SharedWindowHost()) {
    IHiddenWindowHost& host = *host_;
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
    Handle = host.Members->Handle;
}

TBWindow::~TBWindow() {
    IHiddenWindowHost& host = *host_;
    TWndProcList* members = host.Members;
    if (!members) return;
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
    if (Handle) host_->StartTimer(Handle, TimerId(), ms);
}

void TBWindow::StopTimer() {
    if (Handle) host_->StopTimer(Handle, TimerId());
}

void TBWindow::PostLookAgain() {
    if (Handle) host_->Post(Handle, msg::LookAgain, TimerId(), 0);
}

LResult TBWindow::WndProc(Hwnd, UInt, WParam, LParam, bool& handled) {
    handled = false;
    return 0;
}

bool DispatchSharedMessage(Hwnd wnd, UInt message, WParam wParam, LParam lParam,
                           LResult& result) {
    IHiddenWindowHost& host = SharedWindowHost();
    if (!host.Members) return false;
    TSharedWindowUse use;
    for (TBNode* p = host.Members->Head; p;) {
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
