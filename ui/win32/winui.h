// The form layer over real Win32 controls. Non-owning: the windows belong to their parent.
#pragma once

#include <windows.h>

#include "ui/controls.h"

namespace mob::win {

// What every control over a real window does alike: its handle, whether it shows (its own
// WS_VISIBLE, whatever its parent's), and the keyboard focus.
template <class Base> class TWinView : public Base {
  public:
    explicit TWinView(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override { return (GetWindowLongPtrW(wnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
    void SetVisible(bool visible) override { ShowWindow(wnd_, visible ? SW_SHOW : SW_HIDE); }
    void SetFocus() override { ::SetFocus(wnd_); }
    bool Focused() const override { return GetFocus() == wnd_; }

  protected:
    HWND wnd_;
};

class TWinListBox : public TWinView<TListBox> {
  public:
    using TWinView::TWinView;
    int Count() const override;
    TClipEntry Item(int index) const override;
    void Add(const TClipEntry& text) override;
    void Insert(int index, const TClipEntry& text) override;
    void DeleteItem(int index) override;
    void DeleteItems(const std::vector<int>& rowsDescending) override;
    void ClearItems() override;
    void ReserveRows(int rows) override;
    void SetRedraw(bool on) override;
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    int SelCount() const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
};

// Draws one row of the program's owner-drawn list boxes (they keep their rows' texts, so
// other programs still read them): the text in the box's font, line breaks and tabs as dim
// marks, the selection and the focus rectangle as the system's list box draws them.
void DrawListRow(const DRAWITEMSTRUCT& item);
// The same for a row of a list box without texts, with what a search found marked.
void DrawShownRow(const DRAWITEMSTRUCT& item, const TShownRow& row);

// A list box without texts of its own (LBS_NODATA, owner-drawn, extended selection).
class TWinDataListBox : public TWinView<TDataListBox> {
  public:
    using TWinView::TWinView;
    int Count() const override;
    void SetCount(int rows) override;
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    int SelCount() const override;
    std::vector<int> SelectedRows() const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    void Repaint() override;
};

// A one-line edit; its owner hands EN_CHANGE to OnChange.
class TWinTextBox : public TWinView<TTextBox> {
  public:
    using TWinView::TWinView;
    WideText Text() const override;
    void SetText(const WideText& text) override;
    void AppendTyped(const WideText& typed) override;
};

class TWinStaticText : public TWinView<TStaticText> {
  public:
    using TWinView::TWinView;
    // A label takes no keys.
    void SetFocus() override {}
    bool Focused() const override { return false; }
    Utf8Text Caption() const override;
    void SetCaption(const Utf8Text& caption) override;
};

class TWinMemo : public TWinView<TMemo> {
  public:
    using TWinView::TWinView;
    TClipEntry Text() const override;
    void SetText(const TClipEntry& text) override;
};

class TWinForm : public TWinView<TForm> {
  public:
    using TWinView::TWinView;
    // A form has the focus when it is the active window, whichever of its controls has it.
    bool Focused() const override;
    void SetCaption(const Utf8Text& caption) override;
    void SetCaptionText(const TClipEntry& caption) override;
    TBounds Bounds() const override;
    void SetLeft(int left) override;
    void SetTop(int top) override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void PostToSelf(UInt message, WParam wParam, LParam lParam) override;
    bool StartTimer(UInt id, UInt ms) override;
    void StopTimer(UInt id) override;
    // True while the program itself moves or sizes the window: a move onto a monitor of
    // another DPI then keeps the bounds the program gave, which are screen pixels.
    bool Placing() const { return placing_; }

  private:
    void SetBounds(const TBounds& b);
    bool placing_ = false;
};

} // namespace mob::win
