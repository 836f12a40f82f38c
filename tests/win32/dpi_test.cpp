// Display scaling: every dialog laid out from its table at the DPIs of today's displays keeps
// its controls inside their parents, apart where they were apart at 96 DPI, in fonts of the
// new size and with room for their captions; and the program file carries the manifest that
// makes Windows hand it the monitor's DPI in the first place.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/win32/winapp.h"
#include "base/win32/wintext.h"
#include "dialogs/win32/windialogform.h"
#include "res/dialogs.h"
#include "ui/win32/windpi.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using K = res::DialogControlKind;
using test::win::TestWindow;

constexpr int kDpis[] = {96, 120, 144, 192};

// A window's rectangle in the client coordinates of the window that holds it.
RECT PlaceOf(HWND wnd) {
    RECT r{};
    GetWindowRect(wnd, &r);
    MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

LOGFONTW FontOf(HWND wnd) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
}

// The room a control's caption has beyond its text in the control's font: negative when the
// text is cut. A check box or radio button spends part of its width on the box.
int CaptionSlack(HWND wnd, const res::DialogControlSpec& spec, int dpi) {
    const std::wstring caption = win::WideFromUtf8(spec.Caption);
    HDC dc = GetDC(wnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0)));
    RECT text{};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(wnd, dc);
    const bool boxed = spec.Kind == K::CheckBox || spec.Kind == K::RadioButton;
    const RECT place = PlaceOf(wnd);
    return (place.right - place.left) - (text.right - text.left) -
           (boxed ? win::ScaleToDpi(16, dpi) : 0);
}

// One dialog as laid out for a DPI: each control's rectangle, the rectangle it must stay
// in and the window that holds it.
struct TLaidOut {
    struct Control {
        const res::DialogControlSpec* Spec;
        HWND Wnd;
        RECT Place;
        RECT Parent;
        int CaptionSlack;
    };
    std::vector<Control> Controls;
};

TLaidOut LayOut(win::TWinDialogForm& dialog, const res::DialogSpec& spec, int dpi) {
    dialog.LayOut(dpi);
    TLaidOut out;
    RECT client{};
    GetClientRect(dialog.Wnd(), &client);
    // Every control of the table, the pages' included, by walking it: what is added to the
    // table is checked with the rest.
    for (const res::DialogControlSpec& c : spec.Controls) {
        if (c.Kind == K::Shape) continue; // drawn by its page, no window of its own
        HWND wnd = dialog.ControlWnd(c.Name);
        EXPECT_TRUE(wnd) << c.Name;
        if (!wnd) continue;
        RECT parent = client;
        if (const res::DialogControlSpec* p = c.Parent ? spec.Find(c.Parent) : nullptr) {
            HWND parentWnd = dialog.ControlWnd(p->Name);
            if (p->Kind == K::GroupBox) {
                parent = PlaceOf(parentWnd); // a group box is no window of its controls
            } else if (p->Kind == K::Page) {
                GetClientRect(parentWnd, &parent);
            } else {
                parent = PlaceOf(parentWnd); // a page over its tab control
            }
        }
        const bool captioned =
            c.Kind == K::CheckBox || c.Kind == K::RadioButton || c.Kind == K::Button;
        out.Controls.push_back(
            {&c, wnd, PlaceOf(wnd), parent, captioned ? CaptionSlack(wnd, c, dpi) : 0});
    }
    return out;
}

class DpiLayoutTest : public ::testing::Test {
  protected:
    TestWindow Owner; // stands for the application's hidden window
};

