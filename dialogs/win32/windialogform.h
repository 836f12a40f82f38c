// A modeless dialog window built from a layout of res/dialogs.h: a window of the form's own
// class run by the system's dialog procedure (DefDlgProcW), its pages over a tab control, the
// standard controls in the layout's order, scaled to the DPI of the monitor it is on and laid
// out again when it moves to one of another DPI. The close box hides it; it is destroyed only
// with this object, at program end.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "res/dialogs.h"
#include "ui/win32/windialogs.h"
#include "ui/win32/winui.h"

namespace mob::win {

class TWinDialogForm : public TDialogControls {
  public:
    // Owned by owner (the application's hidden window), hidden, at the screen's top left
    // until its first show places it. What fails in its window procedures is told to faults
    // (none: dropped).
    TWinDialogForm(HINSTANCE instance, HWND owner, const res::DialogSpec& spec,
                   IFaultReporter* faults = nullptr);
    virtual ~TWinDialogForm();
    TWinDialogForm(const TWinDialogForm&) = delete;
    TWinDialogForm& operator=(const TWinDialogForm&) = delete;

    HWND Wnd() const { return wnd_; }
    TWinForm& Form() { return *form_; }

    // The window of a control of the layout, or null.
    HWND ControlWnd(std::string_view name) const;
    // The DPI the dialog is laid out for.
    int Dpi() const { return dpi_; }
    // Lays the dialog out for a DPI: its size, its controls' places, fonts and row heights,
    // from the layout at 96 DPI. The window keeps its top left corner, or takes the system's
    // suggested rectangle's.
    void LayOut(int dpi, const RECT* suggested = nullptr);
    // The controls by name for the pages' rules: the wrappers of the standard controls.
    TForm& DialogForm() override { return *form_; }
    TControl* FindControl(std::string_view name) override;

    // Each time the window goes from hidden to shown, before it is painted.
    std::function<void()> OnShow;
    // Each time it is hidden: by the close box, or by whatever hides it.
    std::function<void()> OnHide;
    // Every key pressed in the dialog, before the focused control and the dialog manager see
    // it; setting key to 0 consumes it.
    std::function<void(std::uint16_t& key, std::uint8_t shift)> OnKeyPreview;

    // The message loop's part for a message to this dialog or one of its controls: the key
    // preview, then the dialog manager's keys (Tab, arrows, access keys, Enter, Esc). True
    // when the message has been handled and must not be dispatched again.
    bool TranslateMessage(MSG& m);
    IFaultReporter* Faults() const { return faults_; }

  private:
    struct Entry {
        const res::DialogControlSpec* Spec;
        HWND Wnd;
        std::unique_ptr<TControl> Wrapper;
    };
    struct Shape {
        HWND Page;
        const res::DialogControlSpec* Spec;
        RECT Bounds;
    };
    struct FontHandle {
        const res::FontSpec* Spec;
        HFONT Font;
    };

    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT FormMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT PageMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    // Every control, page and shape at its place for the DPI.
    void PlaceControls();
    // A control's rectangle in the window that holds it, at the DPI laid out for; a label's
    // size is that of its text in its font.
    RECT PlaceOf(const res::DialogControlSpec& spec, HWND wnd);
    HFONT FontOf(const res::FontSpec* spec);
    // A control's origin in the window that holds it, at 96 DPI: group boxes are no windows
    // of the controls inside them.
    POINT OriginOf(const res::DialogControlSpec& spec) const;
    HWND HolderOf(const res::DialogControlSpec& spec) const;
    Entry* EntryOf(HWND wnd);
    bool Command(WPARAM wParam, LPARAM lParam);
    void Notify(const NMHDR& header);
    void PaintShapes(HWND page);
    void ShowingChanged(bool shown);
    void Close();

    const res::DialogSpec& spec_;
    IFaultReporter* faults_;
    int dpi_ = 96;
    bool laidOut_ = false;
    HWND wnd_ = nullptr;
    bool shown_ = false;
    bool destroying_ = false;
    std::vector<FontHandle> fonts_;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<TWinRadioGroup>> groups_;
    std::vector<Shape> shapes_;
    HWND tabs_ = nullptr;
    std::vector<HWND> pages_;
    TWinPageControl* pageControl_ = nullptr;
    std::unique_ptr<TWinForm> form_;
};

// For the message loop, before TranslateMessage and DispatchMessage: the part of the dialog
// whose window the message is for (TWinDialogForm::TranslateMessage). False for messages of
// other windows.
bool TranslateDialogMessage(MSG& m);

} // namespace mob::win
