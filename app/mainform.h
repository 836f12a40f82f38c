// The list window's life: creation of every program-wide object, the invisible start, the
// rule that minimize and close only hide, and the ordered save-and-free at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/program.h"
#include "app/searchpane.h"
#include "clip/cliplist.h"
#include "keys/usrcmd.h"
#include "ui/controls.h"
#include "ui/menus.h"

namespace mob {

inline constexpr int ParkedLeft = 10000;
// The form's timer that fills the list boxes of a long history after start-up.
inline constexpr UInt FillTimerId = 1;
// The form's timer that plays a user command's strokes on.
inline constexpr UInt PlaybackTimerId = 2;
// The form's timer that frees the program-wide objects once nothing further up the stack
// still uses them (the session ended inside a call that waited on another program).
inline constexpr UInt FreeTimerId = 3;
inline constexpr UInt FreeRetryMs = 10;
// The form's one-shot timer that makes the dialogs once a long history's rows are in.
inline constexpr UInt DialogsTimerId = 4;
// The form's one-shot timer that opens the tray menu once a click on the icon has had the
// double-click time to become a double-click.
inline constexpr UInt TrayClickTimerId = 5;

namespace msg {
// The journal could not write: the user is told from the message loop.
inline constexpr UInt JournalTrouble = 0x0830;
// The first slice of a long history's rows, right after the hide at start: the timer's
// first tick would come only after its shortest period.
inline constexpr UInt FirstFillSlice = 0x0831;
} // namespace msg

// Runs a step that reads the registry. A mistyped value is shown to the user and counts as
// missing; the program goes on, so a bad registry entry never keeps it from starting. (The
// saves return what they could not store instead.)
void ReportingRegistryErrors(TProgram& program, const std::function<void()>& step);

// Removes the temporary files of saves that were cut short (the program or the system ended
// in the middle of one); never a file of the user's.
void RemoveTemporariesOfCutSaves(IDataFiles& files);

class TSaveRun;

class TMainForm : public IRecordingView {
  public:
    TMainForm(TProgram& program, TForm& form, TListBox& clipListBox, TMemo& memo1,
              TListBox& reserveListBox);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;
    // Frees whatever the shut-down had to leave for later.
    ~TMainForm() override;

    // Builds every part of the program, in order, and parks the window off screen.
    void FormCreate();
    // The first appearance: asks for the hide-at-start.
    void FormShow();
    // Saves and frees everything; closing is never refused.
    void FormCloseQuery(bool& canClose);

    // The form's messages, before the window's default handling. Handled means the message
    // is answered here and goes no further.
    LResult WndProc(UInt message, WParam wParam, LParam lParam, bool& handled);

    // True once the save-and-free has run (by closing or by the end of the Windows session).
    bool ShutDown() const { return shutDown_; }

    // ---- the list window's input (listwindow.cpp) ----
    // Key-down in any of the three views. Key may be set to 0: the control then does not
    // see the key. Shift is the shift state (1 Shift, 2 Alt, 4 Ctrl).
    void ClipListBoxKeyDown(TControl& sender, std::uint16_t& key, std::uint8_t shift);
    // A character typed in either list box; set to 0 it never reaches the box.
    void ClipListBoxKeyPress(TControl& sender, char& key);
    // True (once) when the character now typed belongs to a key-down already handled.
    bool TakeSwallowedChar();
    // Key-up in any of the three views: user commands start here.
    void ReserveListBoxKeyUp(TControl& sender, std::uint16_t& key, std::uint8_t shift);
    // A double-click on either list box.
    void mnuSendToClipClick();
    // The context menu: lParam as WM_CONTEXTMENU brings it.
    void ContextMenu(LParam lParam);
    // A mouse message over the tray icon. A click opens the tray menu once the double-click
    // time has passed without a second click (TrayClickTimerId); a double-click shows the
    // window instead.
    void TrayNotify(LParam mouseMessage);
    // The user chose a menu item, by its name.
    void MenuClick(const std::string& name);
    void mnuCopyOKClick();
    // A text of the program's own to the clipboard, never recorded; nothing for an empty one.
    void CopyOwnText(const TClipEntry& text);
    void mnuVIewClick();
    // However the user calls the window up (hotkey, tray, command): shown, in front, and
    // the keyboard in the view it shows, so that the first key already reaches the list.
    void ShowInFront();
    void mnuHelpClick();
    void mnuAbout2Click();
    void mnuExitClick();
    // The shell has re-created the task bar and forgotten every icon.
    void TaskbarCreated();

