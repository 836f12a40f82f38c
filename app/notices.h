// The words for what the program left undone because of a size or a failure: a text too
// large to take, a join too large to build, a message whose handling failed. Each is told
// once, by a notice that keeps nobody waiting.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/application.h"
#include "ui/faults.h"
#include "base/types.h"

namespace mob {

// "<what>（<size>）は上限の 64 MB を超えるため、<notDone>。" for a size beyond the limit,
// "...はメモリが足りないため、..." for one within it that memory could not hold.
Utf8Text RefusedText(const Utf8Text& what, std::uint64_t size, std::size_t limit,
                     const Utf8Text& notDone);
// Told by the application's notices; nothing without one.
void TellRefused(IApplication* app, const Utf8Text& what, std::uint64_t size, std::size_t limit,
                 const Utf8Text& notDone);

// A copy of another program that the history did not take, and why.
void TellCopyRefused(IApplication* app, std::uint64_t size, std::size_t limit);

Utf8Text FaultText(TFault fault, const char* what);
// What the reporter of contained failures tells.
void TellFault(IApplication* app, TFault fault, const char* what);

} // namespace mob
