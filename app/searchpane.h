// The list window's search: a box at the top of the window that the user types into, the
// count of the entries found under it, and the entries found in place of the list searched
// (the history or the saved list), newest first, with what matched marked. The list and its
// own list box stay as they are meanwhile; closing the search shows them again as the user
// left them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "base/types.h"
#include "clip/cliplist.h"
#include "ui/controls.h"

namespace mob {

class IAnsiCase;
class TListSearch;

// The count under the search box: "123 / 45,678件", entries found and entries searched.
Utf8Text SearchCountText(std::size_t found, std::size_t total);

class TSearchPane : public IListChanges {
  public:
    TSearchPane(TTextBox& box, TStaticText& count, TDataListBox& found);
    ~TSearchPane() override;
    TSearchPane(const TSearchPane&) = delete;
    TSearchPane& operator=(const TSearchPane&) = delete;

    bool IsOpen() const { return list_ != nullptr; }
    // Opens over a list and its list box, which is hidden meanwhile, with an empty query and
    // the keyboard in the box. `history` says which of the two lists it is.
    void Open(TClipList& list, TListBox& listBox, bool history, IAnsiCase& codePage);
    // The list box searched is shown again, with the keyboard in it.
    void Close();

    // The query changed: the rows found and the count follow it.
    void QueryChanged();

    // The list searched and its list box; none while closed.
    TClipList* List() const { return list_; }
    TListBox* ListBox() const { return listBox_; }
    bool OverHistory() const { return history_; }

    // The positions in the list of the entries found, rising; of the selected rows.
    const std::vector<std::size_t>& Found() const;
    std::vector<std::size_t> SelectedPositions() const;
    // One row as the found rows draw it: the start of the entry's text and what matched.
    TShownRow RowAt(int row) const;

    // The list changed while open.
    void Inserted(std::size_t position, const TClipEntry& entry) override;
    void Removed(const std::vector<std::size_t>& positionsAscending) override;

    TTextBox& Box;
    TStaticText& Count;
    TDataListBox& FoundBox;

  private:
    // The found rows and the count again, the rows selected before kept selected where the
    // entries are still found; `moved` gives an entry's new position from its old one, or
    // none when it is gone.
    template <class Moved> void ShowFound(Moved moved);
    void ShowCount();
    std::unique_ptr<TListSearch> search_;
    // The code page the open search reads the entries' bytes in.
    IAnsiCase* codePage_ = nullptr;
    TClipList* list_ = nullptr;
    TListBox* listBox_ = nullptr;
    bool history_ = true;
};

// The selected found rows as rows of the whole list searched (row i stands for the entry at
// position i): what the joins walk, so that they take exactly the entries the user selected
// among those found.
class TFoundSelection : public TListBox {
  public:
    explicit TFoundSelection(const TSearchPane& pane);
    Hwnd Handle() const override { return nullptr; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    void SetFocus() override {}
    bool Focused() const override { return false; }
    int Count() const override { return static_cast<int>(marks_.size()); }
    bool Selected(int index) const override {
        return index >= 0 && index < Count() && marks_[static_cast<std::size_t>(index)];
    }
    void SetSelected(int, bool) override {}
    int SelCount() const override { return selected_; }
    int ItemIndex() const override { return -1; }
    void SetItemIndex(int) override {}
    TClipEntry Item(int) const override { return TClipEntry(); }
    void Add(const TClipEntry&) override {}
    void Insert(int, const TClipEntry&) override {}
    void DeleteItem(int) override {}
    void ClearItems() override {}

  private:
    std::vector<bool> marks_;
    int selected_ = 0;
};

} // namespace mob
