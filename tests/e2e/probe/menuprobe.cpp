// The menu probe library; see menuprobe.h.
#include "e2e/probe/menuprobe.h"

namespace {

using namespace mob::e2e::probe;

// Walks depth first, so a submenu's items directly follow their parent: a parent with two children
// gives depths 0, 1, 1. All levels share the MaxItems limit, and items past it are dropped.
void ReadItems(HMENU menu, int depth, Block& block) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count && block.Count < MaxItems; ++i) {
        Item& item = block.Items[block.Count++];
        // Cleared and given its depth before the query, so an item that cannot be read still takes
        // its place, with an empty caption.
        item = Item{};
        item.Depth = depth;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = item.Caption;
        info.cch = CaptionChars - 1;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        item.Type = info.fType;
        item.State = info.fState;
        item.HasSubmenu = info.hSubMenu != nullptr;
        if (info.hSubMenu) ReadItems(info.hSubMenu, depth + 1, block);
    }
}

void ReadMenuOf(HWND wnd) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, BlockName);
    if (!mapping) return;
    if (auto* block = static_cast<Block*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0))) {
        block->Count = 0;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(wnd, MN_GETHMENU, 0, 0));
        block->Found = menu != nullptr;
        if (menu) ReadItems(menu, 0, *block);
        // Raised last, menu or not, so a reader that sees the new number finds Found, Count and
        // Items already written.
        InterlockedIncrement(&block->Reads);
        UnmapViewOfFile(block);
    }
    CloseHandle(mapping);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    MenuProbeCallWndProc(int code, WPARAM wParam, LPARAM lParam) {
    // The same string gives the same message number in every process of the session.
    static const UINT readMenu = RegisterWindowMessageW(ReadMenuMessage);
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == readMenu) ReadMenuOf(call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
