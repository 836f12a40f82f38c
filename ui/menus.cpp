/*
 * Name lookup goes depth first, so of equal names the first in menu order wins.
 */
#include "ui/menus.h"

namespace mob {

namespace {
template <class Item> Item* FindIn(std::vector<Item>& items, std::string_view name) {
    for (Item& item : items) {
        if (item.Name == name) return &item;
        if (Item* inner = FindIn(item.Items, name)) return inner;
    }
    return nullptr;
}
} // namespace

TMenuItem* TPopupMenu::Find(std::string_view name) { return FindIn(Items, name); }

const TMenuItem* TPopupMenu::Find(std::string_view name) const {
    // The search writes nothing, so dropping const here changes no menu.
    return const_cast<TPopupMenu*>(this)->Find(name);
}

} // namespace mob
