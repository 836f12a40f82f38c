#include "place/windowsystem.h"

#include <stdexcept>

namespace mob {

namespace {
IWindowSystem* g_windows = nullptr;
}

void SetWindowSystem(IWindowSystem* windows) {
    g_windows = windows;
}

IWindowSystem& WindowSystem() {
    if (!g_windows) throw std::logic_error("no window system is set");
    return *g_windows;
}

} // namespace mob
