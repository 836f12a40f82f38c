/*
 * Drives the standard dialog controls by messages and style bits, reading texts, check marks and
 * selections back from the windows instead of keeping copies. Radio buttons also share a group
 * object, whose record of the checked member separates a new choice from a repeated click. The
 * dialog calls Clicked, SelectionChanged or ShowActivePage after a control has changed itself,
 * while the setters make the change and its side effects on their own. The choice list is also
 * subclassed, so its key handler sees a key before the box does.
 */
#include "ui/win32/windialogs.h"

#include <commctrl.h>

#include "ui/faults.h"
#include "base/win32/wintext.h"

namespace mob::win {

namespace {
// The button kind is a number in the low style bits, not a set of flags, so it is compared whole.
// BS_GROUPBOX is 7 and BS_RADIOBUTTON 4: a bit test would take a group box for a radio button.
bool IsRadioButton(HWND wnd) {
    const LONG_PTR type = GetWindowLongPtrW(wnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON;
}

void SetTabStop(HWND wnd, bool on) {
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    const LONG_PTR wanted = on ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrW(wnd, GWL_STYLE, wanted);
}

Utf8Text WindowText(HWND wnd) {
    const int len = GetWindowTextLengthW(wnd);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(wnd, text.data(), len + 1)));
    return Utf8FromWide(text);
}
} // namespace

// GetKeyState is negative while the key is down; its low bit, the toggle state, is ignored. Ctrl
// with Shift gives 4 | 1 = 5.
std::uint8_t KeyShiftState() {
    std::uint8_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_MENU) < 0) shift |= 2;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 4;
    return shift;
}

// Reads the live check marks, so it must run after the buttons have been set.
void TWinRadioGroup::FixTabStops() {
    if (members_.empty()) return;
    bool any = false;
    for (TWinCheckable* m : members_) {
        const bool checked = m->Checked();
        SetTabStop(H(m->Handle()), checked);
        any = any || checked;
    }
    if (!any) SetTabStop(H(members_.front()->Handle()), true);
}

// A group given to anything but a radio button is ignored, and a null group_ then marks the
// control as independent. The group keeps the raw pointer and has no removal, so members must last
// as long as it is used.
TWinCheckable::TWinCheckable(HWND wnd, TWinRadioGroup* group)
    : TWinEnablable(wnd), group_(IsRadioButton(wnd) ? group : nullptr) {
    if (group_) group_->Add(this);
}

