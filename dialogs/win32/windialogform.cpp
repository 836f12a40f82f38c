#include "dialogs/win32/windialogform.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/faults.h"
#include "base/win32/wintext.h"
#include "ui/win32/windpi.h"

namespace mob::win {

namespace {
using K = res::DialogControlKind;

constexpr const wchar_t* PageClass = L"TTabSheet";
constexpr int FirstControlId = 100;

// The dialog's window carries its C++ object under this name, for the message loop.
constexpr const wchar_t* DialogProp = L"Mobrey.Dialog";

HFONT MakeFont(const res::FontSpec& spec, int dpi) {
    return CreateFontW(MulDiv(spec.Height, dpi, 96), 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL,
                       FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       WideFromUtf8(spec.Face).c_str());
}

// The size a text takes in a font, as a label that sizes itself to its caption.
SIZE TextSize(HWND wnd, HFONT font, const std::wstring& text) {
    RECT r{};
    HDC dc = GetDC(wnd);
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(wnd, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void RegisterClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC proc, int extra) {
    WNDCLASSW existing{};
    if (GetClassInfoW(instance, name, &existing)) return;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}
} // namespace

TWinDialogForm::TWinDialogForm(HINSTANCE instance, HWND owner, const res::DialogSpec& spec,
                               IFaultReporter* faults)
    : spec_(spec), faults_(faults), dpi_(SystemDpi()) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    const std::wstring cls = WideFromUtf8(spec.ClassName);
    // The dialog manager keeps its state (focus, default button) in the extra bytes.
    RegisterClassOnce(instance, cls.c_str(), Proc, DLGWINDOWEXTRA);
    RegisterClassOnce(instance, PageClass, PageProc, 0);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT r{0, 0, ScaleToDpi(spec.ClientWidth, dpi_), ScaleToDpi(spec.ClientHeight, dpi_)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    wnd_ = CreateWindowExW(exStyle, cls.c_str(), WideFromUtf8(spec.Caption).c_str(), style, 0, 0,
                           r.right - r.left, r.bottom - r.top, owner, nullptr, instance, this);
    if (!wnd_) throw std::runtime_error("cannot create the dialog window");
    try {
        CreateControls(instance);
        // Made, the window is on a monitor, whose DPI may not be the system's.
        LayOut(WindowDpi(wnd_));
    } catch (...) {
        DestroyWindow(wnd_);
        for (const FontHandle& f : fonts_)
            DeleteObject(f.Font);
        throw;
    }
    form_ = std::make_unique<TWinForm>(wnd_);
    SetPropW(wnd_, DialogProp, this);
}

TWinDialogForm::~TWinDialogForm() {
    if (wnd_ && IsWindow(wnd_)) RemovePropW(wnd_, DialogProp);
    // At program end the objects that the handlers work on may already be gone: the hiding
    // and the loss of the focus that come with the destruction run none of them.
    destroying_ = true;
    if (wnd_ && IsWindow(wnd_)) DestroyWindow(wnd_);
    // The controls' wrappers let go of their windows before the fonts the windows used go.
    entries_.clear();
    for (const FontHandle& f : fonts_)
        DeleteObject(f.Font);
}

HFONT TWinDialogForm::FontOf(const res::FontSpec* spec) {
    if (!spec) spec = &spec_.Font;
    for (const FontHandle& f : fonts_)
        if (f.Spec == spec) return f.Font;
    fonts_.push_back({spec, MakeFont(*spec, dpi_)});
    return fonts_.back().Font;
}

POINT TWinDialogForm::OriginOf(const res::DialogControlSpec& spec) const {
    const res::DialogControlSpec* parent = spec.Parent ? spec_.Find(spec.Parent) : nullptr;
    if (!parent || parent->Kind != K::GroupBox) return POINT{0, 0};
    POINT p = OriginOf(*parent);
    return POINT{p.x + parent->Left, p.y + parent->Top};
}

HWND TWinDialogForm::HolderOf(const res::DialogControlSpec& spec) const {
    const res::DialogControlSpec* parent = spec.Parent ? spec_.Find(spec.Parent) : nullptr;
    if (!parent || parent->Kind == K::PageControl) return wnd_;
    if (parent->Kind == K::GroupBox) return HolderOf(*parent);
    HWND page = ControlWnd(parent->Name);
    return page ? page : wnd_;
}

HWND TWinDialogForm::ControlWnd(std::string_view name) const {
    for (const Entry& e : entries_)
        if (name == e.Spec->Name) return e.Wnd;
    return nullptr;
}

TControl* TWinDialogForm::FindControl(std::string_view name) {
    for (Entry& e : entries_)
        if (name == e.Spec->Name) return e.Wrapper.get();
    return nullptr;
}

TWinDialogForm::Entry* TWinDialogForm::EntryOf(HWND wnd) {
    for (Entry& e : entries_)
        if (e.Wnd == wnd) return &e;
    return nullptr;
}

void TWinDialogForm::CreateControls(HINSTANCE instance) {
    size_t tabsEntry = 0;
    std::vector<std::pair<std::string_view, TWinRadioGroup*>> groupOf;
    int index = 0;

    // Made without places: PlaceControls puts them where the layout says for the DPI.
    for (const res::DialogControlSpec& c : spec_.Controls) {
        const int id = c.Id ? c.Id : FirstControlId + index++;
        const HWND holder = HolderOf(c);
        const std::wstring caption = WideFromUtf8(c.Caption);
        const DWORD visible = c.Visible ? WS_VISIBLE : 0;
        auto create = [&](DWORD exStyle, const wchar_t* cls, DWORD style) {
            return CreateWindowExW(exStyle, cls, caption.c_str(), WS_CHILD | visible | style, 0, 0,
                                   0, 0, holder, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   instance, nullptr);
        };

        if (c.Kind == K::Shape) {
            shapes_.push_back({holder, &c, RECT{}});
            continue;
        }
        HWND wnd = nullptr;
        std::unique_ptr<TControl> wrapper;
        switch (c.Kind) {
        case K::PageControl:
            // WS_CLIPSIBLINGS: the pages above it are not painted over.
            wnd = create(0, WC_TABCONTROLW, WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS);
            tabs_ = wnd;
            tabsEntry = entries_.size();
            break;
        case K::Page: {
            // A container of the dialog manager's: Tab and the access keys reach its controls.
            wnd = CreateWindowExW(
                WS_EX_CONTROLPARENT, PageClass, caption.c_str(), WS_CHILD | visible, 0, 0, 0, 0,
                wnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(caption.c_str());
            SendMessageW(tabs_, TCM_INSERTITEMW, pages_.size(), reinterpret_cast<LPARAM>(&item));
            pages_.push_back(wnd);
            break;
        }
        case K::GroupBox:
            wnd = create(0, L"BUTTON", BS_GROUPBOX | WS_GROUP);
            break;
        case K::RadioButton: {
            // The first button of a group starts the dialog manager's group and is its tab
            // stop; the next control that is no radio button of it ends the group.
            const std::string_view parent = c.Parent ? c.Parent : "";
            auto found = std::find_if(groupOf.begin(), groupOf.end(),
                                      [&](const auto& g) { return g.first == parent; });
            const bool first = found == groupOf.end();
            if (first) {
                groups_.push_back(std::make_unique<TWinRadioGroup>());
                groupOf.emplace_back(parent, groups_.back().get());
                found = groupOf.end() - 1;
            }
            wnd = create(0, L"BUTTON", BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0));
            wrapper = std::make_unique<TWinCheckable>(wnd, found->second);
            break;
        }
        case K::CheckBox:
            wnd = create(0, L"BUTTON", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP);
            wrapper = std::make_unique<TWinCheckable>(wnd);
            break;
        case K::ListBox:
            wnd = create(WS_EX_CLIENTEDGE, L"LISTBOX",
                         WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_GROUP | WS_TABSTOP);
            wrapper = std::make_unique<TWinChoiceList>(wnd, dpi_, faults_);
            break;
        case K::Edit:
            wnd = create(WS_EX_CLIENTEDGE, L"EDIT", ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP);
            wrapper = std::make_unique<TWinEdit>(wnd);
            break;
        case K::Label:
            // One line each, cut rather than wrapped.
            wnd = create(0, L"STATIC", SS_LEFTNOWORDWRAP | WS_GROUP);
            wrapper = std::make_unique<TWinLabel>(wnd);
            break;
        case K::Button:
            wnd = create(0, L"BUTTON",
                         (c.Id == res::IdOk ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_GROUP |
                             WS_TABSTOP);
            wrapper = std::make_unique<TWinButton>(wnd);
            break;
        case K::Shape:
            break;
        }
        if (!wnd) throw std::runtime_error(std::string("cannot create the control ") + c.Name);
        entries_.push_back({&c, wnd, std::move(wrapper)});
    }

    if (tabs_) {
        // Last in the dialog manager's order: Tab runs from the tabs into the page in front,
        // on to the buttons and back to the tabs, and the pages lie above it.
        SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        auto control = std::make_unique<TWinPageControl>(tabs_, pages_);
        pageControl_ = control.get();
        entries_[tabsEntry].Wrapper = std::move(control);
        int shown = 0;
        for (size_t i = 0; i < pages_.size(); ++i)
            if (GetWindowLongPtrW(pages_[i], GWL_STYLE) & WS_VISIBLE) shown = static_cast<int>(i);
        SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(shown), 0);
    }
    if (GetDlgItem(wnd_, res::IdOk)) SendMessageW(wnd_, DM_SETDEFID, res::IdOk, 0);
}

RECT TWinDialogForm::PlaceOf(const res::DialogControlSpec& c, HWND wnd) {
    const POINT origin = OriginOf(c);
    const int left = origin.x + c.Left, top = origin.y + c.Top;
    const int x = ScaleToDpi(left, dpi_), y = ScaleToDpi(top, dpi_);
    // The edges are scaled, not the sizes: controls that meet at 96 DPI meet at every DPI.
    int cx = ScaleToDpi(left + c.Width, dpi_) - x, cy = ScaleToDpi(top + c.Height, dpi_) - y;
    if (c.Kind == K::Label) {
        // Sized to its text in the font it really gets, so that no caption is cut where the
        // font is wider than the one it was laid out in; the text is the one it shows now.
        std::wstring text =
            wnd ? std::wstring(static_cast<size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0')
                : std::wstring();
        if (wnd)
            text.resize(static_cast<size_t>(
                GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()))));
        const SIZE size = TextSize(wnd_, FontOf(c.Font), text);
        cx = size.cx;
        cy = size.cy;
    }
    return RECT{x, y, x + cx, y + cy};
}

void TWinDialogForm::PlaceControls() {
    for (Entry& e : entries_) {
        const res::DialogControlSpec& c = *e.Spec;
        SendMessageW(e.Wnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c.Font)), FALSE);
        if (c.Kind == K::Page) continue;
        const RECT r = PlaceOf(c, e.Wnd);
        if (c.Kind == K::ListBox && c.ItemHeight > 0)
            SendMessageW(e.Wnd, LB_SETITEMHEIGHT, 0, ScaleToDpi(c.ItemHeight, dpi_));
        MoveWindow(e.Wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    if (tabs_) {
        // Every page fills the tab control's display area, which its font sets.
        RECT area{};
        GetClientRect(tabs_, &area);
        SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        MapWindowPoints(tabs_, wnd_, reinterpret_cast<POINT*>(&area), 2);
        for (HWND page : pages_)
            MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       FALSE);
    }
    for (Shape& shape : shapes_)
        shape.Bounds = PlaceOf(*shape.Spec, nullptr);
}

