#include "app/commands.h"

#include <vector>

#include "app/hotkeyactions.h"
#include "app/listactions.h"
#include "app/mainform.h"
#include "app/notices.h"
#include "app/program.h"
#include "app/saving.h"
#include "app/searchpane.h"
#include "clip/ansicase.h"
#include "clip/clipentry.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "place/focus.h"
#include "place/windowsystem.h"

namespace mob {

namespace {

// The divider of the "形式を選んで" commands 19 to 34 is their own; the others take the option's.
std::int16_t DefaultDivider(TProgram& p) {
    return static_cast<std::int16_t>(p.Options.DivChr & 0xFFFF);
}

// The shown list box at the start of a command, or none in the memo view. While the
// search shows what it found, the list box it searches (hidden meanwhile).
TListBox* CurrentListBox(TProgram& p) {
    if (p.MainForm->Searching()) {
        if (p.MainForm->Memo1.Visible()) return nullptr;
        p.LastList = p.MainForm->Search->OverHistory() ? 0 : 1;
        return p.MainForm->Search->ListBox();
    }
    if (p.MainForm->ClipListBox.Visible()) {
        p.LastList = 0;
        return &p.MainForm->ClipListBox;
    }
    if (p.MainForm->ReserveListBox.Visible()) {
        p.LastList = 1;
        return &p.MainForm->ReserveListBox;
    }
    return nullptr;
}

void ReturnToPrevious(TProgram& p) {
    ReturnFocus(*p.Platform.WindowSystem, p.MainForm->Form.Handle(), p.WndPos.ForeGround != 0);
}

// After a change of lists: the two menu captions and the focus follow the list now shown.
void FollowShownList(TProgram& p) {
    if (p.MainForm->ClipListBox.Visible()) {
        p.mnuChangeListBoxCaption = "保存リストを表示(&G)";
        p.mnuAddToListCaption = "保存リストへ追加(&A)";
        p.MainForm->ClipListBox.SetFocus();
    } else {
        p.mnuChangeListBoxCaption = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞリストを表示(&G)";
        p.mnuAddToListCaption = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を挿入(&I)";
        p.MainForm->ReserveListBox.SetFocus();
    }
}

void ShowMemo(TProgram& p, const TClipEntry& text, TListBox* current) {
    p.MainForm->Memo1.SetText(text);
    p.MainForm->Memo1.SetVisible(true);
    // The memo takes the found rows' place under the search box.
    if (p.MainForm->Searching())
        p.MainForm->Search->FoundBox.SetVisible(false);
    else if (current)
        current->SetVisible(false);
}

void EnterMemoView(TProgram& p, TListBox* current) {
    TClipEntry text;
    JoinSelected(p, DefaultDivider(p), true, text);
    ShowMemo(p, text, current);
    p.MainForm->Memo1.SetFocus();
}

void LeaveMemoView(TProgram& p) {
    p.MainForm->Memo1.SetVisible(false);
    p.MainForm->Memo1.Clear();
    if (p.MainForm->Searching()) {
        p.MainForm->Search->FoundBox.SetVisible(true);
        p.MainForm->Search->FoundBox.SetFocus();
        return;
    }
    TListBox& back = p.LastList == 0 ? p.MainForm->ClipListBox : p.MainForm->ReserveListBox;
    back.SetVisible(true);
    back.SetFocus();
}

void EmptyShownList(TProgram& p, TListBox* current) {
    if (!current) return;
    // Of a search, every entry found.
    if (p.MainForm->Searching()) {
        p.MainForm->Search->FoundBox.SetSelected(-1, true);
        DeleteSelected(p);
        return;
    }
    current->ClearItems();
    TClipList* list = current == &p.MainForm->ClipListBox ? p.ClipList : p.ReserveList;
    if (list->Changes) {
        std::vector<std::size_t> all(static_cast<std::size_t>(list->Count));
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        list->TellRemoved(all);
    }
    list->Clear();
    JournalCut(*list);
}

void ChangeClipboardCase(TProgram& p, bool upper) {
    p.ClipVw->ReadOwnText([&p, upper](const TClipEntry* read) {
        if (!p.ClipVw || !p.ClipText) return;
        if (read && p.ClipText->RefusedSize > 0) { // left on the clipboard as it is
            TellRefused(p.Application, "クリップボードのテキスト", p.ClipText->RefusedSize,
                        p.ClipText->Limit, "大文字・小文字を変換しませんでした");
            return;
        }
        // A clipboard without text (a picture) is left as it is, as every copy command
        // leaves it; so is one that stayed held.
        if (!read || read->Empty()) return;
        const TClipEntry& text = *read;
        IAnsiCase& mapping = *p.Platform.AnsiCase;
        // The bytes are mapped as always; the exact text is mapped on its own, so that a
        // character outside the code page keeps its own upper or lower case.
        AnsiText ansi = upper ? mapping.Upper(text.Ansi) : mapping.Lower(text.Ansi);
        if (!text.HasWide()) {
            p.ClipVw->WriteOwnText(TClipEntry(std::move(ansi)));
            return;
        }
        p.ClipVw->WriteOwnText(ClipEntryOf(mapping, std::move(ansi),
                                           upper ? mapping.Upper(text.Wide)
                                                 : mapping.Lower(text.Wide)));
    });
}

void SaveEverything(TProgram& p) {
    // Quiet when everything was saved; else one message for the whole attempt.
    TSaveRun run(p, SaveOrder::Command);
    const TSaveOutcome outcome = run.Run();
    if (outcome.Ok()) return;
    // The property dialog's 保存 runs this too; the dialog stays on top, and so must the
    // message that belongs to it.
    const Hwnd owner = p.PropertyForm && p.PropertyForm->Visible() ? p.PropertyForm->Handle()
                                                                   : p.MainForm->Form.Handle();
    p.Application->ShowMessage(owner, outcome.Text(), "Mobrey");
}

// ---- what the commands do

void CopyInListOrder(TCommandRun& run) {
    CopyJoined(run.Program, DefaultDivider(run.Program), true);
}
void CopyReversed(TCommandRun& run) {
    CopyJoined(run.Program, DefaultDivider(run.Program), false);
}

void Delete(TCommandRun& run) {
    // In the memo view the user cannot see what would go.
    if (run.Current) DeleteSelected(run.Program);
}

void EraseAll(TCommandRun& run) {
    EmptyShownList(run.Program, run.Current);
}

void ShowProperties(TCommandRun& run) {
    TProgram& p = run.Program;
    if (p.Application) p.Application->CreateDialogs();
    if (!p.PropertyForm) return;
    p.PropertyForm->SetVisible(true);
    p.Platform.WindowSystem->SetForeground(p.PropertyForm->Handle());
    p.Platform.WindowSystem->SetTopmost(p.PropertyForm->Handle(), true);
}

void Hide(TCommandRun& run) {
    run.Program.MainForm->CloseSearch();
    run.Program.MainForm->Form.SetVisible(false);
}
void Save(TCommandRun& run) {
    SaveEverything(run.Program);
}

// 11 and 12 are the one-way halves of 13, as their names promise.
void ViewAll(TCommandRun& run) {
    if (!run.Program.MainForm->Memo1.Visible()) EnterMemoView(run.Program, run.Current);
}
void ViewList(TCommandRun& run) {
    if (run.Program.MainForm->Memo1.Visible()) LeaveMemoView(run.Program);
}
void ViewAllOrList(TCommandRun& run) {
    if (run.Program.MainForm->Memo1.Visible())
        LeaveMemoView(run.Program);
    else
        EnterMemoView(run.Program, run.Current);
}

// From the memo view the list comes back first, so that one view shows at a time; the
// other list is shown whole.
void ShowList(TProgram& p, bool saved) {
    p.MainForm->CloseSearch();
    if (p.MainForm->Memo1.Visible()) LeaveMemoView(p);
    p.MainForm->ReserveListBox.SetVisible(saved);
    p.MainForm->ClipListBox.SetVisible(!saved);
    FollowShownList(p);
}
void ShowSavedList(TCommandRun& run) {
    ShowList(run.Program, true);
}
void ShowHistoryList(TCommandRun& run) {
    ShowList(run.Program, false);
}
void SwitchLists(TCommandRun& run) {
    TProgram& p = run.Program;
    p.MainForm->CloseSearch();
    if (p.MainForm->Memo1.Visible()) LeaveMemoView(p);
    p.MainForm->ClipListBox.SetVisible(!p.MainForm->ClipListBox.Visible());
    p.MainForm->ReserveListBox.SetVisible(!p.MainForm->ReserveListBox.Visible());
    FollowShownList(p);
}

void AddToSaved(TCommandRun& run) {
    AddToReserve(run.Program);
}
// What 17 does while the saved list is shown, whatever is shown.
void InsertIntoSaved(TCommandRun& run) {
    InsertClipboardIntoReserve(run.Program);
}

// The "形式を選んで" commands: a divider of their own instead of the option's.
template <std::int16_t Divider, bool ListOrder> void CopyWith(TCommandRun& run) {
    CopyJoined(run.Program, Divider, ListOrder);
}
template <std::int16_t Divider, bool ListOrder> void ViewWith(TCommandRun& run) {
    TClipEntry text;
    JoinSelected(run.Program, Divider, ListOrder, text);
    ShowMemo(run.Program, text, run.Current);
}

void ToUpperCase(TCommandRun& run) {
    ChangeClipboardCase(run.Program, true);
}
void ToLowerCase(TCommandRun& run) {
    ChangeClipboardCase(run.Program, false);
}

// The search over the shown list, with the keyboard in its box; open already, back to its
// box, from the memo view as well.
void Find(TCommandRun& run) {
    TProgram& p = run.Program;
    TMainForm& form = *p.MainForm;
    if (!form.Search || !p.ClipList || !p.ReserveList) return;
    if (form.Memo1.Visible()) LeaveMemoView(p);
    if (form.Searching()) {
        form.Search->Box.SetFocus();
        return;
    }
    const bool history = form.ClipListBox.Visible();
    if (history)
        form.Search->Open(*p.ClipList, form.ClipListBox, true, *p.Platform.AnsiCase);
    else
        form.Search->Open(*p.ReserveList, form.ReserveListBox, false, *p.Platform.AnsiCase);
}

void ShowInFront(TCommandRun& run) {
    run.Program.MainForm->ShowInFront();
}
void StepBack(TCommandRun& run) {
    StepAndCopy(run.Program, -1);
}
void StepOn(TCommandRun& run) {
    StepAndCopy(run.Program, +1);
}
void HotkeyUpperCase(TCommandRun& run) {
    DoCommand(run.Program, 35);
}
void HotkeyLowerCase(TCommandRun& run) {
    DoCommand(run.Program, 36);
}

using K = TCommandKind;
using R = TCommandReturn;
constexpr K List = K::ListWindow;
constexpr K Hot = K::Hotkey;

// The numbers are stored in the key files: a row keeps its number for good.
constexpr TCommand kCommands[] = {
    {1, List, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ", CopyInListOrder, R::Stay},
    {2, List, "逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ", CopyReversed, R::Stay},
    // With the front display off the focus return is the plain walk to the next visible
    // window, so both cases are the one return.
    {3, List, "前のｳｨﾝﾄﾞｳに戻る", nullptr, R::Now},
    {4, List, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰし，前のｳｨﾝﾄﾞｳに戻る", CopyInListOrder, R::AfterClipboard},
    {5, List, "逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰし，前のｳｨﾝﾄﾞｳに戻る", CopyReversed, R::AfterClipboard},
    {6, List, "消去", Delete, R::Stay},
    {7, List, "すべて消去", EraseAll, R::Stay},
    {8, List, "プロパティ", ShowProperties, R::Stay},
    {9, List, "非表示", Hide, R::Stay},
    {10, List, "保存", Save, R::Stay},
    {11, List, "すべて表示", ViewAll, R::Stay},
    {12, List, "ﾘｽﾄを表示", ViewList, R::Stay},
    {13, List, "すべて表示／ﾘｽﾄを表示", ViewAllOrList, R::Stay},
    {14, List, "保存ﾘｽﾄを表示", ShowSavedList, R::Stay},
    {15, List, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾘｽﾄを表示", ShowHistoryList, R::Stay},
    {16, List, "保存ﾘｽﾄを表示／ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾘｽﾄを表示", SwitchLists, R::Stay},
    {17, List, "保存ﾘｽﾄへ追加", AddToSaved, R::Stay},
    {18, List, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞから保存ﾘｽﾄへ挿入", InsertIntoSaved, R::Stay},
    {19, List, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(RETURN)", CopyWith<DivReturn, true>,
     R::AfterClipboard},
    {20, List, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(TAB)", CopyWith<DivTab, true>, R::AfterClipboard},
    {21, List, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(万能TAB)", CopyWith<DivUniversalTab, true>,
     R::AfterClipboard},
    {22, List, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(なし)", CopyWith<DivNone, true>, R::AfterClipboard},
    {23, List, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(RETURN)", CopyWith<DivReturn, false>,
     R::AfterClipboard},
    {24, List, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(TAB)", CopyWith<DivTab, false>,
     R::AfterClipboard},
    {25, List, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(万能TAB)", CopyWith<DivUniversalTab, false>,
     R::AfterClipboard},
    {26, List, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(なし)", CopyWith<DivNone, false>,
     R::AfterClipboard},
    {27, List, "形式を選んですべて表示(RETURN)", ViewWith<DivReturn, true>, R::Stay},
    {28, List, "形式を選んですべて表示(TAB)", ViewWith<DivTab, true>, R::Stay},
    {29, List, "形式を選んですべて表示(万能TAB)", ViewWith<DivUniversalTab, true>, R::Stay},
    {30, List, "形式を選んですべて表示(なし)", ViewWith<DivNone, true>, R::Stay},
    {31, List, "形式を選んで逆順にし，すべて表示(RETURN)", ViewWith<DivReturn, false>, R::Stay},
    {32, List, "形式を選んで逆順にし，すべて表示(TAB)", ViewWith<DivTab, false>, R::Stay},
    {33, List, "形式を選んで逆順にし，すべて表示(万能TAB)", ViewWith<DivUniversalTab, false>,
     R::Stay},
    {34, List, "形式を選んで逆順にし，すべて表示(なし)", ViewWith<DivNone, false>, R::Stay},
    {35, List, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を大文字に", ToUpperCase, R::Stay},
    {36, List, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に", ToLowerCase, R::Stay},
    {37, List, "検索", Find, R::Stay},
    {1001, Hot, "ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化", ShowInFront, R::Stay},
    {1002, Hot, "ｳｨﾝﾄﾞｳを非表示", Hide, R::Stay},
    {1003, Hot, "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個戻す", StepBack, R::Stay},
    {1004, Hot, "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個進める", StepOn, R::Stay},
    {1005, Hot, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を大文字に", HotkeyUpperCase, R::Stay},
    {1006, Hot, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に", HotkeyLowerCase, R::Stay},
};

void Run(const TCommand& command, TCommandRun& run) {
    if (command.Run) command.Run(run);
    TProgram& p = run.Program;
    switch (command.Return) {
    case R::Stay:
        break;
    case R::Now:
        ReturnToPrevious(p);
        break;
    case R::AfterClipboard:
        // After the copy, also when a held clipboard makes it wait: the paste that follows
        // in the window returned to must find the new text.
        if (p.ClipVw)
            p.ClipVw->AfterClipboardWork([&p] { ReturnToPrevious(p); });
        else
            ReturnToPrevious(p);
        break;
    }
}

} // namespace

TCommandTable CommandTable() {
    return kCommands;
}

Utf8Text CommandName(std::int32_t number) {
    for (const TCommand& c : kCommands)
        if (c.Number == number) return Utf8Text(c.Name);
    return Utf8Text();
}

void DoCommand(TProgram& p, std::int32_t number) {
    // Every command works on the lists whole, rows and all.
    p.ShowAllRows();
    TCommandRun run{p, CurrentListBox(p)};
    if (const TCommand* command = FindCommand(kCommands, number, K::ListWindow)) Run(*command, run);
}

void DoHotkeyCommand(TProgram& p, std::int32_t number) {
    // The hotkeys show the window or copy out rows: both need every row.
    p.ShowAllRows();
    TCommandRun run{p, nullptr};
    if (const TCommand* command = FindCommand(kCommands, number, K::Hotkey)) Run(*command, run);
}

} // namespace mob