bool TWinCheckable::Checked() const {
    return SendMessageW(wnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWinCheckable::SetState(bool checked) {
    SendMessageW(wnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TWinCheckable::SetChecked(bool checked) {
    if (checked == Checked()) return;
    SetState(checked);
    if (group_) {
        // BM_SETCHECK leaves the other buttons alone; only a click unchecks them.
        if (checked) {
            for (TWinCheckable* other : group_->members_)
                if (other != this) other->SetState(false);
            group_->current_ = this;
        } else if (group_->current_ == this) {
            group_->current_ = nullptr;
        }
        group_->FixTabStops();
        // A radio button unchecked by the program stays silent; a check box reports both
        // directions.
        if (!checked) return;
    }
    if (OnClick) OnClick();
}

// With A current, a click on B arrives with B already checked: A is cleared, B becomes current and
// OnClick runs once. A second click on B finds it current and ends here.
void TWinCheckable::Clicked() {
    if (group_) {
        if (!Checked() || group_->current_ == this) return;
        for (TWinCheckable* other : group_->members_)
            if (other != this && other->Checked()) other->SetState(false);
        group_->current_ = this;
        group_->FixTabStops();
    }
    if (OnClick) OnClick();
}

Utf8Text TWinEdit::Text() const {
    return WindowText(wnd_);
}
void TWinEdit::SetText(const Utf8Text& text) {
    SetWindowTextW(wnd_, WideFromUtf8(text).c_str());
}

Utf8Text TWinLabel::Caption() const {
    return WindowText(wnd_);
}

TWinChoiceList::TWinChoiceList(HWND wnd, int dpi, IFaultReporter* faults)
    : TWinDialogControl(wnd), dpi_(dpi), faults_(faults) {
    SetWindowSubclass(wnd_, KeyProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

// The subclass holds a raw pointer to this object, so it must go first, unless the dialog has
// already destroyed the window.
TWinChoiceList::~TWinChoiceList() {
    if (IsWindow(wnd_)) RemoveWindowSubclass(wnd_, KeyProc, 1);
}

LRESULT CALLBACK TWinChoiceList::KeyProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
    auto* list = reinterpret_cast<TWinChoiceList*>(self);
    return Contained(list->faults_, LRESULT(0), [&] {
        if (message == WM_KEYDOWN && list->OnKeyDown) {
            auto key = static_cast<std::uint16_t>(wParam);
            list->OnKeyDown(key, KeyShiftState());
            // The handler may change the key: zero swallows it, another value goes on to the box
            // in its place.
            if (key == 0) return LRESULT(0);
            wParam = key;
        }
        return DefSubclassProc(wnd, message, wParam, lParam);
    });
}

int TWinChoiceList::Count() const {
    return static_cast<int>(SendMessageW(wnd_, LB_GETCOUNT, 0, 0));
}

Utf8Text TWinChoiceList::Item(int index) const {
    LRESULT len = SendMessageW(wnd_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (index < 0 || len == LB_ERR) return Utf8Text();
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    len = SendMessageW(wnd_, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text.data()));
    if (len == LB_ERR) return Utf8Text();
    text.resize(static_cast<size_t>(len));
    return Utf8FromWide(text);
}

void TWinChoiceList::Add(const Utf8Text& text) {
    std::wstring w = WideFromUtf8(text);
    SendMessageW(wnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

void TWinChoiceList::DeleteItem(int index) {
    if (index < 0) return;
    SendMessageW(wnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void TWinChoiceList::ClearItems() {
    SendMessageW(wnd_, LB_RESETCONTENT, 0, 0);
}

int TWinChoiceList::ItemIndex() const {
    const LRESULT i = SendMessageW(wnd_, LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? -1 : static_cast<int>(i);
}

// With three rows, both 3 and -5 become -1, which clears the selection.
void TWinChoiceList::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) index = -1;
    SendMessageW(wnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// At 144 DPI a box 150 pixels wide reports 150 * 96 / 144 = 100; SetWidth(100) makes it 150 again.
int TWinChoiceList::Width() const {
    RECT r{};
    GetWindowRect(wnd_, &r);
    return MulDiv(r.right - r.left, 96, dpi_);
}

void TWinChoiceList::SetWidth(int width) {
    RECT r{};
    GetWindowRect(wnd_, &r);
    SetWindowPos(wnd_, nullptr, 0, 0, MulDiv(width, dpi_, 96), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TWinPageControl::TWinPageControl(HWND tabs, std::vector<HWND> pages)
    : TWinDialogControl(tabs), pages_(std::move(pages)) {}

int TWinPageControl::ActivePage() const {
    return static_cast<int>(SendMessageW(wnd_, TCM_GETCURSEL, 0, 0));
}

void TWinPageControl::SetActivePage(int page) {
    if (page < 0 || page >= PageCount()) return;
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are switched by the call below.
    SendMessageW(wnd_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    ShowActivePage();
}

void TWinPageControl::ShowActivePage() {
    const int active = ActivePage();
    if (active < 0 || active >= PageCount()) return;
    // Read before any page is hidden, because hiding one can move the focus.
    HWND focus = GetFocus();
    // The new page goes up before the old one goes down, so nothing shows through between.
    ShowWindow(pages_[static_cast<size_t>(active)], SW_SHOW);
    for (int i = 0; i < PageCount(); ++i) {
        HWND page = pages_[static_cast<size_t>(i)];
        if (i == active) continue;
        const bool hadFocus = focus && (focus == page || IsChild(page, focus));
        ShowWindow(page, SW_HIDE);
        // A hidden page gives the focus to the dialog, where keys would reach no control.
        if (hadFocus) SetFocus();
    }
}

} // namespace mob::win
