// The controls of the program's dialogs as their rules see them: check boxes and radio
// buttons, edit boxes, labels, single-selection lists, push buttons and a page control.
// Each has a Win32 implementation over the standard control classes (ui/win32/) and an
// in-memory one for tests (tests/support/memdialogs.h). Captions and edit texts are the
// program's own UTF-8 texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

} // namespace mob
