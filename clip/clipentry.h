// How a clipboard text becomes an entry, and the exact text of an entry.
#pragma once

#include "base/types.h"
#include "clip/ansicase.h"

namespace mob {

// The entry of a text that the clipboard holds as code-page bytes and as UTF-16 (empty when
// it has no UTF-16 form). The UTF-16 text is kept only when the bytes do not give it back:
// a character the code page lacks comes out of the trip through the page as "?" or, worse,
// silently as a best-fit neighbour (é as e, ¥ as a backslash), and only the UTF-16 form
// still holds what the user copied. Both forms move into the entry, never copied. The bytes
// are read in the code page.
TClipEntry ClipEntryOf(IAnsiCase& codePage, AnsiText ansi, WideText unicode);

// The text as the user copied it: the UTF-16 form when there is one, else the bytes' own
// characters.
WideText ExactText(IAnsiCase& codePage, const TClipEntry& entry);

} // namespace mob
