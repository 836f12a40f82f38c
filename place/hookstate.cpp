/*
 * Switches the hook by the Installed flag, which follows what the library's calls return, so
 * repeating a request that succeeded makes no further library call.
 */
#include "place/hookstate.h"

namespace mob {

bool HookInstalled(const IHookLib& lib) {
    return lib.Installed;
}

bool InstallHookFor(IHookLib& lib, Hwnd target) {
    // A hook that is in keeps its first target: another window passed here is ignored until an
    // uninstall succeeds.
    if (!lib.Installed) lib.Installed = lib.InstallHook(target);
    return lib.Installed;
}

bool UninstallHookIfInstalled(IHookLib& lib) {
    // A refusal (false) leaves the flag true.
    if (lib.Installed) lib.Installed = !lib.UnInstallHook();
    return !lib.Installed;
}

THookSwitch SwitchHook(IHookLib& lib, bool placing, Hwnd target) {
    if (placing && !lib.Installed)
        return InstallHookFor(lib, target) ? THookSwitch::Done : THookSwitch::InstallFailed;
    if (!placing && lib.Installed)
        return UninstallHookIfInstalled(lib) ? THookSwitch::Done : THookSwitch::UninstallFailed;
    return THookSwitch::Done;
}

const char* HookSwitchFailureText(THookSwitch result) {
    switch (result) {
    case THookSwitch::InstallFailed:
        return "can't install hook";
    case THookSwitch::UninstallFailed:
        return "Fail UnInstallHook";
    case THookSwitch::Done:
        break;
    }
    return nullptr;
}

} // namespace mob