    // ---- the search (searchpane.h) ----
    // The search's controls, once the window has them; without them there is no search.
    void AttachSearch(TTextBox& box, TStaticText& count, TDataListBox& found);
    // Open, over the list that was shown.
    bool Searching() const { return Search && Search->IsOpen(); }
    // The whole list back, with its selection and caret as the user left them.
    void CloseSearch();
    // Key-down in the search box; Key set to 0 when the key was the search's.
    void SearchBoxKeyDown(std::uint16_t& key, std::uint8_t shift);
    // A character typed in the rows found that no key took: it goes on the query, and the
    // keys go back to the box. False when there is no search to take it.
    bool FoundRowsChar(char16_t typed);
    std::unique_ptr<TSearchPane> Search;

    // Where the recording of the clipboard shows what it did.
    TListBox& HistoryBox() override { return ClipListBox; }
    void ShowInTitle(const TClipEntry& text) override { Form.SetCaptionText(text); }
    void CopyRefused(std::uint64_t size, std::size_t limit) override;

    TProgram& Program;
    TForm& Form;
    TListBox& ClipListBox;
    TMemo& Memo1;
    TListBox& ReserveListBox;
    TPopupMenu popLButton;
    TPopupMenu popListBox;
    TPopupMenu popMemo;
    std::int32_t SavedLeft = 0;

  private:
    void HideAtStart();
    // One slice of the rows still to come; the timer stops once they are all shown.
    void FillSlice();
    void AddTrayIcon(bool tellUser);
    void HideWindows();
    void FreeObjects();
    // The frees of the shut-down, now or, while the objects are in use further up the
    // stack, from a timer once they no longer are.
    void DeleteObjectsWhenFree();
    void DeleteObjects();
    // Strokes of a user command still to be played, from the playback timer.
    void PlayOn(std::optional<UInt> pause);
    // The tray menu at the place of the click that asked for it.
    void OpenTrayMenu();
    // The exit's saves, again while the user asks for it; at the end of the session once,
    // told briefly.
    void SaveAtEnd();
    void SessionEndsWhileAsked();
    // User commands are found by their key; none exist yet.
    bool FindUserCommand(std::uint16_t key, std::uint8_t shift) const;
    void RunUserCommand(std::uint16_t key, std::uint8_t shift);
    bool shutDown_ = false;
    bool deletesLeft_ = false;
    TStrokePlayer player_;
    // Inside the save-and-free, where a message box may be up.
    bool freeing_ = false;
    bool endingSession_ = false;
    // The exit's saves while their question is up.
    TSaveRun* exitSaves_ = nullptr;
    // The hide-at-start has run: from then on the window is shown only for the user.
    bool started_ = false;
    // A key-down that ran a binding or was consumed: the character it produces goes too.
    bool swallowChar_ = false;
    // The last key that went down in the views, and the shift state it went down with.
    std::uint16_t lastDownKey_ = 0;
    std::uint8_t lastDownShift_ = 0;
    // Where the pointer was at the release of the click that waits to become the tray menu.
    int trayClickX_ = 0, trayClickY_ = 0;
    // A click waits on the timer to become the tray menu; a tick already queued when a
    // double-click stopped the timer finds none.
    bool trayClickPending_ = false;
    // The icon's double-click came: the release that ends it is no click of its own.
    bool trayDoubleClicked_ = false;
};

} // namespace mob