TEST_F(DpiLayoutTest, EveryDialogKeepsItsControlsApartInsideTheirParentsAtEveryDpi) {
    const res::DialogSpec* dialogs[] = {&res::PropertyFormSpec(), &res::AboutFormSpec()};
    for (const res::DialogSpec* spec : dialogs) {
        SCOPED_TRACE(spec->ClassName);
        win::TWinDialogForm dialog(GetModuleHandleW(nullptr), Owner.Wnd(), *spec);
        const TLaidOut at96 = LayOut(dialog, *spec, 96);
        for (int dpi : kDpis) {
            SCOPED_TRACE("DPI " + std::to_string(dpi));
            const TLaidOut laid = LayOut(dialog, *spec, dpi);
            ASSERT_EQ(laid.Controls.size(), at96.Controls.size());
            EXPECT_EQ(dialog.Dpi(), dpi);

            RECT client{};
            GetClientRect(dialog.Wnd(), &client);
            EXPECT_EQ(client.right, win::ScaleToDpi(spec->ClientWidth, dpi));
            EXPECT_EQ(client.bottom, win::ScaleToDpi(spec->ClientHeight, dpi));
            EXPECT_EQ(FontOf(dialog.Wnd()).lfHeight, win::ScaleToDpi(spec->Font.Height, dpi));

            for (size_t i = 0; i < laid.Controls.size(); ++i) {
                const auto& c = laid.Controls[i];
                SCOPED_TRACE(c.Spec->Name);
                EXPECT_TRUE(Inside(c.Place, c.Parent))
                    << Text(c.Place) << " outside " << Text(c.Parent);
                const res::FontSpec& font = c.Spec->Font ? *c.Spec->Font : spec->Font;
                if (c.Spec->Kind != K::Page) { // a page shows no text of its own
                    EXPECT_EQ(FontOf(c.Wnd).lfHeight, win::ScaleToDpi(font.Height, dpi));
                }
                if (c.Spec->Kind == K::ListBox && c.Spec->ItemHeight > 0) {
                    EXPECT_EQ(SendMessageW(c.Wnd, LB_GETITEMHEIGHT, 0, 0),
                              win::ScaleToDpi(c.Spec->ItemHeight, dpi));
                }
                if (at96.Controls[i].CaptionSlack >= 0) {
                    EXPECT_GE(c.CaptionSlack, 0) << "the caption is cut";
                }
                for (size_t j = i + 1; j < laid.Controls.size(); ++j) {
                    const auto& other = laid.Controls[j];
                    if (GetParent(other.Wnd) != GetParent(c.Wnd)) continue;
                    if (Overlap(at96.Controls[i].Place, at96.Controls[j].Place)) continue;
                    EXPECT_FALSE(Overlap(c.Place, other.Place))
                        << "overlaps " << other.Spec->Name << ": " << Text(c.Place) << " and "
                        << Text(other.Place);
                }
            }
        }
    }
}

TEST_F(DpiLayoutTest, PagesFillTheTabsDisplayAreaForTheTabsOfTheNewFont) {
    const res::DialogSpec& spec = res::PropertyFormSpec();
    win::TWinDialogForm dialog(GetModuleHandleW(nullptr), Owner.Wnd(), spec);
    for (int dpi : kDpis) {
        SCOPED_TRACE("DPI " + std::to_string(dpi));
        dialog.LayOut(dpi);
        for (const res::DialogControlSpec& c : spec.Controls) {
            if (c.Kind != K::Page) continue;
            HWND tabs = dialog.ControlWnd(c.Parent);
            RECT area{};
            GetClientRect(tabs, &area);
            SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
            MapWindowPoints(tabs, dialog.Wnd(), reinterpret_cast<POINT*>(&area), 2);
            const RECT page = PlaceOf(dialog.ControlWnd(c.Name));
            EXPECT_TRUE(EqualRect(&page, &area))
                << c.Name << ": " << Text(page) << " not " << Text(area);
        }
    }
}

