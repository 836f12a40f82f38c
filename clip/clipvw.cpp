#include "clip/clipvw.h"

namespace mob {

namespace {
IClipChain* g_chain = nullptr;
}
void SetClipChain(IClipChain* chain) { g_chain = chain; }
IClipChain* ClipChain() { return g_chain; }

TClipVw::TClipVw() { JoinChain(); }

TClipVw::TClipVw(DeferJoin) {}

void TClipVw::JoinChain() {
    if (Handle && g_chain) NextViewer = g_chain->Join(Handle);
}

TClipVw::~TClipVw() {
    if (Handle && g_chain) g_chain->Leave(Handle, NextViewer);
}

LResult TClipVw::WndProc(Hwnd, UInt message, WParam wParam, LParam lParam, bool& handled) {
    handled = false;
    switch (message) {
    case msg::Destroy:
        // The window is going away under us: there is no chain left to leave.
        Handle = nullptr;
        return 0;
    case msg::DrawClipboard:
        OnClipChange();
        if (NextViewer && g_chain) g_chain->Forward(NextViewer, message, 0, 0);
        return 0;
    case msg::ChangeCbChain:
        handled = true;
        if (reinterpret_cast<Hwnd>(wParam) == NextViewer) {
            NextViewer = reinterpret_cast<Hwnd>(lParam);
            return 0;
        }
        if (NextViewer && g_chain) return g_chain->Forward(NextViewer, message, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

} // namespace mob
