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

} // namespace mob
