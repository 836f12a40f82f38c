// A whole program over in-memory controls and fakes: the program object with its main form
// and every part, built by the real start-up and torn down by the real shut-down, so that
// nothing leaks from one test into the next. The program's parts go by their own names
// (MainForm, ClipList, ...) here, as they do in the program object.
#pragma once

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/listactions.h"
#include "app/mainform.h"
#include "app/program.h"
#include "app/settings.h"
#include "place/hookstate.h"
#include "place/placement.h"
#include "support/fakecase.h"
#include "support/fakefiles.h"
#include "support/fakehotkeys.h"
#include "support/fakekeyinput.h"
#include "support/fakeregistry.h"
#include "support/fakes.h"
#include "support/faketray.h"
#include "support/fakewindows.h"
#include "support/memui.h"
#include "support/printers.h"

namespace mob::test {

class ProgramTest : public ::testing::Test {
  public:
    ProgramTest()
        : App(Board), FormWnd(Focus, FakeHwnd(1)), ClipBox(Focus, FakeHwnd(2)),
          Memo(Focus, FakeHwnd(3)), ReserveBox(Focus, FakeHwnd(4)) {
        FormWnd.SetLeft(938);
        FormWnd.SetTop(145);
        FormWnd.SetWidth(131);
        FormWnd.SetHeight(205);
        Memo.SetVisible(false);
        ReserveBox.SetVisible(false);
        // As the system does: a joining viewer is told at once, and every viewer and
        // listener after a write to the clipboard.
        Chain.OnJoin = [this](Hwnd) { TellByChain(); };
        Chain.CurrentChange = [this] { return Board.Changes; };
        Board.OnChange = [this] { TellBothWays(); };
        Prog.Application = &App;
        Prog.HookLib = &Hook;
        Prog.Platform.Registry = &Reg;
        Prog.Platform.DataFiles = &Files;
        Prog.Platform.JournalFiles = &JournalFiles;
        Prog.Platform.TrayShell = &Tray;
        Prog.Platform.HiddenWindowHost = &Host;
        Prog.Platform.ClipChain = &Chain;
        Prog.Platform.HotkeyRegistrar = &Hotkeys;
        Prog.Platform.AnsiCase = &Case;
        Prog.Platform.WindowSystem = &Windows;
        Prog.Platform.KeyInput = &KeyInput;
    }

    ~ProgramTest() override {
        if (MainForm) {
            if (!MainForm->ShutDown()) {
                bool canClose = true;
                MainForm->FormCloseQuery(canClose);
            }
            delete MainForm;
            MainForm = nullptr;
        }
        Prog.DeleteObjects();
    }

    // Start-up as the program entry runs it: create, first show, deliver the posted messages.
    void StartProgram() {
        MainForm = new TMainForm(Prog, FormWnd, ClipBox, Memo, ReserveBox);
        MainForm->AttachSearch(SearchBox, SearchCount, FoundBox);
        MainForm->FormCreate();
        FormWnd.SetVisible(true);
        MainForm->FormShow();
        DeliverPosted();
    }

    // The exit, the form freed and both boxes emptied and as at start-up (the history
    // shown): ready for another start within the same test.
    void EndProgram() {
        if (MainForm) {
            bool canClose = true;
            MainForm->FormCloseQuery(canClose);
            delete MainForm;
            MainForm = nullptr;
        }
        ClipBox.ClearItems();
        ReserveBox.ClearItems();
        ClipBox.SetVisible(true);
        ReserveBox.SetVisible(false);
    }

    void DeliverPosted() {
        while (!FormWnd.PostedMessages.empty()) {
            auto m = FormWnd.PostedMessages.front();
            FormWnd.PostedMessages.erase(FormWnd.PostedMessages.begin());
            if (HoldFirstFillSlice && m.message == msg::FirstFillSlice) {
                FirstFillSliceHeld = true;
                continue;
            }
            bool handled = false;
            MainForm->WndProc(m.message, m.wParam, m.lParam, handled);
        }
    }

    // A test of the fill at start-up sees the state before the message loop's first turn:
    // the first slice of rows that the hide-at-start posts waits for it.
    bool HoldFirstFillSlice = false;
    bool FirstFillSliceHeld = false;

    LResult Send(UInt message, WParam wParam = 0, LParam lParam = 0) {
        bool handled = false;
        return MainForm->WndProc(message, wParam, lParam, handled);
    }

    // Another program puts a text on the clipboard: the system tells the first viewer.
    void OtherProgramCopies(const AnsiText& text) {
        Board.HasText = true;
        Board.Text = text;
        Board.Unicode.clear();
        NotifyViewers();
    }

    // A Unicode program copies: the clipboard has the text, and the system makes the
    // code-page bytes from it.
    void UnicodeProgramCopies(const WideText& text) {
        Board.HasText = true;
        Board.Text = test::FakeAnsiCase::Bytes(text);
        Board.Unicode = text;
        NotifyViewers();
    }

