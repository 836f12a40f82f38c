// The list window's actions on its rows and the clipboard: the working pair (the shown list
// box and its list), the joins of its selected rows and their copy-out, adding to and
// inserting into the saved list, and deleting the selected rows. They work on the lists'
// model and tell the user of what they could not do.
#pragma once

#include <cstdint>

#include "clip/clipentry.h"
#include "ui/controls.h"

namespace mob {

class TProgram;
class TClipList;

// The bytes JoinSelected would give over the working pair, worked out from the entries'
// lengths and lines without building the join. A join beyond the text limit (TextLimit of
// its list) is never built: the user is told, and the result is empty.
std::uint64_t JoinedSize(TProgram& program, std::int16_t divider, bool listOrder);
void JoinUniversalTab(TProgram& program, bool listOrder, TClipEntry& result);
void JoinSelected(TProgram& program, std::int16_t divider, bool listOrder, TClipEntry& result);
void CopyJoined(TProgram& program, std::int16_t divider, bool listOrder);

// The same join and copy-out over a list box and its list named by the caller, whatever is
// shown: the hotkeys that step through a list while the memo is shown copy from the list
// they moved in, not from the working pair.
void CopyJoinedOf(TProgram& program, const TListBox& box, const TClipList& list,
                  std::int16_t divider, bool listOrder);

// Command 17: selected history entries to the end of the saved list, or, with the saved
// list or the memo shown, the clipboard text inserted at the saved list's caret.
void AddToReserve(TProgram& program);
// The clipboard text as a new saved entry before the saved list's caret row.
void InsertClipboardIntoReserve(TProgram& program);
// Command 6: the selected entries of the shown list go from list and list box.
void DeleteSelected(TProgram& program);

} // namespace mob
