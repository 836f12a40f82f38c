/*
 * Forwards both calls to the hook library and turns BOOL into bool; without the leading :: the
 * names would find these methods themselves.
 */
#include "place/win32/winhook.h"

#include "hook/mobhook.h"

namespace mob::win {

bool THookLib::InstallHook(Hwnd target) { return ::InstallHook(static_cast<HWND>(target)) != FALSE; }

bool THookLib::UnInstallHook() { return ::UnInstallHook() != FALSE; }

} // namespace mob::win
