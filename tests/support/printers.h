// How GoogleTest shows the program's own types in failure messages.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "support/fakecase.h"
#include "base/types.h"

namespace mob {
// The bytes, and the exact text when there is one.
inline void PrintTo(const TClipEntry& entry, std::ostream* os) {
    *os << ::testing::PrintToString(entry.Ansi);
    if (entry.HasWide()) *os << " exactly \"" << test::Utf8Of(entry.Wide) << '"';
}
} // namespace mob