TEST_F(DpiLayoutTest, AListKeepsTheWidthItsPageGaveItAndTheDialogItsCornerAcrossDpis) {
    const res::DialogSpec& spec = res::PropertyFormSpec();
    win::TWinDialogForm dialog(GetModuleHandleW(nullptr), Owner.Wnd(), spec);
    SetWindowPos(dialog.Wnd(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const char* name = "lstCommands";
    auto& list = dialog.Control<TChoiceList>(name);
    list.SetWidth(129);
    for (int dpi : {144, 192, 120, 96}) {
        SCOPED_TRACE("DPI " + std::to_string(dpi));
        dialog.LayOut(dpi);
        EXPECT_EQ(list.Width(), 129);
        const RECT place = PlaceOf(dialog.ControlWnd(name));
        EXPECT_EQ(place.right - place.left, win::ScaleToDpi(129, dpi));
        RECT window{};
        GetWindowRect(dialog.Wnd(), &window);
        EXPECT_EQ(window.left, 30);
        EXPECT_EQ(window.top, 40);
    }
    // Moved by the system to a monitor of another scale, it takes the corner it is offered.
    RECT suggested{200, 150, 900, 800};
    SendMessageW(dialog.Wnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(dialog.Dpi(), 144);
    RECT window{}, client{};
    GetWindowRect(dialog.Wnd(), &window);
    GetClientRect(dialog.Wnd(), &client);
    EXPECT_EQ(window.left, 200);
    EXPECT_EQ(window.top, 150);
    EXPECT_EQ(client.right, win::ScaleToDpi(spec.ClientWidth, 144)) << "its size is its layout's";
}

TEST(ListWindowDpiTest, OnADpiChangeItTakesTheSuggestedRectangleWithFontsAndRowsOfTheNewSize) {
    win::TWinApplication app(GetModuleHandleW(nullptr));
    win::TMainFormWindow window(app);
    const res::FormSpec& spec = res::MainFormSpec();
    HWND views[] = {win::H(window.ClipListBox().Handle()), win::H(window.Memo1().Handle()),
                    win::H(window.ReserveListBox().Handle())};
    for (int dpi : {144, 192, 120, 96}) {
        SCOPED_TRACE("DPI " + std::to_string(dpi));
        RECT suggested{100, 80, 100 + win::ScaleToDpi(spec.Width, dpi) + 7,
                       80 + win::ScaleToDpi(spec.Height, dpi) + 5};
        SendMessageW(window.Wnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT bounds{}, client{};
        GetWindowRect(window.Wnd(), &bounds);
        EXPECT_TRUE(EqualRect(&bounds, &suggested)) << Text(bounds);
        GetClientRect(window.Wnd(), &client);
        for (HWND view : views) {
            const LOGFONTW font = FontOf(view);
            EXPECT_EQ(font.lfHeight, win::ScaleToDpi(spec.Font.Height, dpi));
            const RECT place = PlaceOf(view);
            EXPECT_TRUE(EqualRect(&place, &client)) << "fills the window: " << Text(place);
        }
        for (HWND list : {views[0], views[2]}) {
            // Every character whole: the row is as high as the layout says and the font needs.
            HDC dc = GetDC(list);
            HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(list, dc);
            const auto row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
            EXPECT_GE(row, win::ScaleToDpi(spec.Controls[0].ItemHeight, dpi));
            EXPECT_GE(row, metrics.tmHeight);
        }
    }
}

// The program's manifest, as Windows reads it from the program file.
class ManifestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exe_ = test::win::ExeFolder() + L"\\Mobrey.exe";
        HMODULE file = LoadLibraryExW(exe_.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_TRUE(file) << "Mobrey.exe beside the tests";
        HRSRC found = FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
        ASSERT_TRUE(found) << "an RT_MANIFEST resource of id 1";
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(file, found)));
        ASSERT_TRUE(bytes);
        const std::string raw(bytes, SizeofResource(file, found));
        FreeLibrary(file);
        // Compared without the layout's white space.
        for (char ch : raw)
            if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') xml_ += ch;
    }
    bool Declares(const std::string& text) const {
        std::string bare;
        for (char ch : text)
            if (ch != ' ') bare += ch;
        return xml_.find(bare) != std::string::npos;
    }
    std::wstring exe_;
    std::string xml_;
};

TEST_F(ManifestTest, TheProgramFileDeclaresStylesDpiAwarenessVersionsRightsAndLongPaths) {
    const char* declarations[] = {
        R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
        R"(publicKeyToken="6595b64144ccf1df")",
        R"(<requestedExecutionLevel level="asInvoker")",
        R"(>PerMonitorV2,PerMonitor</dpiAwareness>)",
        R"(>true/pm</dpiAware>)",
        R"(>true</longPathAware>)",
        R"(<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>)", // Windows 7
        R"(<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>)", // Windows 8
        R"(<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>)", // Windows 8.1
        R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)", // Windows 10, 11
    };
    for (const char* d : declarations)
        EXPECT_TRUE(Declares(d)) << d;
}

TEST_F(ManifestTest, TheSystemBuildsTheProgramsActivationContextFromIt) {
    // A manifest the loader cannot read stops the program before its first line runs.
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = exe_.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE made = CreateActCtxW(&context);
    ASSERT_NE(made, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    struct Setting {
        const wchar_t* Space;
        const wchar_t* Name;
        const wchar_t* Value;
    };
    const Setting settings[] = {
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
    };
    for (const Setting& s : settings) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        EXPECT_TRUE(QueryActCtxSettingsW(0, made, s.Space, s.Name, value, 64, &written))
            << win::Utf8FromWide(s.Name).Bytes();
        EXPECT_STREQ(value, s.Value);
    }
    ReleaseActCtx(made);
}

} // namespace
} // namespace mob
