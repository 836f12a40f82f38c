// In-memory stand-ins for the platform seams. Each records what was asked of it, so that a
// test states the effect a user or another program would see.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "base/bwindow.h"
#include "clip/clipentry.h"
#include "clip/cliptext.h"
#include "clip/clipvw.h"
#include "place/hooklib.h"
#include "support/fakecase.h"

namespace mob::test {

// Distinct fake window handles.
inline Hwnd FakeHwnd(std::uintptr_t n) { return reinterpret_cast<Hwnd>(0x1000 + n * 0x10); }

class FakeHiddenHost : public IHiddenWindowHost {
  public:
    Hwnd CreateSharedWindow() override {
        ++Created;
        return FailCreate ? nullptr : FakeHwnd(100 + static_cast<std::uintptr_t>(Created));
    }
    void SendClose(Hwnd wnd) override { Closed.push_back(wnd); }
    void StartTimer(Hwnd wnd, WParam id, UInt ms) override { Timers[{wnd, id}] = ms; }
    void StopTimer(Hwnd wnd, WParam id) override { Timers.erase({wnd, id}); }
    void Post(Hwnd wnd, UInt message, WParam wParam, LParam) override {
        Posted.push_back({wnd, message, wParam});
    }
    int Created = 0;
    bool FailCreate = false;
    std::vector<Hwnd> Closed;
    // The running timers, (window, id) to period in ms, as SetTimer keeps them.
    std::map<std::pair<Hwnd, WParam>, UInt> Timers;
    // Messages posted to the window and not yet delivered: window, message, wParam.
    struct PostedMessage {
        Hwnd Wnd;
        UInt Message;
        WParam Id;
    };
    std::vector<PostedMessage> Posted;
};

// The system clipboard: one text (or none) and the viewers told of each change.
class FakeClipboard {
  public:
    bool HasText = false;
    bool HasPicture = false; // a bitmap, beside the text or alone
    AnsiText Text; // CF_TEXT
    // CF_UNICODETEXT as a Unicode program or a write of both forms put it there; empty when
    // it is just what the bytes stand for.
    WideText Unicode;
    bool HeldByOther = false; // another program has it open
    std::uint32_t Changes = 0;    // the sequence number: one more for each change
    bool AsksNotToRecord = false; // marked by a password manager
    Utf8Text Owner;               // the file name of the program that put the content there
    int OwnerLooks = 0;           // the times the owner's program was asked for
    int Writes = 0;
    int Looks = 0; // the history's tries to open it for a change
    int Reads = 0; // the commands' tries to read it
    // The system's notification of the viewers after a change that a write made.
    std::function<void()> OnChange;
};

class FakeClipText : public TClipText {
  public:
    FakeClipText(Hwnd wnd, IAnsiCase& codePage, FakeClipboard& board)
        : TClipText(wnd, codePage), board_(board) {}
    bool GetText(TClipEntry& text) override {
        text = TClipEntry();
        RefusedSize = 0;
        ++board_.Reads;
        if (board_.HeldByOther) return false;
        if (board_.HasText && !Refused()) text = ClipEntryOf(CodePage, board_.Text, board_.Unicode);
        return true;
    }
    bool SetText(const TClipEntry& text) override {
        if (board_.HeldByOther) return false;
        board_.HasText = true;
        board_.HasPicture = false; // emptied first
        board_.Text = text.Ansi;
        board_.Unicode = text.Wide;
        board_.AsksNotToRecord = false;
        board_.Owner = "Mobrey.exe";
        ++board_.Writes;
        ++board_.Changes;
        if (board_.OnChange) board_.OnChange();
        return true;
    }
    bool AsksNotToRecord() override { return board_.AsksNotToRecord; }
    Utf8Text OwnerProgram() override {
        ++board_.OwnerLooks;
        return board_.Owner;
    }
    TChangeRead ReadChange(TClipEntry& text) override {
        text = TClipEntry();
        OwnerName.clear();
        ++board_.Looks;
        if (board_.HeldByOther) return TChangeRead::Busy;
        if (NameOwner) OwnerName = OwnerProgram();
        if (board_.AsksNotToRecord) return TChangeRead::Private;
        RefusedSize = 0;
        if (board_.HasText && Refused()) return TChangeRead::TooLarge;
        if (board_.HasText) text = ClipEntryOf(CodePage, board_.Text, board_.Unicode);
        return TChangeRead::Text;
    }

