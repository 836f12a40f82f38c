// The application object and the main form's window on Win32.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/mainform.h"
#include "ui/faults.h"
#include "ui/win32/winui.h"

namespace mob::win {

class TWinApplication : public IApplication, public IFaultReporter {
  public:
    explicit TWinApplication(HINSTANCE instance);
    ~TWinApplication() override;

    // A failure contained in a window procedure or the message loop, told to the user.
    void ReportFault(TFault fault, const char* what) override;

    void SetMainFormIcon() override;
    void* IconHandle() override { return icon_; }
    void SetHelpFile(const Utf8Text& file) override { helpFile_ = file; }
    void HelpQuit() override;
    void HelpContents() override;
    void HideAppWindow() override;
    void ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) override;
    bool AskRetry(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) override;
    void ShowMessageBriefly(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) override;
    void ShowNotice(const Utf8Text& text, const Utf8Text& caption) override;
    std::unique_ptr<TClipText> NewClipText(Hwnd wnd, IAnsiCase& codePage) override;
    Utf8Text ProgramPath() override;
    std::string TrackPopup(const TPopupMenu& menu, int x, int y, bool fromTray) override;
    bool CursorPos(int& x, int& y) override;
    UInt DoubleClickTime() override { return GetDoubleClickTime(); }
    bool ModifiersDown(std::uint8_t& shift) override;
    void CreateDialogs() override {
        if (!OnCreateDialogs) return;
        const std::function<void()> create = std::move(OnCreateDialogs);
        OnCreateDialogs = nullptr;
        create();
    }
    // What CreateDialogs does, the one time it does something.
    std::function<void()> OnCreateDialogs;

    HINSTANCE Instance() const { return instance_; }
    // The hidden top-level window that owns the main form, so that the form itself has no
    // task-bar button of its own.
    HWND AppWindow() const { return appWnd_; }
    HICON Icon() const { return icon_; }
    void SetMainFormWindow(HWND wnd) { mainWnd_ = wnd; }

  private:
    static LRESULT CALLBACK AppProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowNotices();
    struct TNotice {
        Utf8Text Text, Caption;
    };
    std::deque<TNotice> notices_;
    Utf8Text shownNotice_;
    bool showingNotices_ = false;
    HINSTANCE instance_;
    HWND appWnd_ = nullptr;
    HWND mainWnd_ = nullptr;
    HICON icon_ = nullptr;
    Utf8Text helpFile_;
};

// Started by Windows in one of its own folders (as it starts the programs of the Run key),
// the program's own folder becomes the folder of its files (app/startfolder.h).
void KeepFilesBesideProgramWhenStartedBySystem();

// The main form's window with its three controls, built from the form's layout.
class TMainFormWindow {
  public:
    // The list window's form, once it exists: the window procedures hand it the messages.
    TMainForm* MainForm = nullptr;
    explicit TMainFormWindow(TWinApplication& app);
    ~TMainFormWindow();
    HWND Wnd() const { return wnd_; }
    TWinForm& Form() { return *form_; }
    TWinListBox& ClipListBox() { return *clipListBox_; }
    TWinMemo& Memo1() { return *memo1_; }
    TWinListBox& ReserveListBox() { return *reserveListBox_; }
    TWinTextBox& SearchBox() { return *searchBox_; }
    TWinStaticText& SearchCount() { return *searchCount_; }
    TWinDataListBox& SearchListBox() { return *searchListBox_; }

  private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT FormMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The three views' own window procedure in front of the controls' one: their keys,
    // characters and context menu go to the list window's handlers first.
    static LRESULT CALLBACK ControlProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ControlMessage(int index, UINT message, WPARAM wParam, LPARAM lParam);
    TControl& ControlAt(int index);
    void Layout();
    // The fonts and the rows' height for the DPI of the monitor the window is on, from the
    // layout at 96 DPI; then the views laid out again.
    void ApplyDpi(int dpi);
    // An owner-drawn list's row height: the layout's, scaled, and never less than its font's.
    int RowHeight(size_t index) const;
    int dpi_ = 96;
    // Told of what fails in the window procedures.
    TWinApplication& app_;
    // A restarted shell's announcement of its new task bar, to every top-level window.
    UINT taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    // The three views, then the search's box, count and rows found.
    static constexpr int ControlCount = 6;
    HWND wnd_ = nullptr;
    HWND controls_[ControlCount] = {};
    WNDPROC controlProcs_[ControlCount] = {};
    HFONT formFont_ = nullptr;
    HFONT boldFont_ = nullptr;
    std::unique_ptr<TWinForm> form_;
    std::unique_ptr<TWinListBox> clipListBox_;
    std::unique_ptr<TWinMemo> memo1_;
    std::unique_ptr<TWinListBox> reserveListBox_;
    std::unique_ptr<TWinTextBox> searchBox_;
    std::unique_ptr<TWinStaticText> searchCount_;
    std::unique_ptr<TWinDataListBox> searchListBox_;
};

} // namespace mob::win
