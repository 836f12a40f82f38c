// In-memory controls for tests: the same state a real control keeps (items, selection
// marks, caret, visibility, focus, caption), and a record of what was asked of the form.
#pragma once

#include <utility>
#include <vector>

#include "ui/controls.h"

namespace mob {

// Which in-memory control holds the keyboard focus; shared by the controls of one form.
class TMemFocus {
  public:
    Hwnd Focused = nullptr;
};

class TMemListBox : public TListBox {
  public:
    TMemListBox(TMemFocus& focus, Hwnd handle) : focus_(focus), handle_(handle) {}
    Hwnd Handle() const override { return handle_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override { focus_.Focused = handle_; }
    bool Focused() const override { return focus_.Focused == handle_; }

    int Count() const override { return static_cast<int>(items_.size()); }
    TClipEntry Item(int index) const override;
    void Add(const TClipEntry& text) override;
    void Insert(int index, const TClipEntry& text) override;
    void DeleteItem(int index) override;
    void DeleteItems(const std::vector<int>& rowsDescending) override;
    void ClearItems() override;
    void ReserveRows(int rows) override;
    void SetRedraw(bool on) override { Redrawing = on; }
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    int SelCount() const override;
    int ItemIndex() const override { return caret_; }
    void SetItemIndex(int index) override;

    // Test helpers: the rows' bytes, and the rows as shown.
    std::vector<AnsiText> Items() const;
    std::vector<TClipEntry> Shown() const;
    // Whether the box repaints as its rows change (off during a long fill).
    bool Redrawing = true;

  private:
    struct Row {
        TClipEntry text;
        bool selected = false;
    };
    TMemFocus& focus_;
    Hwnd handle_;
    bool visible_ = true;
    std::vector<Row> items_;
    int caret_ = -1;
};

class TMemMemo : public TMemo {
  public:
    TMemMemo(TMemFocus& focus, Hwnd handle) : focus_(focus), handle_(handle) {}
    Hwnd Handle() const override { return handle_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override { focus_.Focused = handle_; }
    bool Focused() const override { return focus_.Focused == handle_; }
    TClipEntry Text() const override { return text_; }
    void SetText(const TClipEntry& text) override { text_ = text; }

  private:
    TMemFocus& focus_;
    Hwnd handle_;
    bool visible_ = true;
    TClipEntry text_;
};

// The search's controls: the box the user types into, the line under it, and the rows that
// hold no texts of their own.
class TMemTextBox : public TTextBox {
  public:
    TMemTextBox(TMemFocus& focus, Hwnd handle) : focus_(focus), handle_(handle) {}
    Hwnd Handle() const override { return handle_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override { focus_.Focused = handle_; }
    bool Focused() const override { return focus_.Focused == handle_; }
    WideText Text() const override { return text_; }
    void SetText(const WideText& text) override;
    void AppendTyped(const WideText& typed) override;
    // Test helper: the user types these characters at the end of the box, one at a time.
    void Type(const WideText& typed);

  private:
    TMemFocus& focus_;
    Hwnd handle_;
    bool visible_ = true;
    WideText text_;
};

class TMemStaticText : public TStaticText {
  public:
    TMemStaticText(TMemFocus& focus, Hwnd handle) : focus_(focus), handle_(handle) {}
    Hwnd Handle() const override { return handle_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override {}
    bool Focused() const override { return focus_.Focused == handle_; }
    Utf8Text Caption() const override { return caption_; }
    void SetCaption(const Utf8Text& caption) override { caption_ = caption; }

  private:
    TMemFocus& focus_;
    Hwnd handle_;
    bool visible_ = true;
    Utf8Text caption_;
};

class TMemDataListBox : public TDataListBox {
  public:
    TMemDataListBox(TMemFocus& focus, Hwnd handle) : focus_(focus), handle_(handle) {}
    Hwnd Handle() const override { return handle_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override { focus_.Focused = handle_; }
    bool Focused() const override { return focus_.Focused == handle_; }
    int Count() const override { return static_cast<int>(selected_.size()); }
    void SetCount(int rows) override;
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    int SelCount() const override;
    std::vector<int> SelectedRows() const override;
    int ItemIndex() const override { return caret_; }
    void SetItemIndex(int index) override;
    void Repaint() override {}

    // Test helper: every row as it would be drawn now.
    std::vector<TShownRow> Rows() const;

  private:
    TMemFocus& focus_;
    Hwnd handle_;
    bool visible_ = true;
    std::vector<bool> selected_;
    int caret_ = -1;
};

class TMemForm : public TForm {
  public:
    TMemForm(TMemFocus& focus, Hwnd handle) : focus_(focus), handle_(handle) {}
    Hwnd Handle() const override { return handle_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override { focus_.Focused = handle_; }
    bool Focused() const override { return focus_.Focused == handle_; }
    void SetCaption(const Utf8Text& caption) override;
    void SetCaptionText(const TClipEntry& caption) override;
    TBounds Bounds() const override { return bounds_; }
    void SetLeft(int left) override { bounds_.Left = left; }
    void SetTop(int top) override { bounds_.Top = top; }
    void SetWidth(int width) override { bounds_.Width = width; }
    void SetHeight(int height) override { bounds_.Height = height; }
    int ClientWidth() const override { return bounds_.Width - FrameWidth; }
    int ClientHeight() const override { return bounds_.Height - FrameHeight; }
    void PostToSelf(UInt message, WParam wParam, LParam lParam) override;
    bool StartTimer(UInt id, UInt ms) override;
    void StopTimer(UInt id) override;

    // The form's running timers, by id, with their periods.
    std::vector<std::pair<UInt, UInt>> Timers;
    // False: the form has no timers to give, as when the system refuses one.
    bool TimersWork = true;

    struct Posted {
        UInt message;
        WParam wParam;
        LParam lParam;
    };
    std::vector<Posted> PostedMessages;
    // The caption and whether it came from a clipboard text (its bytes here, its exact text
    // in CaptionWide when it has one) or from the program's own text.
    std::string Caption = "Mobrey";
    bool CaptionIsAnsi = false;
    WideText CaptionWide;
    // A fixed border for ClientWidth and ClientHeight.
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 27;

  private:
    TMemFocus& focus_;
    Hwnd handle_;
    bool visible_ = false;
    TBounds bounds_;
};

} // namespace mob
