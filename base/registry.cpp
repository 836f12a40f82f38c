#include "base/registry.h"

#include <stdexcept>

namespace mob {

namespace {
IRegistry* g_registry = nullptr;
}

void SetRegistry(IRegistry* registry) {
    g_registry = registry;
}

IRegistry& Registry() {
    // Reading or writing the options without a registry is a fault of the start-up order,
    // not a missing key: say so rather than pretend nothing is stored.
    if (!g_registry) throw std::logic_error("no registry is set");
    return *g_registry;
}

} // namespace mob