void TWinDialogForm::LayOut(int dpi, const RECT* suggested) {
    // A list's width is the page's to change (the key page narrows one to make room for
    // another): it keeps the width it has, in 96-DPI pixels, read at the DPI it was set at.
    std::vector<std::pair<TWinChoiceList*, int>> widths;
    for (Entry& e : entries_)
        if (e.Spec->Kind == K::ListBox && e.Wrapper) {
            auto* list = static_cast<TWinChoiceList*>(e.Wrapper.get());
            widths.emplace_back(list, laidOut_ ? list->Width() : e.Spec->Width);
        }
    dpi_ = dpi;
    // The fonts of the old DPI go once no control uses them any more.
    std::vector<FontHandle> oldFonts = std::move(fonts_);
    fonts_.clear();
    SendMessageW(wnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(nullptr)), FALSE);

    // The frame is the system's, drawn for the monitor's DPI: measured on the window.
    RECT window{}, client{};
    GetWindowRect(wnd_, &window);
    GetClientRect(wnd_, &client);
    const POINT at =
        suggested ? POINT{suggested->left, suggested->top} : POINT{window.left, window.top};
    auto size = [&](const RECT& w, const RECT& c) {
        return SIZE{ScaleToDpi(spec_.ClientWidth, dpi_) + (w.right - w.left) - c.right,
                    ScaleToDpi(spec_.ClientHeight, dpi_) + (w.bottom - w.top) - c.bottom};
    };
    SIZE outer = size(window, client);
    SetWindowPos(wnd_, nullptr, at.x, at.y, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    GetWindowRect(wnd_, &window);
    GetClientRect(wnd_, &client);
    if (client.right != ScaleToDpi(spec_.ClientWidth, dpi_) ||
        client.bottom != ScaleToDpi(spec_.ClientHeight, dpi_)) {
        outer = size(window, client);
        SetWindowPos(wnd_, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }

    PlaceControls();
    for (auto& [list, width] : widths) {
        list->SetDpi(dpi_);
        list->SetWidth(width);
    }
    laidOut_ = true;
    for (const FontHandle& f : oldFonts)
        DeleteObject(f.Font);
    InvalidateRect(wnd_, nullptr, TRUE);
}

bool TWinDialogForm::Command(WPARAM wParam, LPARAM lParam) {
    if (destroying_) return false;
    const auto control = reinterpret_cast<HWND>(lParam);
    const UINT code = HIWORD(wParam);
    if (control) {
        Entry* e = EntryOf(control);
        if (!e || !e->Wrapper) return false;
        switch (e->Spec->Kind) {
        case K::Button:
            if (code == BN_CLICKED) static_cast<TWinButton&>(*e->Wrapper).Clicked();
            break;
        case K::RadioButton:
        case K::CheckBox:
            if (code == BN_CLICKED) static_cast<TWinCheckable&>(*e->Wrapper).Clicked();
            break;
        case K::Edit:
            if (code == EN_KILLFOCUS) static_cast<TWinEdit&>(*e->Wrapper).Exited();
            break;
        case K::ListBox:
            if (code == LBN_SELCHANGE) static_cast<TWinChoiceList&>(*e->Wrapper).SelectionChanged();
            break;
        default:
            break;
        }
        return true;
    }
    // Esc in a dialog without a Cancel button closes it, as the close box does.
    if (LOWORD(wParam) == IDCANCEL) {
        Close();
        return true;
    }
    return false;
}

void TWinDialogForm::Notify(const NMHDR& header) {
    if (!destroying_ && pageControl_ && header.hwndFrom == H(pageControl_->Handle()) &&
        header.code == static_cast<UINT>(TCN_SELCHANGE))
        pageControl_->ShowActivePage();
}

void TWinDialogForm::PaintShapes(HWND page) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // In the layout's order: a later shape lies over an earlier one.
    for (const Shape& s : shapes_)
        if (s.Page == page)
            Rectangle(dc, s.Bounds.left, s.Bounds.top, s.Bounds.right, s.Bounds.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    EndPaint(page, &ps);
}

void TWinDialogForm::ShowingChanged(bool shown) {
    if (destroying_ || shown == shown_) return;
    shown_ = shown;
    if (shown && OnShow) OnShow();
    if (!shown && OnHide) OnHide();
}

void TWinDialogForm::Close() {
    ShowWindow(wnd_, SW_HIDE);
}

bool TWinDialogForm::TranslateMessage(MSG& m) {
    if (!wnd_ || !m.hwnd || (m.hwnd != wnd_ && !IsChild(wnd_, m.hwnd))) return false;
    if (m.message == WM_KEYDOWN) {
        if (OnKeyPreview) {
            auto key = static_cast<std::uint16_t>(m.wParam);
            OnKeyPreview(key, KeyShiftState());
            if (key == 0) return true;
            m.wParam = key;
        }
        // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, as in the system's property sheets.
        if (m.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && pageControl_ &&
            pageControl_->PageCount() > 1) {
            const int n = pageControl_->PageCount();
            const int step = GetKeyState(VK_SHIFT) < 0 ? n - 1 : 1;
            pageControl_->SetActivePage((pageControl_->ActivePage() + step) % n);
            return true;
        }
    }
    return IsDialogMessageW(wnd_, &m) != FALSE;
}

LRESULT CALLBACK TWinDialogForm::Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = message == WM_NCCREATE
                     ? static_cast<TWinDialogForm*>(
                           reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams)
                     : reinterpret_cast<TWinDialogForm*>(GetWindowLongPtrW(wnd, DWLP_USER));
    return Contained(self ? self->faults_ : nullptr, LRESULT(0),
                     [&] { return FormMessage(wnd, message, wParam, lParam); });
}

