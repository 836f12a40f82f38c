/*
 * Keeps one shared mapping by pointer, without owning it.
 */
#include "clip/ansicase.h"

namespace mob {

namespace {
IAnsiCase* g_case = nullptr;
}
void SetAnsiCase(IAnsiCase* mapping) { g_case = mapping; }
// Call SetAnsiCase first: the pointer starts null.
IAnsiCase& AnsiCase() { return *g_case; }

} // namespace mob