    // The clipboard has changed, and the system tells the viewer chain and the listeners.
    void NotifyViewers() {
        ++Board.Changes;
        TellBothWays();
    }
    void TellBothWays() {
        TellByChain();
        TellListeners();
    }
    // The chain's notification, unless a viewer that joined after ours swallows it.
    void TellByChain() {
        if (ChainSwallowed) return;
        LResult r = 0;
        DispatchSharedMessage(Host, Host.Members ? Host.Members->Handle
                                                         : nullptr,
                              msg::DrawClipboard, 0, 0, r);
    }
    void TellListeners() {
        for (Hwnd listener : std::vector<Hwnd>(Chain.Listeners)) {
            LResult r = 0;
            DispatchSharedMessage(Host, listener, msg::ClipboardUpdate, 0, 0, r);
        }
    }

    // The list window's commands and actions, on this program.
    void DoCommand(std::int32_t number) { mob::DoCommand(Prog, number); }
    void DoHotkeyCommand(std::int32_t number) { mob::DoHotkeyCommand(Prog, number); }
    void ShowAllRows() { Prog.ShowAllRows(); }
    bool RowsToCome() const { return Prog.RowsToCome(); }
    bool ShowMoreRows(int rows) { return Prog.ShowMoreRows(rows); }
    void AddToReserve() { mob::AddToReserve(Prog); }
    void InsertClipboardIntoReserve() { mob::InsertClipboardIntoReserve(Prog); }
    void DeleteSelected() { mob::DeleteSelected(Prog); }
    std::uint64_t JoinedSize(std::int16_t divider, bool listOrder) {
        return mob::JoinedSize(Prog, divider, listOrder);
    }
    void JoinSelected(std::int16_t divider, bool listOrder, TClipEntry& result) {
        mob::JoinSelected(Prog, divider, listOrder, result);
    }
    void JoinUniversalTab(bool listOrder, TClipEntry& result) {
        mob::JoinUniversalTab(Prog, listOrder, result);
    }
    void CopyJoined(std::int16_t divider, bool listOrder) {
        mob::CopyJoined(Prog, divider, listOrder);
    }
    void CopyJoinedOf(const TListBox& box, const TClipList& list, std::int16_t divider,
                      bool listOrder) {
        mob::CopyJoinedOf(Prog, box, list, divider, listOrder);
    }
    void ReportingRegistryErrors(const std::function<void()>& step) {
        mob::ReportingRegistryErrors(Prog, step);
    }
    // The placement and the stored options, on this program's record and list window.
    void PlaceAgainst(TForm& listWindow, const TRect& target) {
        mob::PlaceAgainst(Windows, listWindow, target, WndPos);
    }
    void OnHookWindow(TForm& listWindow, WParam wParam) {
        mob::OnHookWindow(Windows, listWindow, wParam, WndPos);
    }
    void OnHookForeground(TForm& listWindow) {
        mob::OnHookForeground(Windows, listWindow, WndPos, LastForeground);
    }
    void LoadPosition() { mob::LoadPosition(Reg, FormWnd, WndPos); }
    TSaveOutcome SavePosition() { return mob::SavePosition(Reg, FormWnd, WndPos); }

    // A viewer that joined the chain after ours passes no notification on.
    bool ChainSwallowed = false;

    FakeClipboard Board;
    FakeApplication App;
    FakeHiddenHost Host;
    FakeClipChain Chain;
    FakeHookLib Hook;
    FakeDataFiles Files;
    FakeJournalFiles JournalFiles{Files};
    FakeRegistry Reg;
    FakeWindowSystem Windows;
    FakeAnsiCase Case;
    FakeTrayShell Tray;
    FakeKeyInput KeyInput{Windows.Foreground};
    FakeHotkeys Hotkeys;
    TMemFocus Focus;
    TMemForm FormWnd;
    TMemListBox ClipBox;
    TMemMemo Memo;
    TMemListBox ReserveBox;
    TMemTextBox SearchBox{Focus, FakeHwnd(5)};
    TMemStaticText SearchCount{Focus, FakeHwnd(6)};
    TMemDataListBox FoundBox{Focus, FakeHwnd(7)};

    // After the fakes and controls it is built on: it goes first.
    TProgram Prog;
    TMainForm*& MainForm = Prog.MainForm;
    TClipText*& ClipText = Prog.ClipText;
    TClipVw1*& ClipVw = Prog.ClipVw;
    TClipList*& ClipList = Prog.ClipList;
    TReserveList*& ReserveList = Prog.ReserveList;
    TTaskTray*& TaskTray = Prog.TaskTray;
    TJournal*& Journal = Prog.Journal;
    TSmartHotkeyList1*& HotkeyList = Prog.HotkeyList;
    TUsrCmdList*& UsrCmdList = Prog.UsrCmdList;
    TKeyList*& KeyList = Prog.KeyList;
    THistoryOptions& Options = Prog.Options;
    TWndPos& WndPos = Prog.WndPos;
    Hwnd& LastForeground = Prog.LastForeground;
    std::int16_t& LastList = Prog.LastList;
    TForm*& PropertyForm = Prog.PropertyForm;
    TForm*& AboutForm = Prog.AboutForm;
    Utf8Text& mnuChangeListBoxCaption = Prog.mnuChangeListBoxCaption;
    Utf8Text& mnuAddToListCaption = Prog.mnuAddToListCaption;
};

} // namespace mob::test
