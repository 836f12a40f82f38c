// Popup menus as the program's rules see them: named items with captions, enabled states
// and submenus. The platform shows a menu and reports which item the user chose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace mob {

class TMenuItem {
  public:
    std::string Name;
    Utf8Text Caption; // "-" is a separator; "&" marks the access key
    std::int32_t Command = 0; // the command the item runs, 0 for a handler of its own
    bool Enabled = true;
    std::vector<TMenuItem> Items; // a submenu when not empty

    bool IsSeparator() const { return Caption == "-"; }
};

class TPopupMenu {
  public:
    std::string Name;
    std::vector<TMenuItem> Items;

    // The item of that name at any depth, or none.
    TMenuItem* Find(std::string_view name);
    const TMenuItem* Find(std::string_view name) const;
};

} // namespace mob
