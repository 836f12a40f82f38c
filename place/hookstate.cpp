#include "place/hookstate.h"

namespace mob {


bool HookInstalled(const IHookLib& lib) {
    return lib.Installed;
}

bool InstallHookFor(IHookLib& lib, Hwnd target) {
    if (!lib.Installed) lib.Installed = lib.InstallHook(target);
    return lib.Installed;
}

bool UninstallHookIfInstalled(IHookLib& lib) {
    if (lib.Installed) lib.Installed = !lib.UnInstallHook();
    return !lib.Installed;
}

} // namespace mob
