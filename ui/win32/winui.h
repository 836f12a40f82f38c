// The form layer over real Win32 controls. Non-owning: the windows belong to their parent.
#pragma once

#include <windows.h>

#include "ui/controls.h"

namespace mob::win {

class TWinListBox : public TListBox {
  public:
    explicit TWinListBox(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    bool Focused() const override;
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

  private:
    HWND wnd_;
};

// Draws one row of the program's owner-drawn list boxes (they keep their rows' texts, so
// other programs still read them): the text in the box's font, line breaks and tabs as dim
// marks, the selection and the focus rectangle as the system's list box draws them.
void DrawListRow(const DRAWITEMSTRUCT& item);
// The same for a row of a list box without texts, with what a search found marked.
void DrawShownRow(const DRAWITEMSTRUCT& item, const TShownRow& row);

// A list box without texts of its own (LBS_NODATA, owner-drawn, extended selection).
class TWinDataListBox : public TDataListBox {
  public:
    explicit TWinDataListBox(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    bool Focused() const override;
    int Count() const override;
    void SetCount(int rows) override;
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    int SelCount() const override;
    std::vector<int> SelectedRows() const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    void Repaint() override;

  private:
    HWND wnd_;
};

// A one-line edit; its owner hands EN_CHANGE to OnChange.
class TWinTextBox : public TTextBox {
  public:
    explicit TWinTextBox(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    bool Focused() const override;
    WideText Text() const override;
    void SetText(const WideText& text) override;
    void AppendTyped(const WideText& typed) override;

  private:
    HWND wnd_;
};

class TWinStaticText : public TStaticText {
  public:
    explicit TWinStaticText(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetFocus() override {}
    bool Focused() const override { return false; }
    Utf8Text Caption() const override;
    void SetCaption(const Utf8Text& caption) override;

  private:
    HWND wnd_;
};

class TWinMemo : public TMemo {
  public:
    explicit TWinMemo(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    bool Focused() const override;
    TClipEntry Text() const override;
    void SetText(const TClipEntry& text) override;

  private:
    HWND wnd_;
};

class TWinForm : public TForm {
  public:
    explicit TWinForm(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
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
    HWND wnd_;
    bool placing_ = false;
};

} // namespace mob::win
