#include "app/win32/winapp.h"

#include <imm.h>
#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/helpchoice.h"
#include "app/notices.h"
#include "app/startfolder.h"
#include "clip/win32/winclip.h"
#include "res/forms.h"
#include "ui/faults.h"
#include "base/win32/wintext.h"
#include "ui/win32/windpi.h"

namespace mob::win {

namespace {
// Posted to the application window: the notices waiting are to be shown.
constexpr UINT WM_SHOWNOTICES = WM_APP + 0x20;

int Scale(int pixels96, int dpi) { return ScaleToDpi(pixels96, dpi); }

constexpr int MemoIndex = 1;
constexpr int SearchBoxIndex = 3;
constexpr int SearchCountIndex = 4;
constexpr int SearchListIndex = 5;

// The shift state of a key message: Shift and Ctrl from the key state, Alt from the
// message's context bit.
std::uint8_t ShiftStateOf(LPARAM lParam) {
    std::uint8_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (lParam & (1 << 29)) shift |= 2;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 4;
    return shift;
}

void AppendItems(HMENU menu, const std::vector<TMenuItem>& items, std::vector<std::string>& ids) {
    for (const TMenuItem& item : items) {
        if (item.IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = item.Enabled ? MF_ENABLED : MF_GRAYED;
        std::wstring caption = WideFromUtf8(item.Caption);
        if (!item.Items.empty()) {
            HMENU sub = CreatePopupMenu();
            AppendItems(sub, item.Items, ids);
            AppendMenuW(menu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(sub),
                        caption.c_str());
        } else {
            ids.push_back(item.Name);
            AppendMenuW(menu, MF_STRING | state, ids.size(), caption.c_str());
        }
    }
}

// Handles what is already waiting, as the application's message processing does; a quit
// request is left for the message loop.
void ProcessPendingMessages() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The program file's full path; empty when the system cannot say.
std::wstring ProgramFilePath() {
    std::wstring path(MAX_PATH, L'\0');
    // A path longer than the buffer comes back cut, filling it: try again with more room.
    while (path.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::wstring();
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
    return std::wstring();
}

bool IsFile(const Utf8Text& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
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
    wc.lpfnWndProc = AppProc;
    wc.hInstance = instance;
    wc.lpszClassName = cls;
    RegisterClassW(&wc);
    appWnd_ =
        CreateWindowExW(0, cls, L"Mobrey", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    icon_ = LoadIconW(instance, L"MAINICON");
    if (!icon_) icon_ = LoadIconW(nullptr, IDI_APPLICATION);
}

TWinApplication::~TWinApplication() {
    if (appWnd_) DestroyWindow(appWnd_);
}

void TWinApplication::ReportFault(TFault fault, const char* what) {
    TellFault(this, fault, what);
}

LRESULT CALLBACK TWinApplication::AppProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The window carries its application from its creation on.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWinApplication*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (message == WM_SHOWNOTICES && self && self->appWnd_ == wnd) {
        Contained(self, 0, [self] {
            self->ShowNotices();
            return 0;
        });
        return 0;
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}

void TWinApplication::ShowNotice(const Utf8Text& text, const Utf8Text& caption) {
    if (text == shownNotice_) return;
    for (const TNotice& waiting : notices_)
        if (waiting.Text == text) return;
    notices_.push_back({text, caption});
    PostMessageW(appWnd_, WM_SHOWNOTICES, 0, 0);
}

void TWinApplication::ShowNotices() {
    // A box already up shows the rest, one after the other, once the user has closed it.
    if (showingNotices_) return;
    showingNotices_ = true;
    while (!notices_.empty()) {
        const TNotice notice = notices_.front();
        notices_.pop_front();
        shownNotice_ = notice.Text;
        // No owner, so the list window stays usable meanwhile; on top, but without taking
        // the keyboard from the program the user is typing in.
        MessageBoxW(nullptr, WideFromUtf8(notice.Text).c_str(),
                    WideFromUtf8(notice.Caption).c_str(), MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
    shownNotice_.clear();
    showingNotices_ = false;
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
    const THelpChoice help = ChooseHelp(Utf8FromWide(ProgramFilePath()), helpFile_, IsFile);
    switch (help.Kind) {
    case HelpKind::WinHelp:
        WinHelpW(mainWnd_, WideFromUtf8(help.Path).c_str(), HELP_CONTENTS, 0);
        break;
    case HelpKind::Page: {
        const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
            nullptr, L"open", WideFromUtf8(help.Path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        // 32 and below are the shell's error codes: no browser for the page, for one.
        if (result <= 32) ShowMessage(mainWnd_, HelpNotOpenedText(help.Path), "Mobrey");
        break;
    }
    case HelpKind::Missing:
        ShowMessage(mainWnd_, HelpMissingText(help.Path), "Mobrey");
        break;
    }
}

void TWinApplication::HideAppWindow() { ShowWindow(appWnd_, SW_HIDE); }

Utf8Text TWinApplication::ProgramPath() { return Utf8FromWide(ProgramFilePath()); }

void KeepFilesBesideProgramWhenStartedBySystem() {
    auto folder = [](UINT(WINAPI * get)(LPWSTR, UINT)) {
        wchar_t path[MAX_PATH] = {};
        const UINT n = get(path, MAX_PATH);
        return n > 0 && n < MAX_PATH ? Utf8FromWide(std::wstring(path, n)) : Utf8Text();
    };
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return;
    std::wstring current(size, L'\0');
    current.resize(GetCurrentDirectoryW(size, current.data()));
    const std::vector<Utf8Text> system = {folder(GetSystemDirectoryW),
                                          folder(GetSystemWow64DirectoryW),
                                          folder(GetWindowsDirectoryW)};
    if (!IsSystemFolder(Utf8FromWide(current), system)) return;
    const Utf8Text own = FolderOf(Utf8FromWide(ProgramFilePath()));
    if (!own.empty()) SetCurrentDirectoryW(WideFromUtf8(own).c_str());
}

void TWinApplication::ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) {
    MessageBoxW(H(owner), WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), MB_OK);
}

bool TWinApplication::AskRetry(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) {
    // In front: the list window that owns it is usually hidden, and the user has just chosen
    // the exit and waits for the program to end.
    return MessageBoxW(H(owner), WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                       MB_RETRYCANCEL | MB_ICONWARNING | MB_SETFOREGROUND) == IDRETRY;
}

void TWinApplication::ShowMessageBriefly(Hwnd owner, const Utf8Text& text,
                                         const Utf8Text& caption) {
    // MessageBoxTimeoutW is in every user32 since Windows XP, though not in its headers; a
    // system without it gets the plain box, once.
    using TimedBox = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT, WORD, DWORD);
    constexpr DWORD ShownMs = 10000;
    const UINT style = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
    const std::wstring wideText = WideFromUtf8(text), wideCaption = WideFromUtf8(caption);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto timed = user32 ? reinterpret_cast<TimedBox>(reinterpret_cast<void (*)()>(
                              GetProcAddress(user32, "MessageBoxTimeoutW")))
                        : nullptr;
    if (timed)
        timed(H(owner), wideText.c_str(), wideCaption.c_str(), style, 0, ShownMs);
    else
        MessageBoxW(H(owner), wideText.c_str(), wideCaption.c_str(), style);
}

std::unique_ptr<TClipText> TWinApplication::NewClipText(Hwnd wnd, IAnsiCase& codePage) {
    return std::make_unique<TWinClipText>(wnd, codePage);
}

std::string TWinApplication::TrackPopup(const TPopupMenu& menu, int x, int y, bool fromTray) {
    std::vector<std::string> ids; // command id n is the item ids[n - 1]
    HMENU popup = CreatePopupMenu();
    if (!popup) return std::string();
    AppendItems(popup, menu.Items, ids);
    HWND owner = fromTray ? appWnd_ : mainWnd_;
    if (fromTray) {
        // The hidden owner goes where the menu opens, so that the menu is drawn for the DPI
        // of that monitor rather than the one the owner happened to be on.
        SetWindowPos(appWnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The menu closes on a click elsewhere only when its owner is in front.
        SetForegroundWindow(appWnd_);
        ProcessPendingMessages();
    }
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN |
                                  TPM_RIGHTBUTTON,
                       x, y, 0, owner, nullptr));
    if (fromTray) PostMessageW(appWnd_, WM_NULL, 0, 0);
    DestroyMenu(popup);
    return chosen >= 1 && chosen <= ids.size() ? ids[chosen - 1] : std::string();
}

bool TWinApplication::CursorPos(int& x, int& y) {
    POINT p{};
    if (!GetCursorPos(&p)) return false;
    x = p.x;
    y = p.y;
    return true;
}

bool TWinApplication::ModifiersDown(std::uint8_t& shift) {
    BYTE keys[256] = {};
    if (!GetKeyboardState(keys)) return false;
    shift = 0;
    if (keys[VK_SHIFT] & 0x80) shift |= 1;
    if (keys[VK_MENU] & 0x80) shift |= 2;
    if (keys[VK_CONTROL] & 0x80) shift |= 4;
    return true;
}

TMainFormWindow::TMainFormWindow(TWinApplication& app) : app_(app) {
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

    // Made at the system's DPI; once on its monitor, laid out for that monitor's.
    dpi_ = SystemDpi();
    // Owned by the application window: an owned window gets no task-bar button.
    wnd_ = CreateWindowExW(0, cls.c_str(), WideFromUtf8(spec.Caption).c_str(),
                           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, spec.Left, spec.Top,
                           Scale(spec.Width, dpi_), Scale(spec.Height, dpi_), app.AppWindow(),
                           nullptr, app.Instance(), this);
    const int dpi = WindowDpi(wnd_);
    if (dpi != dpi_)
        SetWindowPos(wnd_, nullptr, 0, 0, Scale(spec.Width, dpi), Scale(spec.Height, dpi),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int i = 0;
    for (const res::ControlSpec& c : spec.Controls) {
        if (i >= ControlCount) break;
        DWORD style = WS_CHILD | WS_TABSTOP | (c.Visible ? WS_VISIBLE : 0);
        DWORD exStyle = WS_EX_CLIENTEDGE;
        const wchar_t* kind = L"LISTBOX";
        switch (c.Kind) {
        case res::ControlKind::ListBox:
            // Drawn by the program, so that line breaks and tabs show as marks; the box
            // keeps each row's text, which other programs and screen readers read.
            style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                     LBS_HASSTRINGS | (c.MultiSelect ? LBS_EXTENDEDSEL : 0);
            break;
        case res::ControlKind::DataListBox:
            // Rows without texts, drawn from the program's own entries: setting a count is
            // all a new result costs, however many rows it has.
            style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                     LBS_NODATA | (c.MultiSelect ? LBS_EXTENDEDSEL : 0);
            break;
        case res::ControlKind::Memo:
            kind = L"EDIT";
            style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                     WS_HSCROLL;
            break;
        case res::ControlKind::SearchBox:
            kind = L"EDIT";
            style |= ES_AUTOHSCROLL;
            break;
        case res::ControlKind::Label:
            kind = L"STATIC";
            style = (style & ~WS_TABSTOP) | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE;
            exStyle = 0;
            break;
        }
        HWND ctl = CreateWindowExW(exStyle, kind, L"", style, 0, 0, 10, 10, wnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                                   app.Instance(), nullptr);
        // Keys stay keys while a Japanese input method is on, so one-letter bindings work;
        // the search box keeps it, for the Japanese it is typed in.
        if (c.Kind == res::ControlKind::ListBox || c.Kind == res::ControlKind::DataListBox)
            ImmAssociateContext(ctl, nullptr);
        controlProcs_[i] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(ctl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
        controls_[i++] = ctl;
    }
    form_ = std::make_unique<TWinForm>(wnd_);
    clipListBox_ = std::make_unique<TWinListBox>(controls_[0]);
    memo1_ = std::make_unique<TWinMemo>(controls_[1]);
    reserveListBox_ = std::make_unique<TWinListBox>(controls_[2]);
    searchBox_ = std::make_unique<TWinTextBox>(controls_[SearchBoxIndex]);
    searchCount_ = std::make_unique<TWinStaticText>(controls_[SearchCountIndex]);
    searchListBox_ = std::make_unique<TWinDataListBox>(controls_[SearchListIndex]);
    ApplyDpi(dpi);
}

void TMainFormWindow::ApplyDpi(int dpi) {
    const res::FormSpec& spec = res::MainFormSpec();
    dpi_ = dpi;
    // The fonts of the old DPI go once no view uses them any more.
    HFONT oldForm = formFont_, oldBold = boldFont_;
    formFont_ = MakeFont(spec.Font, dpi_);
    boldFont_ = nullptr;
    for (size_t i = 0; i < spec.Controls.size() && i < std::size(controls_); ++i) {
        const res::ControlSpec& c = spec.Controls[i];
        HWND ctl = controls_[i];
        if (!ctl) continue;
        HFONT font = formFont_;
        if (c.OwnFont) {
            if (!boldFont_) boldFont_ = MakeFont(c.Font, dpi_);
            font = boldFont_;
        }
        SendMessageW(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const bool listBox =
            c.Kind == res::ControlKind::ListBox || c.Kind == res::ControlKind::DataListBox;
        if (listBox && c.ItemHeight > 0) SendMessageW(ctl, LB_SETITEMHEIGHT, 0, RowHeight(i));
        InvalidateRect(ctl, nullptr, TRUE);
    }
    if (oldForm) DeleteObject(oldForm);
    if (oldBold) DeleteObject(oldBold);
    Layout();
}

int TMainFormWindow::RowHeight(size_t index) const {
    const auto& controls = res::MainFormSpec().Controls;
    if (index >= controls.size()) return 0;
    const int designed = Scale(controls[index].ItemHeight, dpi_);
    HWND ctl = index < std::size(controls_) ? controls_[index] : nullptr;
    HFONT font = ctl ? reinterpret_cast<HFONT>(SendMessageW(ctl, WM_GETFONT, 0, 0)) : nullptr;
    if (!font) return designed;
    // A font of the same name is not the same font everywhere: a row as high as the
    // characters, so none is cut at the foot.
    HDC dc = GetDC(ctl);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
    SelectObject(dc, old);
    ReleaseDC(ctl, dc);
    return measured ? std::max<int>(designed, metrics.tmHeight) : designed;
}

TMainFormWindow::~TMainFormWindow() {
    if (IsWindow(wnd_)) DestroyWindow(wnd_);
    if (formFont_) DeleteObject(formFont_);
    if (boldFont_) DeleteObject(boldFont_);
}

void TMainFormWindow::Layout() {
    // The visible bands across the top (the search's box and count) one under the other;
    // every view fills the rest, and only one of them is visible at a time.
    RECT r{};
    GetClientRect(wnd_, &r);
    const auto& controls = res::MainFormSpec().Controls;
    const int dpi = dpi_;
    int top = 0;
    for (size_t i = 0; i < controls.size() && i < ControlCount; ++i) {
        HWND ctl = controls_[i];
        if (!ctl || controls[i].Align != res::ControlAlign::Top) continue;
        const int height = Scale(controls[i].Height, dpi);
        // A label's text does not touch the window's edge.
        const int indent = controls[i].Kind == res::ControlKind::Label ? Scale(3, dpi) : 0;
        MoveWindow(ctl, indent, top, std::max<LONG>(0, r.right - indent), height, TRUE);
        if (GetWindowLongPtrW(ctl, GWL_STYLE) & WS_VISIBLE) top += height;
    }
    for (size_t i = 0; i < controls.size() && i < ControlCount; ++i)
        if (controls_[i] && controls[i].Align != res::ControlAlign::Top)
            MoveWindow(controls_[i], 0, top, r.right, std::max<LONG>(0, r.bottom - top), TRUE);
}

TControl& TMainFormWindow::ControlAt(int index) {
    switch (index) {
    case 0:
        return *clipListBox_;
    case MemoIndex:
        return *memo1_;
    case SearchBoxIndex:
        return *searchBox_;
    case SearchCountIndex:
        return *searchCount_;
    case SearchListIndex:
        return *searchListBox_;
    default:
        return *reserveListBox_;
    }
}

LRESULT CALLBACK TMainFormWindow::ControlProc(HWND wnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    // A view's window belongs to the list window, which carries its C++ object.
    auto* self =
        reinterpret_cast<TMainFormWindow*>(GetWindowLongPtrW(GetParent(wnd), GWLP_USERDATA));
    return Contained(self ? &self->app_ : nullptr, LRESULT(0), [&] {
        if (self) {
            for (int i = 0; i < ControlCount; ++i)
                if (self->controls_[i] == wnd)
                    return self->ControlMessage(i, message, wParam, lParam);
        }
        return DefWindowProcW(wnd, message, wParam, lParam);
    });
}

LRESULT TMainFormWindow::ControlMessage(int index, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND wnd = controls_[index];
    WNDPROC original = controlProcs_[index];
    // Until the controls' wrappers exist and after the program has shut down, the
    // controls work alone.
    const bool live = MainForm && !MainForm->ShutDown() && form_;
    // A band across the top shown or hidden: the views below take its room or give it back.
    if (message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) &&
        res::MainFormSpec().Controls[static_cast<size_t>(index)].Align == res::ControlAlign::Top) {
        const LRESULT r = CallWindowProcW(original, wnd, message, wParam, lParam);
        Layout();
        return r;
    }
    if (live && index == SearchBoxIndex) {
        // The box is an edit: its keys are its own, but for the search's.
        switch (message) {
        case WM_KEYDOWN: {
            auto key = static_cast<std::uint16_t>(wParam);
            MainForm->SearchBoxKeyDown(key, ShiftStateOf(lParam));
            if (key == 0) return 0;
            break;
        }
        case WM_CHAR:
            // The character of a key the search took (Enter, Esc, Tab) is no typing.
            if (MainForm->TakeSwallowedChar()) return 0;
            break;
        case WM_COPY:
        case WM_CUT: {
            // The query copied out of the box is the program's own write, as the memo's is:
            // it must not come back as a history entry.
            DWORD from = 0, to = 0;
            SendMessageW(wnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                         reinterpret_cast<LPARAM>(&to));
            const std::wstring all = WideString(searchBox_->Text());
            if (to > from && to <= all.size())
                MainForm->CopyOwnText(EntryFromWide(all.substr(from, to - from)));
            if (message == WM_CUT) SendMessageW(wnd, WM_CLEAR, 0, 0);
            return 0;
        }
        default:
            break;
        }
        return CallWindowProcW(original, wnd, message, wParam, lParam);
    }
    if (live) {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            // Bindings run on key-down, user commands on key-up; either may consume the key.
            const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
            auto handler = down ? &TMainForm::ClipListBoxKeyDown : &TMainForm::ReserveListBoxKeyUp;
            auto key = static_cast<std::uint16_t>(wParam);
            (MainForm->*handler)(ControlAt(index), key, ShiftStateOf(lParam));
            if (key == 0) return 0;
            wParam = key;
            break;
        }
        case WM_CHAR:
        case WM_SYSCHAR: {
            if (index == MemoIndex) {
                if (MainForm->TakeSwallowedChar()) return 0;
                break;
            }
            // Only plain ASCII can name a key; other characters just pass.
            if (wParam >= 0x80) {
                if (MainForm->TakeSwallowedChar()) return 0;
                if (index == SearchListIndex && message == WM_CHAR &&
                    MainForm->FoundRowsChar(static_cast<char16_t>(wParam)))
                    return 0;
                break;
            }
            char c = static_cast<char>(wParam);
            MainForm->ClipListBoxKeyPress(ControlAt(index), c);
            if (c == 0) return 0;
            break;
        }
        case WM_CONTEXTMENU:
            // The memo has the list window's memo menu, not the edit control's own.
            if (index == MemoIndex) return SendMessageW(wnd_, WM_CONTEXTMENU, wParam, lParam);
            break;
        case WM_COPY:
            // A copy from inside the memo is the program's own write: it must not come
            // back as a history entry.
            if (index == MemoIndex) {
                DWORD from = 0, to = 0;
                SendMessageW(wnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                             reinterpret_cast<LPARAM>(&to));
                std::wstring all(static_cast<size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
                all.resize(static_cast<size_t>(GetWindowTextW(wnd, all.data(),
                                                              static_cast<int>(all.size()))));
                if (to > from && to <= all.size())
                    MainForm->CopyOwnText(EntryFromWide(all.substr(from, to - from)));
                return 0;
            }
            break;
        default:
            break;
        }
    }
    return CallWindowProcW(original, wnd, message, wParam, lParam);
}

LRESULT CALLBACK TMainFormWindow::Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The window carries its C++ object from its creation on.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TMainFormWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    return Contained(self ? &self->app_ : nullptr, LRESULT(0),
                     [&] { return FormMessage(wnd, message, wParam, lParam); });
}

LRESULT TMainFormWindow::FormMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every row deleted from an owner-drawn list box is announced; the rows hold no data of
    // their own, so there is nothing to free, and a long list goes quickly.
    if (message == WM_DELETEITEM) return TRUE;
    // Until its creation has returned the window is not yet the list window's.
    auto* self = reinterpret_cast<TMainFormWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (self && self->wnd_ != wnd) self = nullptr;
    TMainForm* mainForm = self ? self->MainForm : nullptr;
    if (mainForm) {
        bool handled = false;
        LResult r = mainForm->WndProc(message, wParam, lParam, handled);
        if (handled) return static_cast<LRESULT>(r);
    }
    if (mainForm && self->taskbarCreated_ != 0 && message == self->taskbarCreated_)
        mainForm->TaskbarCreated();
    switch (message) {
    case WM_MEASUREITEM: {
        // Asked once as each list box is made; the layout's row height, as for the others.
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        const auto& controls = res::MainFormSpec().Controls;
        const size_t index = measure->CtlID - 100;
        if (measure->CtlType == ODT_LISTBOX && index < controls.size() &&
            controls[index].ItemHeight > 0 && self) {
            measure->itemHeight = static_cast<UINT>(self->RowHeight(index));
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType == ODT_LISTBOX && self) {
            TWinDataListBox* found = self->searchListBox_.get();
            if (found && item->hwndItem == found->Handle()) {
                DrawShownRow(*item, found->RowAt && item->itemID != static_cast<UINT>(-1)
                                        ? found->RowAt(static_cast<int>(item->itemID))
                                        : TShownRow());
                return TRUE;
            }
            DrawListRow(*item);
            return TRUE;
        }
        break;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && self && self->searchBox_ &&
            reinterpret_cast<HWND>(lParam) == self->controls_[SearchBoxIndex] && mainForm &&
            !mainForm->ShutDown()) {
            if (self->searchBox_->OnChange) self->searchBox_->OnChange();
            return 0;
        }
        if (HIWORD(wParam) == LBN_DBLCLK && mainForm && !mainForm->ShutDown())
            mainForm->mnuSendToClipClick();
        break;
    case WM_SETFOCUS:
        // Called up or activated, the window hands the keyboard to the view it shows, so
        // that the user's keys reach the list (or the memo) without a click first.
        if (self) {
            for (HWND view : self->controls_)
                if (view && view != self->controls_[SearchCountIndex] && IsWindowVisible(view)) {
                    SetFocus(view);
                    return 0;
                }
        }
        break;
    case WM_SIZE:
        if (self) self->Layout();
        break;
    case WM_DPICHANGED:
        if (self) {
            self->ApplyDpi(LOWORD(wParam));
            // Dragged to a monitor of another DPI, or its scale changed: the system's
            // rectangle for it. Put there by the program, it keeps the bounds it was given,
            // which are screen pixels.
            if (!(self->form_ && self->form_->Placing())) {
                const auto* r = reinterpret_cast<const RECT*>(lParam);
                SetWindowPos(wnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        }
        break;
    case WM_CLOSE:
        // Shut down already, the program ends with its windows: destroying the list window
        // first would only free its rows one by one.
        if (mainForm && mainForm->ShutDown()) {
            PostQuitMessage(0);
            return 0;
        }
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
