// Whether the hook library's hook is in, kept as a state of its own: an install can fail
// while the placement mode stays set, so the mode alone cannot say what is to be undone.
#pragma once

#include "place/hooklib.h"

namespace mob {

// True from a successful install until a successful uninstall.
bool HookInstalled(const IHookLib& lib);
// Installs the hook for the window unless it is in already. True when it is in afterwards.
bool InstallHookFor(IHookLib& lib, Hwnd target);
// Uninstalls the hook when it is in; nothing to do otherwise. True when it is out
// afterwards. After a refusal it still counts as in, so that a later call tries again.
bool UninstallHookIfInstalled(IHookLib& lib);

// What bringing the hook in line with the placement mode came to.
enum class THookSwitch { Done, InstallFailed, UninstallFailed };

// The hook in while the list window is placed by the active window (placing), out while it
// is not. By what is installed, not by the mode before, so that a failed install or removal
// is tried again at the next switch.
THookSwitch SwitchHook(IHookLib& lib, bool placing, Hwnd target);

// The message for a switch that failed, as the program has always worded it, under the
// caption HookErrorCaption; null for one that was done.
const char* HookSwitchFailureText(THookSwitch result);
inline constexpr const char* HookErrorCaption = "error";

} // namespace mob
