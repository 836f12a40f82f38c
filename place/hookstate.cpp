#include "place/hookstate.h"

namespace mob {

namespace {
bool g_installed = false;
}

bool HookInstalled() {
    return g_installed;
}

bool InstallHookFor(IHookLib& lib, Hwnd target) {
    if (!g_installed) g_installed = lib.InstallHook(target);
    return g_installed;
}

bool UninstallHookIfInstalled(IHookLib& lib) {
    if (g_installed) g_installed = !lib.UnInstallHook();
    return !g_installed;
}

THookSwitch SwitchHook(IHookLib& lib, bool placing, Hwnd target) {
    if (placing && !g_installed)
        return InstallHookFor(lib, target) ? THookSwitch::Done : THookSwitch::InstallFailed;
    if (!placing && g_installed)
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
