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

} // namespace mob
