#include "app/mainform.h"

#include <chrono>
#include <exception>
#include <utility>

#include "app/hotkeyactions.h"
#include "app/notices.h"
#include "app/saving.h"
#include "app/settings.h"
#include "app/tasktray.h"
#include "base/datafile.h"
#include "base/registry.h"
#include "clip/sidefile.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "place/hookstate.h"
#include "place/placement.h"
#include "res/menus.h"

namespace mob {

TMainForm::TMainForm(TProgram& program, TForm& form, TListBox& clipListBox, TMemo& memo1,
                     TListBox& reserveListBox)
    : Program(program), Form(form), ClipListBox(clipListBox), Memo1(memo1),
      ReserveListBox(reserveListBox), popLButton(res::PopLButtonMenu()),
      popListBox(res::PopListBoxMenu()), popMemo(res::PopMemoMenu()),
      player_(*program.Platform.KeyInput) {}

void TMainForm::CopyRefused(std::uint64_t size, std::size_t limit) {
    TellCopyRefused(Program.Application, size, limit);
}

void TMainForm::FormCreate() {
    TProgram& p = Program;
    p.Application->SetMainFormIcon();
    p.Application->SetHelpFile("Mobrey2.hlp");
    Form.SetLeft(150);
    Form.SetTop(150);
    Memo1.Clear();
    IDataFiles& files = *p.Platform.DataFiles;
    RemoveTemporariesOfCutSaves(files);
    // Read before the lists load, and replayed onto each as it does: the rows then show
    // every change that reached the disk.
    p.Journal = new TJournal(files, *p.Platform.JournalFiles);
    // From the journal's own thread: the message loop tells the user.
    p.Journal->OnTrouble = [this] { Form.PostToSelf(msg::JournalTrouble, 0, 0); };
    p.Journal->Read();

    p.ClipText = p.Application->NewClipText(Form.Handle(), *p.Platform.AnsiCase).release();
    p.ClipList = new TClipList;
    p.ClipList->Journal = p.Journal;
    // Joining the viewer chain triggers a notification at once; it is passed over, so the
    // text already on the clipboard at start-up is not recorded.
    p.ClipVw = new TClipVw1(*p.Platform.HiddenWindowHost, p.Platform.ClipChain, *p.ClipList,
                            p.Options, p.ClipText, *this);
    ReportingRegistryErrors(p, [&p] { LoadClipOption(*p.Platform.Registry, p.Options); });
    p.ClipList->TextLimit = p.Options.TextLimit;
    p.ClipVw->LoadHistory(files, HistoryFileName);
    p.ReserveList = new TReserveList(files, p.Journal, p.ClipList->TextLimit, ReserveListBox);
    const Utf8Text keptAside = p.Journal->Begin(p.ClipList->OnDisk, p.ReserveList->OnDisk);
    if (!keptAside.empty()) p.Application->ShowMessage(Form.Handle(), keptAside, "Mobrey");
    p.HotkeyList = new TSmartHotkeyList1(p);
    p.UsrCmdList = new TUsrCmdList;
    AddTrayIcon(true);
    p.KeyList = new TKeyList;
    LoadHotkeys(files, *p.HotkeyList);
    LoadKeyBindings(files, *p.KeyList);
    // There is no default file of user commands: a first run has none.
    p.UsrCmdList->Load(files, UserCommandFileName);

    ReportingRegistryErrors(p, [this, &p] { LoadPosition(*p.Platform.Registry, Form, p.WndPos); });
    // Bounds stored on a monitor that is no longer there would keep the window out of sight.
    const TBounds kept = KeepOnSomeMonitor(*p.Platform.WindowSystem, Form.Bounds());
    Form.SetLeft(kept.Left);
    Form.SetTop(kept.Top);

    if (const char* failure =
            HookSwitchFailureText(SwitchHook(*p.HookLib, p.WndPos.Pos != 0, Form.Handle())))
        p.Application->ShowMessage(nullptr, Utf8Text(failure), Utf8Text(HookErrorCaption));

    // The form's first appearance happens far off the right edge of the screen; the
    // hide-at-start then puts it back where it belongs, hidden.
    SavedLeft = Form.Bounds().Left;
    Form.SetLeft(ParkedLeft);

    // The rows of a long history go in from the message loop, between the messages, while
    // the window is still hidden; without a timer they all go in now.
    if (p.RowsToCome() && !Form.StartTimer(FillTimerId, 0)) p.ShowAllRows();
}

void TMainForm::FillSlice() {
    // A slice short enough that a message waiting behind it is hardly delayed.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(15);
    while (!shutDown_ && Program.ShowMoreRows(256) && Clock::now() < until) {
    }
    if (shutDown_ || !Program.RowsToCome()) {
        Form.StopTimer(FillTimerId);
        // Once nothing else waits: whatever the user does first still comes first.
        if (!shutDown_ && !Form.StartTimer(DialogsTimerId, 0)) Program.Application->CreateDialogs();
    }
}

void TMainForm::AddTrayIcon(bool tellUser) {
    try {
        Program.TaskTray =
            new TTaskTray(*Program.Platform.TrayShell, Form.Handle(),
                          Program.Application->IconHandle(), "", "Mobrey");
    } catch (const ETrayErr& e) {
        // The icon is one way in among others: the hotkeys still reach the program, so it
        // runs on without it, and the shell may still announce a task bar later.
        if (tellUser) Program.Application->ShowMessage(nullptr, Utf8Text(e.what()), "Mobrey");
    }
}

void TMainForm::TaskbarCreated() {
    if (shutDown_) return;
    if (Program.TaskTray)
        Program.TaskTray->AddAgain();
    else
        AddTrayIcon(false);
}

void TMainForm::FormShow() {
    Form.PostToSelf(msg::HideAtStart, 0, 0);
}

void TMainForm::AttachSearch(TTextBox& box, TStaticText& count, TDataListBox& found) {
    Search = std::make_unique<TSearchPane>(box, count, found);
    box.SetVisible(false);
    count.SetVisible(false);
    found.SetVisible(false);
}

void TMainForm::CloseSearch() {
    if (!Searching()) return;
    // From the memo view the list comes back as well, so that one view shows at a time.
    if (Memo1.Visible()) {
        Memo1.SetVisible(false);
        Memo1.Clear();
    }
    Search->Close();
}

void TMainForm::HideWindows() {
    CloseSearch();
    Program.Application->HideAppWindow();
    Form.SetVisible(false);
}

void TMainForm::HideAtStart() {
    HideWindows();
    Form.SetLeft(SavedLeft);
    started_ = true;
    if (Program.RowsToCome()) Form.PostToSelf(msg::FirstFillSlice, 0, 0);
    // Told once, when the program is up: a key that another program holds does nothing
    // here, and the user should know which ones.
    if (Program.HotkeyList) {
        const Utf8Text failed = UnregisteredHotkeysMessage(*Program.HotkeyList);
        if (!failed.empty()) Program.Application->ShowMessage(nullptr, failed, "Mobrey");
    }
}

void ReportingRegistryErrors(TProgram& program, const std::function<void()>& step) {
    try {
        step();
    } catch (const ERegistryError& e) {
        program.Application->ShowMessage(program.MainForm ? program.MainForm->Form.Handle()
                                                          : nullptr,
                                         Utf8Text(e.what()), "Mobrey");
    }
}

void RemoveTemporariesOfCutSaves(IDataFiles& files) {
    RemoveOwnTemporaries(files, {HistoryFileName, SideFileName(HistoryFileName), ReserveFileName,
                          SideFileName(ReserveFileName), UserHotkeyFileName, UserKeyFileName,
                          UserCommandFileName, JournalFileName});
}

void TMainForm::SaveAtEnd() {
    // Everything is saved before anything is freed, so that a failed save can be tried again
    // with every list still there.
    TSaveRun run(Program, SaveOrder::Exit);
    exitSaves_ = &run;
    TSaveOutcome outcome = run.Run();
    while (!outcome.Ok()) {
        if (endingSession_) {
            Program.Application->ShowMessageBriefly(Form.Handle(),
                                                    SaveFailedAtSessionEndText(outcome), "Mobrey");
            break;
        }
        // The user may clear what stands in the way (a folder, a read-only mark, a full
        // disk) and try again, or end and lose what was not saved.
        if (!Program.Application->AskRetry(Form.Handle(), SaveFailedAtExitText(outcome), "Mobrey"))
            break;
        outcome = run.Run();
    }
    exitSaves_ = nullptr;
    // Saved above, and told of a failure: freeing the list does not write it again.
    if (Program.ReserveList) Program.ReserveList->SaveWhenFreed = false;
}

void TMainForm::SessionEndsWhileAsked() {
    // The question of the exit is still up and the system will not wait for an answer: one
    // more attempt, told briefly if it fails as well.
    const TSaveOutcome outcome = exitSaves_->Run();
    if (!outcome.Ok())
        Program.Application->ShowMessageBriefly(Form.Handle(), SaveFailedAtSessionEndText(outcome),
                                                "Mobrey");
}

void TMainForm::FreeObjects() {
    SaveAtEnd();
    DeleteObjectsWhenFree();
}

void TMainForm::DeleteObjectsWhenFree() {
    player_.Stop();
    Form.StopTimer(PlaybackTimerId);
    // The end of the session can come as a sent message while the viewer waits for the next
    // one to take a notice, or while the clipboard's owner is asked for its data: freed
    // there, the objects would go from under the code still running. Everything is saved;
    // the frees wait until that code has returned.
    if (SharedWindowInUse(*Program.Platform.HiddenWindowHost)) {
        deletesLeft_ = true;
        // Without a timer the form's own end frees them.
        Form.StartTimer(FreeTimerId, FreeRetryMs);
        return;
    }
    DeleteObjects();
}

void TMainForm::DeleteObjects() {
    // The search's view of a list goes before the list does.
    CloseSearch();
    deletesLeft_ = false;
    Form.StopTimer(FreeTimerId);
    Program.DeleteObjects();
}

TMainForm::~TMainForm() {
    if (deletesLeft_) DeleteObjects();
}

void TMainForm::FormCloseQuery(bool& canClose) {
    canClose = true;
    if (shutDown_) return;
    shutDown_ = true;
    Program.Application->HelpQuit();
    // Whatever is installed comes off, whatever the placement mode now says.
    if (const char* failure =
            HookSwitchFailureText(SwitchHook(*Program.HookLib, false, Form.Handle())))
        Program.Application->ShowMessage(Form.Handle(), Utf8Text(failure),
                                         Utf8Text(HookErrorCaption));
    // One guarded block: whatever fails here, the window still closes, and the user hears
    // of it, since some objects may already be gone.
    freeing_ = true;
    try {
        FreeObjects();
    } catch (const std::exception& e) {
        Program.Application->ShowMessage(Form.Handle(), Utf8Text(e.what()), "Mobrey");
    } catch (...) {
        Program.Application->ShowMessage(Form.Handle(), "終了処理中にエラーが発生しました",
                                         "Mobrey");
    }
    freeing_ = false;
}

LResult TMainForm::WndProc(UInt message, WParam wParam, LParam lParam, bool& handled) {
    handled = false;
    switch (message) {
    case msg::HideAtStart:
        HideAtStart();
        handled = true;
        return 0;
    case msg::FirstFillSlice:
        if (Program.RowsToCome()) FillSlice();
        handled = true;
        return 0;
    case msg::ShowWindow:
        // However the window comes up (another program may show it too), the user sees
        // every row. Its parked first appearance is no showing to the user.
        if (wParam && started_) Program.ShowAllRows();
        // However it is hidden, the search ends with the window.
        if (!wParam) CloseSearch();
        return 0;
    case msg::Timer:
        if (wParam == PlaybackTimerId) {
            PlayOn(player_.Run());
        } else if (wParam == FreeTimerId) {
            if (!deletesLeft_)
                Form.StopTimer(FreeTimerId);
            else if (!SharedWindowInUse(*Program.Platform.HiddenWindowHost))
                DeleteObjects();
        } else if (wParam == FillTimerId) {
            FillSlice();
        } else if (wParam == TrayClickTimerId) {
            Form.StopTimer(TrayClickTimerId);
            // A tick after a double-click or after the exit's save-and-free brings no menu.
            if (std::exchange(trayClickPending_, false) && !shutDown_) OpenTrayMenu();
        } else if (wParam == DialogsTimerId) {
            Form.StopTimer(DialogsTimerId);
            Program.Application->CreateDialogs();
        } else {
            return 0;
        }
        handled = true;
        return 0;
    case msg::SysCommand:
        // Minimize and close only hide: the program stays resident until its exit item.
        if ((wParam & 0xFFF0) == ScMinimize || (wParam & 0xFFF0) == ScClose) {
            HideWindows();
            handled = true;
        }
        return 0;
    case msg::Close: {
        // A second exit while the first one's question is up: the window stays until the
        // first has saved and freed everything.
        if (freeing_) {
            handled = true;
            return 0;
        }
        bool canClose = true;
        FormCloseQuery(canClose);
        return 0; // not handled: the window's default handling destroys it
    }
    case msg::ContextMenu:
        // The menu's items follow the selection of the rows.
        Program.ShowAllRows();
        ContextMenu(lParam);
        handled = true;
        return 0;
    case msg::HookWindow:
        OnHookWindow(*Program.Platform.WindowSystem, Form, wParam, Program.WndPos);
        handled = true;
        return 0;
    case msg::HookForeground:
        OnHookForeground(*Program.Platform.WindowSystem, Form, Program.WndPos,
                         Program.LastForeground);
        handled = true;
        return 0;
    case msg::TrayNotify:
        TrayNotify(lParam);
        handled = true;
        return 0;
    case msg::JournalTrouble:
        if (Program.Journal) {
            const Utf8Text trouble = Program.Journal->TakeTrouble();
            if (!trouble.empty())
                Program.Application->ShowMessage(Form.Handle(), trouble, "Mobrey");
        }
        handled = true;
        return 0;
    case msg::QueryEndSession:
        handled = true;
        return 1;
    case msg::EndSession:
        // Windows is ending the session and will not ask again: save now, as exit would,
        // and tell of a failure without keeping the system waiting.
        if (wParam && exitSaves_) {
            endingSession_ = true;
            SessionEndsWhileAsked();
        } else if (wParam) {
            endingSession_ = true;
            bool canClose = true;
            FormCloseQuery(canClose);
        }
        handled = true;
        return 0;
    default:
        return 0;
    }
}

} // namespace mob
