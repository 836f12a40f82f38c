// The property dialog and the about box as real dialogs: their windows and controls as a
// user's tool finds them, the dialog manager's Tab order and groups, the controls' events
// for the program's own changes and for the user's clicks and keys, the pages, the close box
// and the show and hide callbacks. Keys and clicks are real input, through the message loop
// helper that the program's loop runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "dialogs/win32/winaboutform.h"
#include "dialogs/win32/winpropertyform.h"
#include "keys/keycodes.h"
#include "base/win32/wintext.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::TestWindow;
using test::win::WaitBoundMs;

// The message loop of the program: the dialogs' keys first, then the usual dispatch.
void PumpDialogs() {
    // Empties the queue of this thread and returns without waiting. A message that
    // TranslateDialogMessage took has been handled and must not be dispatched as well, or a key
    // would act twice.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (win::TranslateDialogMessage(m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// Pumps until the condition holds or the time is up, and returns whether it holds. The condition
// is tested after each emptying of the queue, and once more at the end, so a late success still
// counts.
template <class Done> bool PumpDialogsUntil(Done done, DWORD boundMs = WaitBoundMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpDialogs();
        if (done()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32.
        if (GetTickCount() - start > boundMs) return done();
        // Sleeps until input comes, but for 5 ms at most, so a condition that depends on time
        // alone is looked at again without a busy loop.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Lets the input already sent arrive and be handled.
void Settle() {
    // Pumps for a little over 150 ms whatever arrives. Tests also check that a key or click has no
    // effect, and for that there is no condition to wait for, only time to let pass.
    const DWORD start = GetTickCount();
    PumpDialogsUntil([&] { return GetTickCount() - start > 150; });
}

// The keys go in as system input and reach whatever window has the focus, so the dialog must be in
// front first. Modifiers are held around the key and let go in reverse order: Ctrl, Shift and Tab
// go down, then Tab, Shift and Ctrl come up. The key is a virtual key code, for which a capital
// letter or a digit stands for itself.
void Press(WORD key, std::initializer_list<BYTE> modifiers = {}) {
    for (BYTE m : modifiers)
        keybd_event(m, 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m)
        keybd_event(*m, 0, KEYEVENTF_KEYUP, 0);
    Settle();
}

// A left click at a point of a window's client area, as the mouse makes it.
void ClickAt(HWND wnd, POINT p) {
    // The cursor is placed in screen coordinates, so the client point is converted first.
    ClientToScreen(wnd, &p);
    SetCursorPos(p.x, p.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Both events go in with one call, so no other input can come between the press and the
    // release.
    SendInput(2, in, sizeof(INPUT));
    Settle();
}

std::wstring ClassOf(HWND wnd) {
    wchar_t name[64] = {};
    GetClassNameW(wnd, name, 64);
    return name;
}

// Reads at most 255 characters and cuts a longer text, which is enough for the captions compared
// here.
std::wstring TextOf(HWND wnd) {
    wchar_t text[256] = {};
    GetWindowTextW(wnd, text, 256);
    return text;
}

// Turns wide text into UTF-8, so that it can be compared with narrow literals and read in failure
// messages.
std::string Utf8(const std::wstring& w) {
    return win::Utf8FromWide(w).Bytes();
}

// The vertical resolution is used for both directions in this test.
int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

// Design pixels at 96 DPI on this display.
int S(int pixels) {
    // MulDiv rounds to the nearest whole pixel: at 120 DPI a height of 391 becomes 489 (from
    // 488.75), and a font height of -12 becomes -15. At 96 DPI the values stay as they are.
    return MulDiv(pixels, ScreenDpi(), 96);
}

// Left, top, right, bottom.
using Box = std::array<LONG, 4>;
// A RECT has no comparison of its own; as an array, two places can be compared and printed by the
// test framework.
Box BoxOf(const RECT& r) {
    return Box{r.left, r.top, r.right, r.bottom};
}
// Each edge is scaled by itself, not the width and height. At 120 DPI a right edge of 409 lands on
// 511, from 511.25.
Box S(const Box& b) {
    return Box{S(b[0]), S(b[1]), S(b[2]), S(b[3])};
}

// A window's rectangle in the client coordinates of the window that holds it.
Box PlaceOf(HWND wnd) {
    // The rectangle comes in screen coordinates. Passed as two points, its corners are mapped
    // together into the parent's client area. This is meant for child windows, because for an
    // owned top-level window GetParent gives the owner.
    RECT r{};
    GetWindowRect(wnd, &r);
    MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return BoxOf(r);
}

// A control that was never given a font answers WM_GETFONT with null. The structure then stays
// zeroed, and the comparisons of face and height fail instead of reading stray values.
LOGFONTW FontOf(HWND wnd) {
    LOGFONTW lf{};
    auto font = reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0));
    GetObjectW(font, sizeof lf, &lf);
    return lf;
}

// Writes a window as it is drawn, frame included, to a 24-bit BMP file.
bool SavePicture(HWND wnd, const std::wstring& path) {
    // Copies the pixels from the window's own device context, so the window has to be shown,
    // painted and uncovered before this is called. Returns false when the file cannot be opened or
    // one of its parts is not written in full.
    RECT r{};
    GetWindowRect(wnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC src = GetWindowDC(wnd);
    HDC mem = CreateCompatibleDC(src);
    // A positive height makes the rows run from the bottom up, the usual order in a BMP file, so
    // the bits can be written out as they lie in memory.
    BITMAPINFOHEADER info{sizeof info, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(src, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                   nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, src, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch. They must be finished before the bits are read
    // directly.
    GdiFlush();
    // Each row is filled up to a multiple of four bytes: 5 pixels take 15 bytes and are stored in
    // 16.
    const DWORD size = static_cast<DWORD>(((w * 3 + 3) & ~3) * h);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof file + sizeof info + size), 0, 0,
                          static_cast<DWORD>(sizeof file + sizeof info)};
    bool written = false;
    if (FILE* f = _wfopen(path.c_str(), L"wb")) {
        written = fwrite(&file, sizeof file, 1, f) == 1 && fwrite(&info, sizeof info, 1, f) == 1 &&
                  fwrite(bits, size, 1, f) == 1;
        fclose(f);
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(wnd, src);
    return written;
}

// Counts the calls of an event. The handler keeps the address of this object, so the counter must
// not move or go away while its handler can still be called.
struct Clicks {
    int Count = 0;
    std::function<void()> Handler() {
        return [this] { ++Count; };
    }
};

// The test framework builds a new fixture for each test, so both dialogs start out hidden and in
// their first state, and nothing a test checks, fills in or hooks up carries over to the next.
class DialogsTest : public ::testing::Test {
  protected:
    HWND Wnd(const char* name) const { return Property.ControlWnd(name); }
    // The property dialog's controls by their names, as the pages' rules find them.
    TCheckable& Check(const char* name) { return Property.Control<TCheckable>(name); }
    TChoiceList& List(const char* name) { return Property.Control<TChoiceList>(name); }
    TEdit& Edit(const char* name) { return Property.Control<TEdit>(name); }
    TButton& Button(const char* name) { return Property.Control<TButton>(name); }
    TPageControl& Tabs(const char* name) { return Property.Control<TPageControl>(name); }
    HWND AboutWnd(const char* name) const { return About.ControlWnd(name); }
    // Shown and in front, with the focus in it, as the program shows it.
    void ShowInFront(HWND dialog) {
        // Moved to a fixed place first, without changing its size, order or activation, and shown
        // after that.
        SetWindowPos(dialog, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        // The window may come to the front, and the focus into it, only after some messages have
        // run. Keys sent before that would go to another window, so this waits for both.
        ASSERT_TRUE(PumpDialogsUntil([&] {
            HWND focus = GetFocus();
            return GetForegroundWindow() == dialog && (focus == dialog || IsChild(dialog, focus));
        }));
    }
    // The tab stops that Tab walks through, by name, from the control of that name on.
    std::vector<std::string> TabWalkFrom(const char* name, int steps) const {
        // Asks the dialog manager for the next stop and moves no focus, so it also works while the
        // dialog is hidden. The starting control is not in the list unless the walk comes round to
        // it again.
        std::vector<std::string> walk;
        HWND at = Wnd(name);
        for (int i = 0; i < steps; ++i) {
            at = GetNextDlgTabItem(Property.Wnd(), at, FALSE);
            walk.push_back(NameOf(at));
        }
        return walk;
    }
    std::string NameOf(HWND wnd) const {
        // Finds the name by comparing window handles with those of the layout's controls. An
        // unknown window gives "?", so a walk that strays shows up in the comparison.
        for (const res::DialogControlSpec& c : res::PropertyFormSpec().Controls)
            if (Property.ControlWnd(c.Name) == wnd) return c.Name;
        return "?";
    }

    TestWindow Owner; // stands for the application's hidden window
    // Owner is declared before the two dialogs, because they need its window as they are built.
    // Members go in reverse order, so the dialogs are destroyed before the window that owns them.
    win::TPropertyFormWindow Property{GetModuleHandleW(nullptr), Owner.Wnd()};
    win::TAboutFormWindow About{GetModuleHandleW(nullptr), Owner.Wnd()};
};

TEST_F(DialogsTest, BothAreHiddenDialogWindowsOfTheirClassesOwnedByTheApplicationWindow) {
    struct Case {
        HWND Wnd;
        const wchar_t* Class;
        const wchar_t* Caption;
        int ClientWidth, ClientHeight;
    };
    const Case cases[] = {
        {Property.Wnd(), L"TPropertyForm", L"プロパティ", 422, 391},
        {About.Wnd(), L"TAboutForm", L"Mobreyについて", 198, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.Class));
        ASSERT_TRUE(c.Wnd);
        EXPECT_EQ(FindWindowW(c.Class, c.Caption), c.Wnd) << "found from outside";
        EXPECT_EQ(GetWindow(c.Wnd, GW_OWNER), Owner.Wnd());
        EXPECT_FALSE(IsWindowVisible(c.Wnd)) << "created hidden";
        RECT client{};
        GetClientRect(c.Wnd, &client);
        EXPECT_EQ(client.right, S(c.ClientWidth));
        EXPECT_EQ(client.bottom, S(c.ClientHeight));
        // A dialog frame: a title bar with a close box, no sizing, no minimize or maximize.
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(c.Wnd, GWL_STYLE));
        // WS_CAPTION is made of two bits, so the masked value is compared with the whole set; a
        // test for not zero would pass with a border alone.
        EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
        EXPECT_NE(GetWindowLongPtrW(c.Wnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
        // The dialog font of the layout, in the Japanese character set.
        const LOGFONTW font = FontOf(c.Wnd);
        EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
        // A negative height asks for the height of the characters without the extra space above
        // them, and it is scaled like the places.
        EXPECT_EQ(font.lfHeight, S(-12));
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    }
}

TEST_F(DialogsTest, TheTabControlHoldsFourPagesWithOnlyTheFirstShown) {
    HWND tabs = Wnd("PageControl1");
    ASSERT_EQ(ClassOf(tabs), L"SysTabControl32");
    EXPECT_EQ(PlaceOf(tabs), S(Box{0, 0, 422, 353}));
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
    RECT area{};
    GetClientRect(tabs, &area);
    // Turns the tab control's client rectangle into the area left for a page, below the tabs and
    // inside the border. Pages are compared with this area and not with fixed numbers, since the
    // height of the tabs depends on the system.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    const char* pages[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
    const wchar_t* captions[] = {L"キー割当て", L"ｳｨﾝﾄﾞｳ", L"編集", L"詳細"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(pages[i]);
        wchar_t text[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 32;
        SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, captions[i]);
        HWND page = Wnd(pages[i]);
        ASSERT_TRUE(page);
        // The pages are children of the dialog and lie beside the tab control, not inside it. The
        // tab control stands at 0, 0 in the dialog, so an area in its client coordinates can be
        // compared with a page's place directly.
        EXPECT_EQ(GetParent(page), Property.Wnd());
        EXPECT_EQ(PlaceOf(page), BoxOf(area)) << "over the tab control's display area";
        // The style bit is read because the dialog itself is still hidden: IsWindowVisible looks
        // at the parents too and would say no for all four pages.
        EXPECT_EQ((GetWindowLongPtrW(page, GWL_STYLE) & WS_VISIBLE) != 0, i == 0);
        EXPECT_NE(GetWindowLongPtrW(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0)
            << "Tab and the access keys reach into the page";
    }
    EXPECT_EQ(Tabs("PageControl1").ActivePage(), 0);
}

TEST_F(DialogsTest, ControlsAreStandardControlsWithTheirCaptionsAtTheirScaledPlaces) {
    // Places in the page (or the dialog) at 96 DPI; a group box's controls lie by the group
    // box's own place.
    struct Case {
        const char* Name;
        const char* Holder; // null: the dialog
        const wchar_t* Class;
        LONG_PTR Type; // BS_... of a button, -1 for other classes
        const char* Caption;
        Box Place;
        bool Visible;
    };
    const Case cases[] = {
        {"GroupBox1", "TabSheet1", L"Button", BS_GROUPBOX, "ｺﾏﾝﾄﾞの種類", {8, 8, 297, 73}, true},
        {"rbtNormal",
         "TabSheet1",
         L"Button",
         BS_AUTORADIOBUTTON,
         "通常のｺﾏﾝﾄﾞ",
         {16, 24, 105, 41},
         true},
        {"rbtStroke",
         "TabSheet1",
         L"Button",
         BS_AUTORADIOBUTTON,
         "ﾕｰｻﾞｰｺﾏﾝﾄﾞの内容設定",
         {144, 48, 289, 65},
         true},
        {"lstCommands", "TabSheet1", L"ListBox", -1, "", {8, 88, 305, 265}, true},
        {"lstStroke", "TabSheet1", L"ListBox", -1, "", {176, 88, 305, 265}, false},
        {"chkShift", "TabSheet1", L"Button", BS_AUTOCHECKBOX, "Shift", {360, 272, 409, 289}, true},
        {"rbtPosNone",
         "TabSheet2",
         L"Button",
         BS_AUTORADIOBUTTON,
         "特に決めない",
         {24, 176, 137, 193},
         true},
        {"rbtBoth",
         "TabSheet2",
         L"Button",
         BS_AUTORADIOBUTTON,
         "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅と高さをあわせる",
         {16, 272, 241, 289},
         true},
        {"chkTitlebarMenu",
         "TabSheet2",
         L"Button",
         BS_AUTOCHECKBOX,
         "タイトルバー",
         {272, 80, 369, 97},
         true},
        {"edtPosY", "TabSheet2", L"Edit", -1, "", {336, 184, 377, 204}, true},
        {"chkForeGround",
         "TabSheet2",
         L"Button",
         BS_AUTOCHECKBOX,
         "前面表示",
         {272, 304, 345, 321},
         true},
        {"edtMaxCount", "TabSheet3", L"Edit", -1, "", {144, 24, 225, 44}, true},
        {"rbtIntTab",
         "TabSheet3",
         L"Button",
         BS_AUTORADIOBUTTON,
         "万能TAB",
         {56, 144, 185, 161},
         true},
        {"chkViewInTitle",
         "TabSheet3",
         L"Button",
         BS_AUTOCHECKBOX,
         "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞをタイトルバーに表示する(&T)",
         {24, 224, 289, 241},
         true},
        {"btnOk", nullptr, L"Button", BS_DEFPUSHBUTTON, "OK", {16, 360, 73, 385}, true},
        {"btnCancel", nullptr, L"Button", BS_PUSHBUTTON, "Cancel", {88, 360, 145, 385}, true},
        {"btnSave", nullptr, L"Button", BS_PUSHBUTTON, "保存", {160, 360, 217, 385}, true},
    };
    // The controls are compared at the display's real DPI, with their expected places scaled from
    // the 96 DPI layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HWND wnd = Wnd(c.Name);
        ASSERT_TRUE(wnd);
        // The radio buttons' parent is the page, not the group box drawn around them. So
        // rbtNormal, 8 right of and 16 below the corner of GroupBox1 at 8, 8, is expected at 16,
        // 24.
        EXPECT_EQ(GetParent(wnd), c.Holder ? Wnd(c.Holder) : Property.Wnd());
        EXPECT_EQ(ClassOf(wnd), c.Class);
        // The low style bits mean a button's type for buttons only; for a list or an edit they
        // mean other things, so -1 skips the check.
        if (c.Type >= 0) {
            EXPECT_EQ(GetWindowLongPtrW(wnd, GWL_STYLE) & BS_TYPEMASK, c.Type);
        }
        EXPECT_EQ(Utf8(TextOf(wnd)), c.Caption);
        EXPECT_EQ(PlaceOf(wnd), S(c.Place));
        // lstStroke starts out hidden. Its place, 176 to 305, lies within that of lstCommands, 8
        // to 305, so the wider list has to be narrowed before both can be seen.
        EXPECT_EQ((GetWindowLongPtrW(wnd, GWL_STYLE) & WS_VISIBLE) != 0, c.Visible);
        EXPECT_STREQ(FontOf(wnd).lfFaceName, L"ＭＳ Ｐゴシック");
    }
    for (const char* list : {"lstCommands", "lstStroke", "lstKeys"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(SendMessageW(Wnd(list), LB_GETITEMHEIGHT, 0, 0), S(12));
        // Without LBS_NOTIFY a list box does not tell its parent about a new choice, and OnClick
        // could not follow the user.
        EXPECT_NE(GetWindowLongPtrW(Wnd(list), GWL_STYLE) & LBS_NOTIFY, 0);
        // With neither style the list has a single choice, which is what one item index can
        // describe.
        EXPECT_EQ(GetWindowLongPtrW(Wnd(list), GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL), 0);
    }
}

TEST_F(DialogsTest, LabelsStandAtTheirPlacesInTheirFontsAndShowTheirWholeText) {
    struct Case {
        // The dialog is part of the case because names are unique within one dialog only: both
        // have a Label1, with different texts.
        win::TWinDialogForm& Dialog;
        const char* Name;
        const char* Caption;
        POINT Place;
        const wchar_t* Face;
        int Height;
        bool Bold;
    };
    const Case cases[] = {
        {Property,
         "Label7",
         "注：キー割当ては，動的に割り当てられるので，",
         {8, 272},
         L"ＭＳ Ｐゴシック",
         -12,
         false},
        {Property,
         "Label9",
         "再度，キー割当てを行ってください。",
         {24, 304},
         L"ＭＳ Ｐゴシック",
         -12,
         false},
        {Property, "Label1", "とメニュー", {296, 96}, L"ＭＳ Ｐゴシック", -12, false},
        {Property, "Label11", "個までとる", {232, 24}, L"ＭＳ Ｐゴシック", -12, false},
        {About, "Label1", "Mobrey for Win32", {32, 8}, L"ＭＳ Ｐ明朝", -15, true},
        {About, "Label2", "Version 2.00", {56, 32}, L"ＭＳ Ｐ明朝", -13, false},
        {About,
         "Label3",
         "クリップボード履歴ユーティリティ",
         {8, 56},
         L"ＭＳ Ｐゴシック",
         -12,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HWND wnd = c.Dialog.ControlWnd(c.Name);
        ASSERT_TRUE(wnd);
        EXPECT_EQ(ClassOf(wnd), L"Static");
        EXPECT_EQ(Utf8(TextOf(wnd)), c.Caption);
        // The layout fixes the left and top edges here. The size is checked against the measured
        // text further down, because it depends on the font that the system really supplies.
        const Box place = PlaceOf(wnd);
        EXPECT_EQ(place[0], S(c.Place.x));
        EXPECT_EQ(place[1], S(c.Place.y));
        const LOGFONTW font = FontOf(wnd);
        EXPECT_STREQ(font.lfFaceName, c.Face);
        EXPECT_EQ(font.lfHeight, S(c.Height));
        EXPECT_EQ(font.lfWeight, c.Bold ? FW_BOLD : FW_NORMAL);
        // Not cut, in whatever font the system gave for the face.
        HDC dc = GetDC(wnd);
        // A fresh device context holds the system's default font, so the label's own font is
        // selected before its text is measured.
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0)));
        SIZE text{};
        const std::wstring caption = TextOf(wnd);
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        SelectObject(dc, old);
        ReleaseDC(wnd, dc);
        EXPECT_GE(place[2] - place[0], text.cx);
        EXPECT_GE(place[3] - place[1], text.cy);
    }
    HWND ok = AboutWnd("btnOK");
    EXPECT_EQ(Utf8(TextOf(ok)), "OK");
    EXPECT_EQ(PlaceOf(ok), S(Box{112, 104, 187, 129}));
    // Pressing Enter makes the dialog manager look for the default button, and IDOK is the one it
    // falls back to.
    EXPECT_EQ(GetDlgCtrlID(ok), IDOK) << "Enter presses it";
}

TEST_F(DialogsTest, TabRunsThroughThePageInFrontThenTheButtonsAndBackToTheTabs) {
    using Walk = std::vector<std::string>;
    // lstStroke is hidden; in a radio group only the checked button (or, with none, the
    // first) is a tab stop.
    EXPECT_EQ(TabWalkFrom("PageControl1", 10),
              (Walk{"rbtNormal", "lstCommands", "lstKeys", "chkCtrl", "chkAlt", "chkShift", "btnOk",
                    "btnCancel", "btnSave", "PageControl1"}));
    // Checking a radio button moves its group's tab stop to it, so rbtStroke takes the place of
    // rbtNormal. The list shown next adds a stop of its own, between lstCommands and lstKeys.
    Check("rbtStroke").SetChecked(true);
    List("lstStroke").SetVisible(true);
    EXPECT_EQ(TabWalkFrom("PageControl1", 4),
              (Walk{"rbtStroke", "lstCommands", "lstStroke", "lstKeys"}));

    Tabs("PageControl1").SetActivePage(1);
    Check("rbtRight").SetChecked(true);
    // A disabled control is no tab stop, so chkTitlebar must be missing from the walk below: nine
    // stops in the page, then the first two buttons.
    Check("chkTitlebar").SetEnabled(false);
    EXPECT_EQ(TabWalkFrom("PageControl1", 11),
              (Walk{"rbtRight", "rbtWidth", "chkCorrect", "chkTitlebarMenu", "chkScrollbar",
                    "chkAndmore", "edtPosX", "edtPosY", "chkForeGround", "btnOk", "btnCancel"}));
    // Unchecked again, the group is reached at its first button.
    Check("rbtRight").SetChecked(false);
    EXPECT_EQ(TabWalkFrom("PageControl1", 1), (Walk{"rbtTop"}));

    Tabs("PageControl1").SetActivePage(2);
    EXPECT_EQ(TabWalkFrom("PageControl1", 5),
              (Walk{"edtMaxCount", "rbtReturn", "chkViewInTitle", "btnOk", "btnCancel"}));
}

TEST_F(DialogsTest, TheArrowKeysGroupIsTheGroupBoxsRadioButtons) {
    using Walk = std::vector<std::string>;
    // Follows the order in which the arrow keys move within a group. Like the Tab walk, it only
    // asks the dialog manager and moves no focus.
    auto groupWalk = [&](const char* from, int steps) {
        Walk walk;
        HWND at = Wnd(from);
        for (int i = 0; i < steps; ++i)
            walk.push_back(NameOf(at = GetNextDlgGroupItem(Property.Wnd(), at, FALSE)));
        return walk;
    };
    Tabs("PageControl1").SetActivePage(1);
    // The position group has nine buttons, so the ninth step comes back to rbtTop. A group without
    // a proper end would run on into the next group box instead.
    EXPECT_EQ(groupWalk("rbtTop", 9),
              (Walk{"rbtLeftTop", "rbtRightTop", "rbtLeft", "rbtRight", "rbtLeftBottom",
                    "rbtRightBottom", "rbtBottom", "rbtPosNone", "rbtTop"}));
    // Four steps go once round the size group, which never touches the position buttons.
    EXPECT_EQ(groupWalk("rbtWidth", 4), (Walk{"rbtHeight", "rbtBoth", "rbtScaleNone", "rbtWidth"}));
}

TEST_F(DialogsTest, CheckingARadioButtonFromCodeUnchecksItsGroupAndClicksOnce) {
    // The order counts: the checks below use 3 for rbtLeft, 4 for rbtRight and 7 for rbtBottom.
    TCheckable* group[] = {&Check("rbtTop"),         &Check("rbtLeftTop"), &Check("rbtRightTop"),
                           &Check("rbtLeft"),        &Check("rbtRight"),   &Check("rbtLeftBottom"),
                           &Check("rbtRightBottom"), &Check("rbtBottom"),  &Check("rbtPosNone")};
    // The vector gets its full size before the handlers are taken, since each handler points at
    // its counter and growing the vector would move them.
    std::vector<Clicks> clicks(std::size(group));
    for (size_t i = 0; i < std::size(group); ++i)
        group[i]->OnClick = clicks[i].Handler();
    Clicks other;
    Check("rbtWidth").OnClick = other.Handler();
    Check("rbtWidth").SetChecked(true);
    ASSERT_EQ(other.Count, 1);

    auto checkedNow = [&] {
        std::vector<bool> seen;
        // Asks the windows themselves, not Checked(), so the check marks the user would see are
        // what is compared.
        for (TCheckable* r : group)
            seen.push_back(SendMessageW(win::H(r->Handle()), BM_GETCHECK, 0, 0) == BST_CHECKED);
        return seen;
    };
    Check("rbtLeft").SetChecked(true);
    Check("rbtRight").SetChecked(true);
    EXPECT_EQ(checkedNow(),
              (std::vector<bool>{false, false, false, false, true, false, false, false, false}));
    // rbtLeft was clicked once, when it was checked. Losing its check to rbtRight raised no click
    // of its own.
    EXPECT_EQ(clicks[3].Count, 1);
    EXPECT_EQ(clicks[4].Count, 1);
    // Checked already, or unchecked: no click.
    Check("rbtRight").SetChecked(true);
    Check("rbtLeft").SetChecked(false);
    EXPECT_EQ(clicks[4].Count, 1);
    EXPECT_EQ(clicks[3].Count, 1);
    // Unchecking from code leaves the group with no choice at all, a state the user cannot reach
    // by clicking.
    Check("rbtRight").SetChecked(false);
    EXPECT_FALSE(Check("rbtRight").Checked());
    EXPECT_EQ(clicks[4].Count, 1);
    // The other group box kept its choice.
    EXPECT_TRUE(Check("rbtWidth").Checked());
    EXPECT_EQ(other.Count, 1);
    // Even a greyed button is checked from code, as the dialog shows a setting.
    Check("rbtBottom").SetEnabled(false);
    Check("rbtBottom").SetChecked(true);
    EXPECT_TRUE(Check("rbtBottom").Checked());
    EXPECT_EQ(clicks[7].Count, 1);
}

TEST_F(DialogsTest, ACheckBoxChangedFromCodeClicksOnEachChangeOnly) {
    Clicks clicks;
    Check("chkCorrect").OnClick = clicks.Handler();
    // The second call of each pair sets what is already there and must stay silent, so four calls
    // make two clicks.
    Check("chkCorrect").SetChecked(true);
    Check("chkCorrect").SetChecked(true);
    EXPECT_EQ(SendMessageW(Wnd("chkCorrect"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks.Count, 1);
    Check("chkCorrect").SetChecked(false);
    Check("chkCorrect").SetChecked(false);
    EXPECT_FALSE(Check("chkCorrect").Checked());
    EXPECT_EQ(clicks.Count, 2);
}

TEST_F(DialogsTest, AUsersClickOnACheckBoxOrARadioButtonClicksOnce) {
    ShowInFront(Property.Wnd());
    Tabs("PageControl1").SetActivePage(1);
    Clicks correct, top, bottom;
    Check("chkCorrect").OnClick = correct.Handler();
    Check("rbtTop").OnClick = top.Handler();
    Check("rbtBottom").OnClick = bottom.Handler();
    // Gives the group a first choice, so that the click on rbtTop below has something to take
    // away. This change from code is the one click counted here.
    Check("rbtBottom").SetChecked(true);
    ASSERT_EQ(bottom.Count, 1);

    // BM_CLICK is the click of the mouse as the button sees it.
    SendMessageW(Wnd("chkCorrect"), BM_CLICK, 0, 0);
    EXPECT_TRUE(Check("chkCorrect").Checked());
    EXPECT_EQ(correct.Count, 1);
    SendMessageW(Wnd("rbtTop"), BM_CLICK, 0, 0);
    EXPECT_TRUE(Check("rbtTop").Checked());
    EXPECT_FALSE(Check("rbtBottom").Checked());
    EXPECT_EQ(top.Count, 1);
    // The checked one clicked again changes nothing and says nothing.
    SendMessageW(Wnd("rbtTop"), BM_CLICK, 0, 0);
    EXPECT_EQ(top.Count, 1);
    // After a change made by the user, a click back is a change again.
    SendMessageW(Wnd("rbtBottom"), BM_CLICK, 0, 0);
    SendMessageW(Wnd("rbtTop"), BM_CLICK, 0, 0);
    // rbtBottom has one click from code and one from the user; rbtTop has two from the user. The
    // button that lost its check is not counted.
    EXPECT_EQ(bottom.Count, 2);
    EXPECT_EQ(top.Count, 2);
    // An arrow key moves the choice through the group box's buttons.
    Clicks leftTop;
    Check("rbtLeftTop").OnClick = leftTop.Handler();
    // The arrow key works on the button that has the focus, and putting the focus there must not
    // itself count as a click: the count of rbtTop is still 2 afterwards.
    Check("rbtTop").SetFocus();
    Press(VK_DOWN);
    EXPECT_TRUE(Check("rbtLeftTop").Focused());
    EXPECT_TRUE(Check("rbtLeftTop").Checked());
    EXPECT_FALSE(Check("rbtTop").Checked());
    EXPECT_EQ(leftTop.Count, 1);
    EXPECT_EQ(top.Count, 2);

    // The real mouse, and the space bar on the focused box.
    RECT r{};
    GetClientRect(Wnd("chkForeGround"), &r);
    Clicks front;
    Check("chkForeGround").OnClick = front.Handler();
    // Near the left edge of the control and at half its height, with the offset scaled to the
    // display.
    ClickAt(Wnd("chkForeGround"), POINT{S(6), r.bottom / 2});
    EXPECT_TRUE(Check("chkForeGround").Checked());
    EXPECT_EQ(front.Count, 1);
    // The click also brought the focus, which the space bar needs in order to reach the box.
    ASSERT_TRUE(Check("chkForeGround").Focused());
    Press(VK_SPACE);
    EXPECT_FALSE(Check("chkForeGround").Checked());
    EXPECT_EQ(front.Count, 2);
    // A greyed box takes no click.
    Check("chkForeGround").SetEnabled(false);
    ClickAt(Wnd("chkForeGround"), POINT{S(6), r.bottom / 2});
    EXPECT_FALSE(Check("chkForeGround").Checked());
    EXPECT_EQ(front.Count, 2);
}

TEST_F(DialogsTest, AChoiceListRaisesOnClickForTheUsersChoiceOnly) {
    TChoiceList& keys = List("lstKeys");
    for (const char* row : {"なし", "ｷｰ操作1", "A", "B", "C"})
        keys.Add(Utf8Text(row));
    EXPECT_EQ(keys.Count(), 5);
    EXPECT_EQ(keys.Item(1), "ｷｰ操作1");
    // The five rows have the indexes 0 to 4. One past the end gives an empty text and no failure.
    EXPECT_EQ(keys.Item(5), "");
    Clicks clicks;
    keys.OnClick = clicks.Handler();
    keys.SetItemIndex(2);
    EXPECT_EQ(keys.ItemIndex(), 2);
    EXPECT_EQ(SendMessageW(Wnd("lstKeys"), LB_GETCURSEL, 0, 0), 2);
    // An index outside the list clears the choice, which then reads as -1; the choice of row 2 is
    // not kept.
    keys.SetItemIndex(99);
    EXPECT_EQ(keys.ItemIndex(), -1);
    EXPECT_EQ(clicks.Count, 0) << "the program's own choice";

    ShowInFront(Property.Wnd());
    RECT row{};
    // The place of the row is asked from the list, so the click hits row 3 whatever the height of
    // a row is on this display.
    SendMessageW(Wnd("lstKeys"), LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
    ClickAt(Wnd("lstKeys"), POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    EXPECT_EQ(keys.ItemIndex(), 3);
    EXPECT_EQ(clicks.Count, 1);
    ASSERT_TRUE(keys.Focused());
    Press(VK_DOWN);
    EXPECT_EQ(keys.ItemIndex(), 4);
    EXPECT_EQ(clicks.Count, 2);

    // The list's own key handler sees the key before the list; 0 consumes it.
    std::vector<std::uint16_t> seen;
    // The handler gets the key by reference, and what it leaves there decides what the list sees.
    // The key is recorded before it is cleared, so consumed keys are listed too.
    keys.OnKeyDown = [&](std::uint16_t& key, std::uint8_t shift) {
        seen.push_back(key);
        if (key == VK_UP && shift == 0) key = 0;
    };
    Press(VK_UP);
    EXPECT_EQ(keys.ItemIndex(), 4) << "consumed";
    EXPECT_EQ(clicks.Count, 2);
    // With Shift held the shift state is not 0, so the handler lets the key through and the list
    // moves from row 4 to row 3.
    Press(VK_UP, {VK_SHIFT});
    EXPECT_EQ(keys.ItemIndex(), 3);
    EXPECT_EQ(clicks.Count, 3);
    Press(VK_DELETE);
    // Shift is a key press of its own and is seen before the second Up. Delete is seen as well,
    // though the list does nothing with it.
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{VK_UP, VK_SHIFT, VK_UP, VK_DELETE}));

    // The rows behind the deleted one move up, so the former row 1 is now row 0.
    keys.DeleteItem(0);
    EXPECT_EQ(keys.Item(0), "ｷｰ操作1");
    keys.ClearItems();
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_EQ(keys.ItemIndex(), -1);
}

TEST_F(DialogsTest, AChoiceListsWidthIsInLayoutPixels) {
    // These are the differences of the layout's edges, 305 - 8 = 297 and 305 - 176 = 129, whatever
    // the DPI of the display.
    EXPECT_EQ(List("lstCommands").Width(), 297);
    EXPECT_EQ(List("lstStroke").Width(), 129);
    // Narrowed as the strokes list comes in: its right edge 4 pixels left of the other.
    List("lstCommands").SetWidth(List("lstCommands").Width() - (List("lstStroke").Width() + 4));
    // 297 - (129 + 4) = 164. The list starts at 8 and so ends at 172, which is 4 short of the
    // strokes list at 176.
    EXPECT_EQ(List("lstCommands").Width(), 164);
    EXPECT_EQ(PlaceOf(Wnd("lstCommands")), S(Box{8, 88, 172, 265})) << "it keeps its place";
}

TEST_F(DialogsTest, TheTabsAndTheProgramTurnThePages) {
    // IsWindowVisible also looks at the parents, so this tells the pages apart only while the
    // dialog itself is shown.
    auto shownPages = [&] {
        std::vector<bool> shown;
        for (const char* p : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"})
            shown.push_back(IsWindowVisible(Wnd(p)) != FALSE);
        return shown;
    };
    using Shown = std::vector<bool>;
    Tabs("PageControl1").SetActivePage(2);
    EXPECT_EQ(Tabs("PageControl1").ActivePage(), 2);
    EXPECT_EQ(SendMessageW(Wnd("PageControl1"), TCM_GETCURSEL, 0, 0), 2);
    // An index without a page is ignored, and the page in front stays.
    Tabs("PageControl1").SetActivePage(7);
    EXPECT_EQ(Tabs("PageControl1").ActivePage(), 2) << "no such page";

    ShowInFront(Property.Wnd());
    EXPECT_EQ(shownPages(), (Shown{false, false, true, false}));
    // A click on a tab.
    RECT tab{};
    // The place of the tab comes from the control, because its width depends on the caption and
    // the font.
    SendMessageW(Wnd("PageControl1"), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    ClickAt(Wnd("PageControl1"), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    EXPECT_EQ(Tabs("PageControl1").ActivePage(), 1);
    EXPECT_EQ(shownPages(), (Shown{false, true, false, false}));
    // Ctrl+Tab and Ctrl+Shift+Tab, around the end.
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(shownPages(), (Shown{false, false, true, false}));
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(shownPages(), (Shown{false, false, false, true}));
    // The last page has index 3, so one step further goes round to index 0, and the step back with
    // Shift goes round to 3 again.
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(shownPages(), (Shown{true, false, false, false}));
    Press(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Tabs("PageControl1").ActivePage(), 3);
    // The focus does not stay in a page that goes away.
    Edit("edtMaxCount").SetFocus();
    Tabs("PageControl1").SetActivePage(0);
    EXPECT_EQ(shownPages(), (Shown{true, false, false, false}));
    EXPECT_EQ(GetFocus(), Wnd("PageControl1"));
}

TEST_F(DialogsTest, OnShowRunsOncePerShowBeforePaintingAndTheCloseBoxOnlyHides) {
    int shows = 0, hides = 0;
    // Starts as true, so the check below fails if the handler never ran.
    bool visibleAtShow = true;
    Property.OnShow = [&] {
        ++shows;
        visibleAtShow = IsWindowVisible(Property.Wnd()) != FALSE;
    };
    Property.OnHide = [&] { ++hides; };
    ShowWindow(Property.Wnd(), SW_SHOW);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(visibleAtShow) << "filled in before it appears";
    // Shown again while shown: brought up only.
    ShowWindow(Property.Wnd(), SW_SHOW);
    // Raising the window with SWP_SHOWWINDOW while it is already shown is no new show, so the
    // handler must not fill in the dialog a second time over what the user has changed.
    SetWindowPos(Property.Wnd(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(Property.Wnd());
    PumpDialogsUntil([&] { return GetForegroundWindow() == Property.Wnd(); });
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 0);

    // The same command that a click on the close box sends. The window must outlive it, because
    // the program keeps one dialog and shows it again.
    SendMessageW(Property.Wnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpDialogs();
    EXPECT_TRUE(IsWindow(Property.Wnd()));
    EXPECT_FALSE(IsWindowVisible(Property.Wnd()));
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(shows, 1);

    // Shown by SetWindowPos, which sends no WM_SHOWWINDOW.
    SetWindowPos(Property.Wnd(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // One for the first show and one for this one, so the count cannot rest on WM_SHOWWINDOW
    // alone.
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(IsWindowVisible(Property.Wnd()));
}

TEST_F(DialogsTest, DestroyedAtProgramEndWhileShownItRunsNoHandler) {
    // By then the objects the handlers work on are gone.
    auto dialog =
        std::make_unique<win::TPropertyFormWindow>(GetModuleHandleW(nullptr), Owner.Wnd());
    int calls = 0;
    dialog->OnHide = [&] { ++calls; };
    // A reference into the dialog, good only until the reset below.
    TEdit& maxCount = dialog->Control<TEdit>("edtMaxCount");
    maxCount.OnExit = [&] { ++calls; };
    ShowInFront(dialog->Wnd());
    dialog->Control<TPageControl>("PageControl1").SetActivePage(2);
    maxCount.SetFocus();
    // Destroying a window takes the focus from its edit and hides it, the very moments when OnExit
    // and OnHide would otherwise run. The test needs the edit focused for the check to mean
    // anything.
    ASSERT_TRUE(maxCount.Focused());
    // Kept from before the reset, since the dialog object can no longer be asked for its window
    // afterwards.
    HWND wnd = dialog->Wnd();
    dialog.reset();
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(calls, 0);
    // Built by hand and never queued: it stands for a late key message addressed to a dialog that
    // is already gone.
    MSG m{};
    m.hwnd = wnd;
    m.message = WM_KEYDOWN;
    m.wParam = VK_RETURN;
    EXPECT_FALSE(win::TranslateDialogMessage(m)) << "no longer a dialog of the loop";
}

TEST_F(DialogsTest, TheKeyPreviewSeesEachKeyFirstAndTheDialogManagerTheRest) {
    struct Seen {
        std::uint16_t Key;
        std::uint8_t Shift;
        bool CancelFocused;
        std::wstring EditText; // what the focused edit held when the key was seen
    };
    std::vector<Seen> seen;
    bool consume = false;
    // Notes the state of the dialog at the moment the key arrives, before anything else has acted
    // on it. The key is recorded first and cleared second, so consumed keys appear in the list
    // with their own codes.
    Property.OnKeyPreview = [&](std::uint16_t& key, std::uint8_t shift) {
        seen.push_back({key, shift, Button("btnCancel").Focused(), TextOf(Wnd("edtMaxCount"))});
        if (consume && (key == VK_RETURN || key == VK_ESCAPE)) key = 0;
    };
    Clicks ok, cancel, viewInTitle;
    Button("btnOk").OnClick = ok.Handler();
    Button("btnCancel").OnClick = cancel.Handler();
    Check("chkViewInTitle").OnClick = viewInTitle.Handler();
    int exits = 0;
    Edit("edtMaxCount").OnExit = [&] { ++exits; };

    ShowInFront(Property.Wnd());
    Tabs("PageControl1").SetActivePage(2);
    Edit("edtMaxCount").SetFocus();
    Press('5');
    EXPECT_EQ(Edit("edtMaxCount").Text(), "5");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Key, '5');
    EXPECT_EQ(seen[0].Shift, 0);
    EXPECT_EQ(seen[0].EditText, L"") << "the form sees the key before the edit";
    Press('A', {VK_CONTROL});
    // The digit made one entry, and Ctrl and A made one each. The shift state of 4 seen with the A
    // stands for Ctrl.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].Key, VK_CONTROL);
    EXPECT_EQ(seen[2].Key, 'A');
    EXPECT_EQ(seen[2].Shift, 4);

    // Consumed, Enter and Esc reach no button.
    consume = true;
    // With the key cleared, the dialog manager does not get it either, so neither button is
    // pressed and the dialog stays up.
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(ok.Count + cancel.Count, 0);
    EXPECT_TRUE(IsWindowVisible(Property.Wnd()));
    // Left alone, they are the dialog manager's: Enter presses the focused push button, or
    // OK; Esc is Cancel.
    consume = false;
    Press(VK_RETURN);
    EXPECT_EQ(ok.Count, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(cancel.Count, 1);
    // Moving the focus to the button is the first time the edit loses it, so OnExit has run once
    // by then. The keys before that left the focus where it was.
    Button("btnCancel").SetFocus();
    EXPECT_EQ(exits, 1) << "the edit was left";
    Press(VK_RETURN);
    EXPECT_TRUE(seen.back().CancelFocused);
    // The focused push button takes Enter ahead of the default one: Cancel now has one click from
    // Esc and one from Enter, while OK still has its single click.
    EXPECT_EQ(cancel.Count, 2);
    EXPECT_EQ(ok.Count, 1);

    // Tab from the edit to the next tab stop, and the access key of the check box.
    Edit("edtMaxCount").SetFocus();
    // No button of the radio group on this page is checked, so Tab stops at the first of them.
    Press(VK_TAB);
    EXPECT_TRUE(Check("rbtReturn").Focused());
    // VK_MENU is the Alt key. The caption marks T as the access key, and pressing it checks the
    // box as a click would, once.
    Press('T', {VK_MENU});
    EXPECT_TRUE(Check("chkViewInTitle").Checked());
    EXPECT_EQ(viewInTitle.Count, 1);
}

TEST_F(DialogsTest, TheAboutBoxsOkIsEnterAndEscHidesItLikeTheCloseBox) {
    Clicks ok;
    About.Control<TButton>("btnOK").OnClick = ok.Handler();
    int hides = 0;
    About.OnHide = [&] { ++hides; };
    ShowInFront(About.Wnd());
    EXPECT_TRUE(About.Control<TButton>("btnOK").Focused()) << "its one tab stop";
    // The handler put on the button here only counts. Enter presses OK, but nothing hides the box,
    // so it is still there for the Esc that follows.
    Press(VK_RETURN);
    EXPECT_EQ(ok.Count, 1);
    EXPECT_TRUE(IsWindowVisible(About.Wnd())) << "what OK does is the form's rule";
    Press(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(About.Wnd()));
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(IsWindow(About.Wnd()));
}

TEST_F(DialogsTest, ThePositionPictureIsTwoWhiteRectanglesOutlinedInBlackUnderTheRadioButtons) {
    ShowInFront(Property.Wnd());
    Tabs("PageControl1").SetActivePage(1);
    HWND page = Wnd("TabSheet2");
    // Paints at once what is still waiting to be painted. The pixels are read from the window as
    // it is drawn, so a page only half painted would give wrong colours.
    UpdateWindow(Property.Wnd());
    Settle();
    HDC dc = GetDC(page);
    // Takes layout pixels within the page and scales them, so the positions below can be worked
    // out from the layout's own numbers.
    auto at = [&](int x, int y) { return GetPixel(dc, S(x), S(y)); };
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    // GroupBox2 lies at 8, 8; Shape1 at 48, 40 and Shape2 at 48, 48 inside it, both 137 x 97.
    EXPECT_EQ(at(56, 48), black) << "Shape1's corner";
    // Shape1 starts at 8 + 40 = 48 and Shape2 at 8 + 48 = 56, so a strip of Shape1 shows between
    // them, and 52 lies in its middle.
    EXPECT_EQ(at(120, 52), white) << "the strip of Shape1 above Shape2: a title bar";
    EXPECT_EQ(at(120, 56), black) << "Shape2's top edge, over Shape1";
    EXPECT_EQ(at(120, 100), white) << "inside Shape2";
    // Shape2 is 97 high and starts at 56, so its last row is 56 + 97 - 1 = 152.
    EXPECT_EQ(at(120, 152), black) << "Shape2's bottom edge";
    // It is 137 wide and starts at 56, so its last column is 56 + 137 - 1 = 192.
    EXPECT_EQ(at(192, 100), black) << "Shape2's right edge";
    EXPECT_EQ(at(30, 130), GetSysColor(COLOR_BTNFACE)) << "beside the picture";
    // The corner buttons inside the picture are drawn over it.
    EXPECT_EQ(at(111, 66), GetSysColor(COLOR_BTNFACE)) << "in rbtLeftTop";
    ReleaseDC(page, dc);

    // With MOBREY_DIALOG_SHOTS naming a folder, the pages and the about box are also written
    // there as pictures, in a sample state (the pictures in docs/ are made so, on a Wine
    // desktop that draws the frames).
    const wchar_t* shots = _wgetenv(L"MOBREY_DIALOG_SHOTS");
    if (!shots) return;
    const std::wstring folder = std::wstring(shots) + L"\\";
    // Commands are numbered from 1 and the first empty name ends them, while rows count from 0:
    // command 4 stands in row 3.
    for (int i = 1; !CommandName(i).Bytes().empty(); ++i)
        List("lstCommands").Add(CommandName(i));
    // The rows are added in the order of the key indexes, so the index that KeyIndexFromCode gives
    // can be used as a row number below.
    for (int i = 0; i < 117; ++i)
        List("lstKeys").Add(KeyNameFromIndex(i));
    Check("rbtNormal").SetChecked(true);
    // Command 4 with its default key, Enter, as the program ships.
    List("lstCommands").SetItemIndex(3);
    List("lstKeys").SetItemIndex(KeyIndexFromCode(VK_RETURN));
    Check("rbtRight").SetChecked(true);
    Check("rbtHeight").SetChecked(true);
    Check("chkCorrect").SetChecked(true);
    Check("chkTitlebarMenu").SetChecked(true);
    Check("chkScrollbar").SetChecked(true);
    Edit("edtPosX").SetText("0");
    Edit("edtPosY").SetText("0");
    Edit("edtMaxCount").SetText("10");
    Check("rbtReturn").SetChecked(true);
    Check("chkViewInTitle").SetChecked(true);
    Check("chkStartup").SetChecked(true);
    List("lstExcluded").Add(Utf8Text("KeePass.exe"));
    List("lstExcluded").Add(Utf8Text("bitwarden.exe"));
    Edit("edtTextLimit").SetText("64");
    const wchar_t* names[] = {L"property-keys.bmp", L"property-window.bmp", L"property-edit.bmp",
                              L"property-detail.bmp"};
    for (int i = 0; i < 4; ++i) {
        Tabs("PageControl1").SetActivePage(i);
        // With the focus on the tabs, no control of the page has it while the picture is taken.
        Tabs("PageControl1").SetFocus();
        UpdateWindow(Property.Wnd());
        Settle();
        // Wine's desktop leaves the caption of a window activated as it appears drawn as
        // inactive; the picture shows it as the window in front has it.
        SendMessageW(Property.Wnd(), WM_NCACTIVATE, TRUE, 0);
        Settle();
        EXPECT_TRUE(SavePicture(Property.Wnd(), folder + names[i]));
    }
    ShowInFront(About.Wnd());
    UpdateWindow(About.Wnd());
    Settle();
    // WM_NCACTIVATE redraws the title bar as active without changing which window is active, the
    // same step as for the pages above.
    SendMessageW(About.Wnd(), WM_NCACTIVATE, TRUE, 0);
    Settle();
    EXPECT_TRUE(SavePicture(About.Wnd(), folder + L"about.bmp"));
}

} // namespace
} // namespace mob
