// In-memory dialog controls for tests: the state a real control keeps (checked, enabled,
// text, rows, selection, width, visibility, focus), with the same events. A test plays the
// user with Click(), Choose() and Leave(); the program's own changes go through the
// interface and raise what a real control would raise.
#pragma once

#include <string>
#include <vector>

#include "ui/dialogcontrols.h"
#include "support/memui.h"

namespace mob {

// The controls of one in-memory dialog share the focus and the radio groups.
template <class Base> class TMemDialogControl : public Base {
  public:
    TMemDialogControl(TMemFocus& focus, Hwnd handle) : focus_(focus), handle_(handle) {}
    Hwnd Handle() const override { return handle_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override { focus_.Focused = handle_; }
    bool Focused() const override { return focus_.Focused == handle_; }

  protected:
    TMemFocus& focus_;

  private:
    Hwnd handle_;
    bool visible_ = true;
};

template <class Base> class TMemEnablable : public TMemDialogControl<Base> {
  public:
    using TMemDialogControl<Base>::TMemDialogControl;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }

  private:
    bool enabled_ = true;
};

// A radio group: the radio buttons that uncheck each other.
class TMemCheckable;
class TMemRadioGroup {
  public:
    std::vector<TMemCheckable*> Members;
};

class TMemCheckable : public TMemEnablable<TCheckable> {
  public:
    // A check box, or a radio button of the group.
    TMemCheckable(TMemFocus& focus, Hwnd handle, TMemRadioGroup* group = nullptr)
        : TMemEnablable(focus, handle), group_(group) {
        if (group_) group_->Members.push_back(this);
    }
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override {
        if (checked == checked_) return;
        checked_ = checked;
        if (group_ && checked)
            for (TMemCheckable* other : group_->Members)
                if (other != this) other->checked_ = false;
        if (OnClick && (!group_ || checked)) OnClick();
    }
    // The user's click: a check box toggles, a radio button becomes checked; a greyed
    // control does nothing.
    void Click() {
        if (!Enabled()) return;
        SetFocus();
        if (group_) {
            if (checked_) {
                return; // a click on the checked radio button changes nothing
            }
            SetChecked(true);
        } else {
            SetChecked(!checked_);
        }
    }

  private:
    TMemRadioGroup* group_;
    bool checked_ = false;
};

class TMemEdit : public TMemEnablable<TEdit> {
  public:
    using TMemEnablable::TMemEnablable;
    Utf8Text Text() const override { return text_; }
    void SetText(const Utf8Text& text) override { text_ = text; }
    // The user types a new text into the box and leaves it.
    void Type(const Utf8Text& text) {
        SetFocus();
        text_ = text;
    }
    void Type(const char* text) { Type(Utf8Text(text)); }
    void Leave() {
        if (focus_.Focused == Handle()) focus_.Focused = nullptr;
        if (OnExit) OnExit();
    }

  private:
    Utf8Text text_;
};

class TMemLabel : public TMemEnablable<TLabel> {
  public:
    TMemLabel(TMemFocus& focus, Hwnd handle, Utf8Text caption)
        : TMemEnablable(focus, handle), caption_(std::move(caption)) {}
    Utf8Text Caption() const override { return caption_; }

  private:
    Utf8Text caption_;
};

class TMemButton : public TMemEnablable<TButton> {
  public:
    using TMemEnablable::TMemEnablable;
    void Click() {
        if (Enabled() && OnClick) OnClick();
    }
};

class TMemChoiceList : public TMemDialogControl<TChoiceList> {
  public:
    TMemChoiceList(TMemFocus& focus, Hwnd handle, int width)
        : TMemDialogControl(focus, handle), width_(width) {}
    int Count() const override { return static_cast<int>(items_.size()); }
    Utf8Text Item(int index) const override {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : Utf8Text();
    }
    void Add(const Utf8Text& text) override { items_.push_back(text); }
    void DeleteItem(int index) override {
        if (index < 0 || index >= Count()) return;
        items_.erase(items_.begin() + index);
        if (selected_ == index)
            selected_ = -1;
        else if (selected_ > index)
            --selected_;
    }
    void ClearItems() override {
        items_.clear();
        selected_ = -1;
    }
    int ItemIndex() const override { return selected_; }
    void SetItemIndex(int index) override { selected_ = index >= 0 && index < Count() ? index : -1; }
    int Width() const override { return width_; }
    void SetWidth(int width) override { width_ = width; }
    std::vector<Utf8Text> Items() const { return items_; }

    // The user clicks a row (or walks to it with the arrow keys).
    void Choose(int index) {
        SetFocus();
        SetItemIndex(index);
        if (OnClick) OnClick();
    }
    // The user presses a key in the list; the key afterwards (0 when consumed).
    std::uint16_t Press(std::uint16_t key, std::uint8_t shift = 0) {
        SetFocus();
        if (OnKeyDown) OnKeyDown(key, shift);
        return key;
    }

  private:
    std::vector<Utf8Text> items_;
    int selected_ = -1;
    int width_;
};

class TMemPageControl : public TMemDialogControl<TPageControl> {
  public:
    using TMemDialogControl::TMemDialogControl;
    int ActivePage() const override { return page_; }
    void SetActivePage(int page) override { page_ = page; }

  private:
    int page_ = 0;
};

} // namespace mob
