#include "app/win32/winapp.h"

#include "clip/win32/winclip.h"
#include "res/forms.h"
#include "ui/win32/wintext.h"

namespace mob::win {

namespace {
TMainFormWindow* g_mainWindow = nullptr;

int Scale(int pixels96, int dpi) { return MulDiv(pixels96, dpi, 96); }

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

HFONT MakeFont(const res::FontSpec& spec, int dpi) {
    return CreateFontW(Scale(spec.Height, dpi), 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                       FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       WideFromUtf8(spec.Face).c_str());
}
} // namespace

TWinApplication::TWinApplication(HINSTANCE instance) : instance_(instance) {
    const wchar_t* cls = L"TApplication";
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = cls;
    RegisterClassW(&wc);
    appWnd_ = CreateWindowExW(0, cls, L"Mobrey", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                              nullptr);
    icon_ = LoadIconW(instance, L"MAINICON");
    if (!icon_) icon_ = LoadIconW(nullptr, IDI_APPLICATION);
}

TWinApplication::~TWinApplication() {
    if (appWnd_) DestroyWindow(appWnd_);
}

void TWinApplication::SetMainFormIcon() {
    if (!mainWnd_) return;
    SendMessageW(mainWnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(mainWnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void TWinApplication::HelpQuit() {
    // Only asks the help system to close a help window of ours; the file need not exist.
    WinHelpW(mainWnd_, WideFromUtf8(helpFile_).c_str(), HELP_QUIT, 0);
}

void TWinApplication::HelpContents() {
    WinHelpW(mainWnd_, WideFromUtf8(helpFile_).c_str(), HELP_CONTENTS, 0);
}

void TWinApplication::HideAppWindow() { ShowWindow(appWnd_, SW_HIDE); }

void TWinApplication::ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) {
    MessageBoxW(H(owner), WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), MB_OK);
}

std::unique_ptr<TClipText> TWinApplication::NewClipText(Hwnd wnd) {
    return std::make_unique<TWinClipText>(wnd);
}

TMainFormWindow::TMainFormWindow(TWinApplication& app) {
    const res::FormSpec& spec = res::MainFormSpec();
    std::wstring cls = WideFromUtf8(spec.ClassName);
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = app.Instance();
    wc.hIcon = app.Icon();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = cls.c_str();
    RegisterClassW(&wc);

    int dpi = ScreenDpi();
    formFont_ = MakeFont(spec.Font, dpi);
    g_mainWindow = this;
    // Owned by the application window: an owned window gets no task-bar button.
    wnd_ = CreateWindowExW(0, cls.c_str(), WideFromUtf8(spec.Caption).c_str(),
                           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, spec.Left, spec.Top,
                           Scale(spec.Width, dpi), Scale(spec.Height, dpi), app.AppWindow(),
                           nullptr, app.Instance(), nullptr);
    int i = 0;
    for (const res::ControlSpec& c : spec.Controls) {
        DWORD style = WS_CHILD | WS_TABSTOP | (c.Visible ? WS_VISIBLE : 0);
        const wchar_t* kind = L"LISTBOX";
        if (c.Kind == res::ControlKind::ListBox) {
            style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                     (c.MultiSelect ? LBS_EXTENDEDSEL : 0);
        } else {
            kind = L"EDIT";
            style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                     WS_HSCROLL;
        }
        HWND ctl = CreateWindowExW(WS_EX_CLIENTEDGE, kind, L"", style, 0, 0, 10, 10, wnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                                   app.Instance(), nullptr);
        HFONT font = formFont_;
        if (c.OwnFont) {
            if (!boldFont_) boldFont_ = MakeFont(c.Font, dpi);
            font = boldFont_;
        }
        SendMessageW(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (c.Kind == res::ControlKind::ListBox && c.ItemHeight > 0)
            SendMessageW(ctl, LB_SETITEMHEIGHT, 0, Scale(c.ItemHeight, dpi));
        controls_[i++] = ctl;
    }
    form_ = std::make_unique<TWinForm>(wnd_);
    clipListBox_ = std::make_unique<TWinListBox>(controls_[0]);
    memo1_ = std::make_unique<TWinMemo>(controls_[1]);
    reserveListBox_ = std::make_unique<TWinListBox>(controls_[2]);
    Layout();
}

TMainFormWindow::~TMainFormWindow() {
    if (IsWindow(wnd_)) DestroyWindow(wnd_);
    g_mainWindow = nullptr;
    if (formFont_) DeleteObject(formFont_);
    if (boldFont_) DeleteObject(boldFont_);
}

void TMainFormWindow::Layout() {
    // Every view fills the client area: only one of them is visible at a time.
    RECT r{};
    GetClientRect(wnd_, &r);
    for (HWND ctl : controls_)
        if (ctl) MoveWindow(ctl, 0, 0, r.right, r.bottom, TRUE);
}

LRESULT CALLBACK TMainFormWindow::Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MainForm) {
        bool handled = false;
        LResult r = MainForm->WndProc(message, wParam, lParam, handled);
        if (handled) return static_cast<LRESULT>(r);
    }
    switch (message) {
    case WM_SIZE:
        if (g_mainWindow && g_mainWindow->wnd_ == wnd) g_mainWindow->Layout();
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    default:
        break;
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}

} // namespace mob::win
