// The small form layer: what the program's rules ask of a window and its controls. The
// win32/ implementation drives real controls; the in-memory one of the tests
// (tests/support/memui.h) keeps the same state. Item texts and memo texts are clipboard
// texts (an entry's bytes with its exact text, which is what is shown when there is one);
// captions set from the program's own strings are UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "base/types.h"

namespace mob {

class TControl {
  public:
    virtual ~TControl() = default;
    virtual Hwnd Handle() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
};

// Rows the user selects, several at a time, with a caret: what the list window's keys move
// through, in a list box of rows or in the search's filtered rows.
class TRowSelection : public TControl {
  public:
    virtual int Count() const = 0;
    virtual bool Selected(int index) const = 0;
    // An index of -1 marks or clears every row.
    virtual void SetSelected(int index, bool selected) = 0;
    virtual int SelCount() const = 0;
    // The caret: the row with the focus rectangle, -1 when there are no rows.
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
};

// A list box with extended (multiple) selection.
class TListBox : public TRowSelection {
  public:
    virtual TClipEntry Item(int index) const = 0;
    virtual void Add(const TClipEntry& text) = 0;
    // Inserts before the row at index; an index of Count or beyond (or -1) appends.
    virtual void Insert(int index, const TClipEntry& text) = 0;
    virtual void DeleteItem(int index) = 0;
    // Deletes several rows at once, given from the last to the first without repeats; a box
    // that can do it in one pass overrides this, so that deleting many rows of a long list
    // costs one pass and not one per row.
    virtual void DeleteItems(const std::vector<int>& rowsDescending) {
        for (int row : rowsDescending) DeleteItem(row);
    }
    virtual void ClearItems() = 0;
    // Room for so many more rows, asked for before a long fill, so that the box does not
    // regrow its storage again and again as the rows come.
    virtual void ReserveRows(int rows) { (void)rows; }
    // Off while many rows go in, so that the box neither repaints nor recomputes its scroll
    // bar for each one; on again, it shows the rows it now has once.
    virtual void SetRedraw(bool on) { (void)on; }
};

// A run of a row's text to be shown marked (what a search found), in UTF-16 code units of
// the row's text.
struct THighlight {
    std::size_t Start = 0;
    std::size_t Length = 0;
    bool operator==(const THighlight&) const = default;
};

// A row as a list box without texts of its own draws it.
struct TShownRow {
    WideText Text;
    std::vector<THighlight> Highlights;
};

// A list box that holds no rows of its own (extended selection): it is told how many rows
// it has and asks RowAt for each row it draws, so that a hundred thousand rows cost it no
// more than ten.
class TDataListBox : public TRowSelection {
  public:
    // So many rows, none selected, the caret on the first.
    virtual void SetCount(int rows) = 0;
    // The selected rows, rising, in one question.
    virtual std::vector<int> SelectedRows() const = 0;
    // The rows' texts changed: drawn again.
    virtual void Repaint() = 0;
    std::function<TShownRow(int row)> RowAt;
};

// A one-line edit box the user types a text into, in UTF-16 as typed.
class TTextBox : public TControl {
  public:
    virtual WideText Text() const = 0;
    // Tells OnChange, as the user's typing does.
    virtual void SetText(const WideText& text) = 0;
    // Typed at the end of the text, the caret after it; tells OnChange.
    virtual void AppendTyped(const WideText& typed) = 0;
    // Every change of the text, the user's or the program's.
    std::function<void()> OnChange;
};

// A line of the program's own text.
class TStaticText : public TControl {
  public:
    virtual Utf8Text Caption() const = 0;
    virtual void SetCaption(const Utf8Text& caption) = 0;
};

// A read-only multi-line edit.
class TMemo : public TControl {
  public:
    virtual TClipEntry Text() const = 0;
    virtual void SetText(const TClipEntry& text) = 0;
    void Clear() { SetText(TClipEntry()); }
};

struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TBounds&) const = default;
};

// A top-level form window.
class TForm : public TControl {
  public:
    // The caption as UTF-8 (the program's own texts), or a clipboard text.
    virtual void SetCaption(const Utf8Text& caption) = 0;
    virtual void SetCaptionText(const TClipEntry& caption) = 0;
    virtual TBounds Bounds() const = 0;
    // Each a change of the window's bounds of its own, in screen pixels.
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Queues a message to this form's own window procedure.
    virtual void PostToSelf(UInt message, WParam wParam, LParam lParam) = 0;
    // A repeating timer of this form's own: msg::Timer with the id in wParam every ms
    // milliseconds (0: as often as the system allows), delivered only when no other message
    // waits. False when the form cannot have one.
    virtual bool StartTimer(UInt id, UInt ms) {
        (void)id;
        (void)ms;
        return false;
    }
    virtual void StopTimer(UInt id) { (void)id; }
};

} // namespace mob
