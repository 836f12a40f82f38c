// A whole program over in-memory controls and fakes: the main form and every program-wide
// object, built by the real start-up and torn down by the real shut-down, so that nothing
// leaks from one test into the next.
#pragma once

#include <gtest/gtest.h>

#include "app/mainform.h"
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
#include "support/printers.h"
#include "support/memui.h"

namespace mob::test {

class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest()
        : App(Board), FormWnd(Focus, FakeHwnd(1)), ClipBox(Focus, FakeHwnd(2)),
          Memo(Focus, FakeHwnd(3)), ReserveBox(Focus, FakeHwnd(4)) {
        FormWnd.SetLeft(938);
        FormWnd.SetTop(145);
        FormWnd.SetWidth(131);
        FormWnd.SetHeight(205);
        Memo.SetVisible(false);
        ReserveBox.SetVisible(false);
        SetHiddenWindowHost(&Host);
        SetClipChain(&Chain);
        SetDataFiles(&Files);
        SetJournalFiles(&JournalFiles);
        SetRegistry(&Reg);
        SetWindowSystem(&Windows);
        SetAnsiCase(&Case);
        SetTrayShell(&Tray);
        SetKeyInput(&KeyInput);
        SetHotkeyRegistrar(&Hotkeys);
        // As the system does: a joining viewer is told at once, and every viewer and
        // listener after a write to the clipboard.
        Chain.OnJoin = [this](Hwnd) { TellByChain(); };
        Chain.CurrentChange = [this] { return Board.Changes; };
        Board.OnChange = [this] { TellBothWays(); };
        Application = &App;
        HookLib = &Hook;
        WndPos = TWndPos{};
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
        // A hook whose removal failed at exit must not look installed to the next test.
        if (HookInstalled()) {
            Hook.UnInstallResult = true;
            UninstallHookIfInstalled(Hook);
        }
        Application = nullptr;
        HookLib = nullptr;
        SetClipChain(nullptr);
        SetHiddenWindowHost(nullptr);
        SetDataFiles(nullptr);
        SetJournalFiles(nullptr);
        SetRegistry(nullptr);
        SetWindowSystem(nullptr);
        SetAnsiCase(nullptr);
        SetTrayShell(nullptr);
        SetKeyInput(nullptr);
        SetHotkeyRegistrar(nullptr);
        WndPos = TWndPos{};
        LastForeground = nullptr;
    }

    // Start-up as the program entry runs it: create, first show, deliver the posted messages.
    void StartProgram() {
        MainForm = new TMainForm(FormWnd, ClipBox, Memo, ReserveBox);
        MainForm->FormCreate();
        FormWnd.SetVisible(true);
        MainForm->FormShow();
        DeliverPosted();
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
        DispatchSharedMessage(WndProcList ? WndProcList->Handle : nullptr, msg::DrawClipboard, 0,
                              0, r);
    }
    void TellListeners() {
        for (Hwnd listener : std::vector<Hwnd>(Chain.Listeners)) {
            LResult r = 0;
            DispatchSharedMessage(listener, msg::ClipboardUpdate, 0, 0, r);
        }
    }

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
};

} // namespace mob::test
