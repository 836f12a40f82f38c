#include "base/bwindow.h"

namespace mob {

TWndProcList* WndProcList = nullptr;
std::int32_t NextWindowId = 0;

namespace {
IHiddenWindowHost* g_host = nullptr;
int g_inUse = 0;
} // namespace

bool SharedWindowInUse() { return g_inUse > 0; }
TSharedWindowUse::TSharedWindowUse() { ++g_inUse; }
TSharedWindowUse::~TSharedWindowUse() { --g_inUse; }

void SetHiddenWindowHost(IHiddenWindowHost* host) { g_host = host; }
IHiddenWindowHost* HiddenWindowHost() { return g_host; }

TBWindow::TBWindow() {
    auto node = std::make_unique<TWndProcNode>();
    node->Key = NextWindowId;
    node->Obj = this;
    Id = NextWindowId;
    ++NextWindowId;
    if (!WndProcList) {
        // The member joins before the window exists, so it already sees the creation messages.
        WndProcList = new TWndProcList;
        WndProcList->Add(std::move(node));
        WndProcList->Handle = g_host ? g_host->CreateSharedWindow() : nullptr;
    } else {
        WndProcList->Add(std::move(node));
    }
    Handle = WndProcList->Handle;
}

TBWindow::~TBWindow() {
    if (!WndProcList) return;
    if (TSmartNode* node = WndProcList->Find(Id)) WndProcList->Remove(node);
    if (WndProcList->Count == 0) {
        Hwnd wnd = WndProcList->Handle;
        // Detach first: the close runs the default procedure, no member is left to ask.
        delete WndProcList;
        WndProcList = nullptr;
        if (wnd && g_host) g_host->SendClose(wnd);
    }
}

void TBWindow::StartTimer(UInt ms) {
    if (Handle && g_host) g_host->StartTimer(Handle, TimerId(), ms);
}

void TBWindow::StopTimer() {
    if (Handle && g_host) g_host->StopTimer(Handle, TimerId());
}

void TBWindow::PostLookAgain() {
    if (Handle && g_host) g_host->Post(Handle, msg::LookAgain, TimerId(), 0);
}

LResult TBWindow::WndProc(Hwnd, UInt, WParam, LParam, bool& handled) {
    handled = false;
    return 0;
}

bool DispatchSharedMessage(Hwnd wnd, UInt message, WParam wParam, LParam lParam,
                           LResult& result) {
    if (!WndProcList) return false;
    TSharedWindowUse use;
    for (TBNode* p = WndProcList->Head; p;) {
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
