// The hook library MobHook.dll as the program sees it: switched on with the list window's
// handle, switched off again; it then reports each newly active top-level window.
#pragma once

#include "base/types.h"

namespace mob {

class IHookLib {
  public:
    virtual ~IHookLib() = default;
    virtual bool InstallHook(Hwnd target) = 0;
    virtual bool UnInstallHook() = 0;

    // Kept by hookstate.h: true from a successful install until a successful uninstall.
    bool Installed = false;
};

} // namespace mob
