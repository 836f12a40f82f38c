// The global hotkeys a first run starts with, written out as "DefHtKey.200" at build time.
// Standard library only, like the record codec, for the host-side generator.
#pragma once

#include <span>

#include "keys/keyrecord.h"

namespace mob {

std::span<const TKeyRecord> DefaultHotkeys();

} // namespace mob