  private:
    // A text beyond the limit is measured, not read, as the real clipboard's is.
    bool Refused() {
        if (board_.Text.size() <= Limit && board_.Unicode.size() <= Limit) return false;
        RefusedSize = std::max(board_.Text.size(), board_.Unicode.size() * 2);
        return true;
    }
    FakeClipboard& board_;
};

class FakeClipChain : public IClipChain {
  public:
    struct Sent {
        Hwnd to;
        UInt message;
        WParam wParam;
        LParam lParam;
    };
    Hwnd Join(Hwnd viewer) override {
        Joined.push_back(viewer);
        Hwnd previous = First;
        First = viewer;
        // The system tells a joining viewer at once, before SetClipboardViewer returns.
        if (OnJoin) OnJoin(viewer);
        return previous;
    }
    void Leave(Hwnd viewer, Hwnd next) override { Left.push_back({viewer, next}); }
    LResult Forward(Hwnd next, UInt message, WParam wParam, LParam lParam) override {
        Forwarded.push_back({next, message, wParam, lParam});
        // What reaches the viewer while it waits for the next one to take the message.
        if (WhileForwarding) WhileForwarding();
        return ForwardResult;
    }
    bool Listen(Hwnd wnd) override {
        if (ListenRefused) return false;
        Listeners.push_back(wnd);
        return true;
    }
    void StopListening(Hwnd wnd) override {
        std::erase(Listeners, wnd);
        ++StoppedListening;
    }
    std::uint32_t Sequence() override { return CurrentChange ? CurrentChange() : 0; }

    Hwnd First = nullptr;
    std::vector<Hwnd> Joined;
    std::vector<std::pair<Hwnd, Hwnd>> Left;
    std::vector<Sent> Forwarded;
    LResult ForwardResult = 0;
    std::function<void(Hwnd)> OnJoin;
    std::function<void()> WhileForwarding;
    bool ListenRefused = false;
    std::vector<Hwnd> Listeners;
    int StoppedListening = 0;
    // The clipboard's sequence number as the system keeps it; none: the system cannot tell.
    std::function<std::uint32_t()> CurrentChange;
};

class FakeHookLib : public IHookLib {
  public:
    bool InstallHook(Hwnd target) override {
        Installed.push_back(target);
        return InstallResult;
    }
    bool UnInstallHook() override {
        ++Uninstalls;
        return UnInstallResult;
    }
    bool InstallResult = true;
    bool UnInstallResult = true;
    std::vector<Hwnd> Installed;
    int Uninstalls = 0;
};

class FakeApplication : public IApplication {
  public:
    explicit FakeApplication(FakeClipboard& board) : board_(board) {}
    struct Box {
        Hwnd owner;
        Utf8Text text;
        Utf8Text caption;
        bool brief = false; // goes by itself (the end of the session)
    };
    void SetMainFormIcon() override { IconSet = true; }
    void* IconHandle() override { return FakeHwnd(900); }
    void SetHelpFile(const Utf8Text& file) override { HelpFile = file; }
    void HelpQuit() override { Calls.push_back("HelpQuit"); }
    void HelpContents() override { Calls.push_back("HelpContents"); }
    void HideAppWindow() override {
        AppWindowVisible = false;
        Calls.push_back("HideAppWindow");
    }
    void ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) override {
        Boxes.push_back({owner, text, caption});
    }
    // Records the question and answers with the next scripted reply (true: 再試行), or
    // キャンセル when none is left; OnQuestion runs first, as the user's doing while the box
    // is up.
    bool AskRetry(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) override {
        Questions.push_back({owner, text, caption});
        if (OnQuestion) OnQuestion();
        if (Replies.empty()) return false;
        bool retry = Replies.front();
        Replies.erase(Replies.begin());
        return retry;
    }
    void ShowMessageBriefly(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) override {
        Boxes.push_back({owner, text, caption, true});
    }
    std::unique_ptr<TClipText> NewClipText(Hwnd wnd, IAnsiCase& codePage) override {
        return std::make_unique<FakeClipText>(wnd, codePage, board_);
    }
    Utf8Text ProgramPath() override { return ExePath; }
    Utf8Text ExePath = "C:\\Program Files\\Mobrey\\Mobrey.exe";
    // A popup records the menu as shown (captions and enabled states at that moment) and
    // answers with the item the test chose in advance, or none.
    std::string TrackPopup(const TPopupMenu& menu, int x, int y, bool fromTray) override {
        Popups.push_back({menu, x, y, fromTray});
        std::string choice = NextChoice;
        NextChoice.clear();
        return choice;
    }
    bool CursorPos(int& x, int& y) override {
        x = Cursor.first;
        y = Cursor.second;
        return true;
    }
    UInt DoubleClickTime() override { return DoubleClickMs; }
    bool ModifiersDown(std::uint8_t& shift) override {
        shift = Held;
        return KeyboardReadable;
    }
    struct Popup {
        TPopupMenu Menu;
        int X, Y;
        bool FromTray;
    };
    std::vector<Popup> Popups;
    std::string NextChoice;
    std::pair<int, int> Cursor{0, 0};
    UInt DoubleClickMs = 500;
    std::uint8_t Held = 0;
    bool KeyboardReadable = true;
    bool IconSet = false;
    bool AppWindowVisible = true;
    Utf8Text HelpFile;
    std::vector<std::string> Calls;
    std::vector<Box> Boxes;
    std::vector<Box> Questions;
    std::vector<bool> Replies;
    std::function<void()> OnQuestion;

  private:
    FakeClipboard& board_;
};

} // namespace mob::test