LRESULT TWinDialogForm::FormMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(wnd, DWLP_USER, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWinDialogForm*>(GetWindowLongPtrW(wnd, DWLP_USER));
    if (self) {
        switch (message) {
        case WM_COMMAND:
            if (self->Command(wParam, lParam)) return 0;
            break;
        case WM_NOTIFY:
            self->Notify(*reinterpret_cast<const NMHDR*>(lParam));
            return 0;
        case WM_GETFONT:
            // As a dialog made from a template answers: the font its controls have.
            return reinterpret_cast<LRESULT>(self->FontOf(nullptr));
        case WM_DPICHANGED:
            // Moved to a monitor of another DPI, or the user changed the display's scale. A
            // dialog's size is its layout's, so only the suggested corner counts.
            // When the program itself moved it there, it stays where the program put it.
            self->LayOut(LOWORD(wParam), self->form_ && self->form_->Placing()
                                             ? nullptr
                                             : reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            // The dialogs live as long as the program: closing only hides them.
            self->Close();
            return 0;
        case WM_SHOWWINDOW:
            // Not the hiding and showing again along with a minimized owner.
            if (lParam == 0) self->ShowingChanged(wParam != FALSE);
            break;
        case WM_WINDOWPOSCHANGED: {
            // SetWindowPos shows and hides without WM_SHOWWINDOW.
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (pos->flags & SWP_SHOWWINDOW) self->ShowingChanged(true);
            if (pos->flags & SWP_HIDEWINDOW) self->ShowingChanged(false);
            break;
        }
        case WM_NCDESTROY:
            SetWindowLongPtrW(wnd, DWLP_USER, 0);
            self->wnd_ = nullptr;
            break;
        default:
            break;
        }
    }
    return DefDlgProcW(wnd, message, wParam, lParam);
}

LRESULT CALLBACK TWinDialogForm::PageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = message == WM_NCCREATE
                     ? static_cast<TWinDialogForm*>(
                           reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams)
                     : reinterpret_cast<TWinDialogForm*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    return Contained(self ? self->faults_ : nullptr, LRESULT(0),
                     [&] { return PageMessage(wnd, message, wParam, lParam); });
}

LRESULT TWinDialogForm::PageMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWinDialogForm*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (self) {
        switch (message) {
        case WM_COMMAND:
            if (self->Command(wParam, lParam)) return 0;
            break;
        case WM_NOTIFY:
            self->Notify(*reinterpret_cast<const NMHDR*>(lParam));
            return 0;
        case WM_PAINT:
            self->PaintShapes(wnd);
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}

bool TranslateDialogMessage(MSG& m) {
    // The dialogs' key preview runs the program's own rules outside any window procedure.
    // The message's window, or the dialog that holds it, carries the dialog.
    HWND root = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
    auto* dialog = root ? static_cast<TWinDialogForm*>(GetPropW(root, DialogProp)) : nullptr;
    if (!dialog) return false;
    return Contained(dialog->Faults(), false, [&] { return dialog->TranslateMessage(m); });
}

} // namespace mob::win
