// The menu probe: a hook library that the end-to-end tests load into the program's thread.
// Another process cannot read a menu's items under Wine (the menu handle of a "#32768"
// window means nothing outside its process), so the probe reads them where they live and
// leaves a copy in a shared block for the test.
#pragma once

#include <windows.h>

namespace mob::e2e::probe {

inline constexpr const wchar_t* LibraryName = L"MenuProbe.dll";
// The hook procedure (WH_CALLWNDPROC), exported undecorated.
inline constexpr const char* HookProcName = "MenuProbeCallWndProc";
// Sent to a "#32768" window: the probe copies that window's menu into the block.
inline constexpr const wchar_t* ReadMenuMessage = L"MobreyTestReadMenu";
inline constexpr const wchar_t* BlockName = L"MobreyTestMenuProbeBlock";

inline constexpr int MaxItems = 64;
inline constexpr int CaptionChars = 96;

struct Item {
    int Depth;  // 0 for the menu's own items, 1 for those of a submenu, and so on
    UINT Type;  // MFT_ bits: MFT_SEPARATOR for a separator
    UINT State; // MFS_ bits: MFS_GRAYED when greyed
    BOOL HasSubmenu;
    wchar_t Caption[CaptionChars];
};

struct Block {
    LONG Reads; // one more after each read
    BOOL Found; // the window had a menu
    int Count;  // items in Items, submenus' items following their item
    Item Items[MaxItems];
};

} // namespace mob::e2e::probe
