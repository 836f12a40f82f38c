// The controls of the program's dialogs as their rules see them: check boxes and radio
// buttons, edit boxes, labels, single-selection lists, push buttons and a page control.
// Each has a Win32 implementation over the standard control classes (ui/win32/) and an
// in-memory one for tests (tests/support/memdialogs.h). Captions and edit texts are the
// program's own UTF-8 texts.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/controls.h"

namespace mob {

// Any control that can be greyed.
class TEnablable : public TControl {
  public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// A check box or a radio button. A change of the checked state made by the program runs
// OnClick as a user's click would: for a check box whenever the state changes, for a radio
// button when it becomes checked. Checking a radio button unchecks the others of its group
// (the group box or page that holds it).
class TCheckable : public TEnablable {
  public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    std::function<void()> OnClick;
};

// A one-line edit box.
class TEdit : public TEnablable {
  public:
    virtual Utf8Text Text() const = 0;
    virtual void SetText(const Utf8Text& text) = 0;
    // The box lost the keyboard focus.
    std::function<void()> OnExit;
};

// A static text.
class TLabel : public TEnablable {
  public:
    virtual Utf8Text Caption() const = 0;
};

// A push button; OnClick runs when the user presses it.
class TButton : public TEnablable {
  public:
    std::function<void()> OnClick;
};

// A list box with single selection. Setting the selection from code runs no OnClick; the
// user's choice with the mouse or the arrow keys does.
class TChoiceList : public TControl {
  public:
    virtual int Count() const = 0;
    virtual Utf8Text Item(int index) const = 0;
    virtual void Add(const Utf8Text& text) = 0;
    virtual void DeleteItem(int index) = 0;
    virtual void ClearItems() = 0;
    // The selected row, -1 for none.
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
    std::function<void()> OnClick;
    // A key pressed in the list; setting key to 0 consumes it.
    std::function<void(std::uint16_t& key, std::uint8_t shift)> OnKeyDown;
};

// The tabs of a dialog: which page is in front.
class TPageControl : public TControl {
  public:
    virtual int ActivePage() const = 0;
    virtual void SetActivePage(int page) = 0;
};

// The controls of one dialog by the names its layout gives them (res/dialogs.cpp): what a
// page's rules look their controls up in, over the real dialog or an in-memory one.
class TDialogControls {
  public:
    // The dialog's own window.
    virtual TForm& DialogForm() = 0;
    // The control of that name, or null for a name the layout lacks and for its pages,
    // group boxes and shapes.
    virtual TControl* FindControl(std::string_view name) = 0;

    // The control of that name and kind. A name the layout lacks, or gives another kind, is
    // a fault of the program: it shows when the dialog's pages are made.
    template <class T> T& Control(std::string_view name) {
        if (T* control = dynamic_cast<T*>(FindControl(name))) return *control;
        throw std::logic_error("no dialog control of that kind: " + std::string(name));
    }

  protected:
    ~TDialogControls() = default;
};

} // namespace mob
