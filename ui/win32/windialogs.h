// The dialog controls over the standard Win32 control classes: BUTTON (check boxes, radio
// buttons, push buttons), EDIT, STATIC, LISTBOX and the common tab control. Non-owning: the
// windows belong to their dialog. The dialog's window procedure hands each control the
// notifications it sent to its parent (TWinDialogForm does that).
#pragma once

#include <windows.h>

#include <vector>

#include "ui/dialogcontrols.h"
#include "ui/faults.h"

namespace mob::win {

template <class Base> class TWinDialogControl : public Base {
  public:
    explicit TWinDialogControl(HWND wnd) : wnd_(wnd) {}
    Hwnd Handle() const override { return wnd_; }
    bool Visible() const override { return (GetWindowLongPtrW(wnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
    void SetVisible(bool visible) override { ShowWindow(wnd_, visible ? SW_SHOW : SW_HIDE); }
    // As the dialog manager moves the focus: the default push button follows, an edit's text
    // is selected.
    void SetFocus() override {
        HWND dialog = GetAncestor(wnd_, GA_ROOT);
        if (dialog && dialog != wnd_)
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(wnd_), TRUE);
        else
            ::SetFocus(wnd_);
    }
    bool Focused() const override { return GetFocus() == wnd_; }

  protected:
    HWND wnd_;
};

template <class Base> class TWinEnablable : public TWinDialogControl<Base> {
  public:
    using TWinDialogControl<Base>::TWinDialogControl;
    bool Enabled() const override { return IsWindowEnabled(this->wnd_) != FALSE; }
    void SetEnabled(bool enabled) override { EnableWindow(this->wnd_, enabled ? TRUE : FALSE); }
};

class TWinCheckable;

// The radio buttons of one group box (or page) that uncheck each other. The controls are
// created so that the dialog manager's group (WS_GROUP) is the same set.
class TWinRadioGroup {
  public:
    void Add(TWinCheckable* member) { members_.push_back(member); }
    const std::vector<TWinCheckable*>& Members() const { return members_; }

  private:
    friend class TWinCheckable;
    // The member that the group last saw checked. An auto radio button checks itself before
    // it tells its parent, so this is how a click on the button that was already checked is
    // told from one that changed the choice.
    TWinCheckable* current_ = nullptr;
    // The checked button is the group's tab stop, as in every dialog; with none checked the
    // first one is, so that Tab still reaches the group.
    void FixTabStops();
    std::vector<TWinCheckable*> members_;
};

// BS_AUTOCHECKBOX, or BS_AUTORADIOBUTTON with its group.
class TWinCheckable : public TWinEnablable<TCheckable> {
  public:
    TWinCheckable(HWND wnd, TWinRadioGroup* group = nullptr);
    bool Checked() const override;
    void SetChecked(bool checked) override;
    // BN_CLICKED: a click, the space bar, an arrow key in the group, or BM_CLICK.
    void Clicked();

  private:
    void SetState(bool checked);
    TWinRadioGroup* group_;
};

class TWinEdit : public TWinEnablable<TEdit> {
  public:
    using TWinEnablable::TWinEnablable;
    Utf8Text Text() const override;
    void SetText(const Utf8Text& text) override;
    // EN_KILLFOCUS
    void Exited() {
        if (OnExit) OnExit();
    }
};

class TWinLabel : public TWinEnablable<TLabel> {
  public:
    using TWinEnablable::TWinEnablable;
    Utf8Text Caption() const override;
};

class TWinButton : public TWinEnablable<TButton> {
  public:
    using TWinEnablable::TWinEnablable;
    // BN_CLICKED
    void Clicked() {
        if (OnClick) OnClick();
    }
};

// A single-selection LISTBOX with LBS_NOTIFY. Its width is given in pixels at 96 DPI, the
// units of the dialog's layout, so that the page's arithmetic on widths holds at any DPI.
class TWinChoiceList : public TWinDialogControl<TChoiceList> {
  public:
    // What fails in its key handling is told to faults (none: dropped).
    TWinChoiceList(HWND wnd, int dpi, IFaultReporter* faults = nullptr);
    ~TWinChoiceList() override;
    TWinChoiceList(const TWinChoiceList&) = delete;
    TWinChoiceList& operator=(const TWinChoiceList&) = delete;

    int Count() const override;
    Utf8Text Item(int index) const override;
    void Add(const Utf8Text& text) override;
    void DeleteItem(int index) override;
    void ClearItems() override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    int Width() const override;
    void SetWidth(int width) override;
    // The dialog laid out again for another DPI: widths keep their 96-DPI meaning.
    void SetDpi(int dpi) { dpi_ = dpi; }
    // LBN_SELCHANGE: only the user's choice sends it; LB_SETCURSEL does not.
    void SelectionChanged() {
        if (OnClick) OnClick();
    }

  private:
    static LRESULT CALLBACK KeyProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);
    int dpi_;
    IFaultReporter* faults_;
};

// The tab control with one child window per page; the page in front is the one shown.
class TWinPageControl : public TWinDialogControl<TPageControl> {
  public:
    TWinPageControl(HWND tabs, std::vector<HWND> pages);
    int ActivePage() const override;
    void SetActivePage(int page) override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    HWND Page(int page) const { return pages_[static_cast<size_t>(page)]; }
    // After the user chose a tab (TCN_SELCHANGE): shows its page and hides the others.
    void ShowActivePage();

  private:
    std::vector<HWND> pages_;
};

// The shift state of the key message being handled: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
std::uint8_t KeyShiftState();

} // namespace mob::win
