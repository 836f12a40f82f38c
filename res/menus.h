// The list window's three popup menus as designed: items in order, captions with their
// access keys, the number of the list-window command each item runs from the command table
// (0 for an item with a handler of its own) and the submenus.
#pragma once

#include "ui/menus.h"

namespace mob::res {

// The tray menu.
TPopupMenu PopLButtonMenu();
// The menu of the two list boxes.
TPopupMenu PopListBoxMenu();
// The memo's menu.
TPopupMenu PopMemoMenu();

} // namespace mob::res
