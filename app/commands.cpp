#include "app/commands.h"

#include "app/hotkeyactions.h"
#include "app/mainform.h"
#include "app/notices.h"
#include "app/saving.h"
#include "clip/ansicase.h"
#include "clip/clipentry.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "place/focus.h"
#include "place/settings.h"
#include "place/windowsystem.h"

namespace mob {

std::int16_t LastList = 0;
TForm* PropertyForm = nullptr;
TForm* AboutForm = nullptr;
Utf8Text mnuChangeListBoxCaption = "保存リストを表示(&G)";
Utf8Text mnuAddToListCaption = "保存リストへ追加(&R)";

namespace {

std::int16_t DefaultDivider() {
    return static_cast<std::int16_t>(ClipList->DivChr & 0xFFFF);
}

// The shown list box at the start of a command, or none in the memo view.
TListBox* CurrentListBox() {
    if (MainForm->ClipListBox.Visible()) {
        LastList = 0;
        return &MainForm->ClipListBox;
    }
    if (MainForm->ReserveListBox.Visible()) {
        LastList = 1;
        return &MainForm->ReserveListBox;
    }
    return nullptr;
}

void ReturnToPrevious() {
    ReturnFocus(MainForm->Form.Handle(), WndPos.ForeGround != 0);
}

// After a change of lists: the two menu captions and the focus follow the list now shown.
void FollowShownList() {
    if (MainForm->ClipListBox.Visible()) {
        mnuChangeListBoxCaption = "保存リストを表示(&G)";
        mnuAddToListCaption = "保存リストへ追加(&A)";
        MainForm->ClipListBox.SetFocus();
    } else {
        mnuChangeListBoxCaption = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞリストを表示(&G)";
        mnuAddToListCaption = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を挿入(&I)";
        MainForm->ReserveListBox.SetFocus();
    }
}

void ShowMemo(const TClipEntry& text, TListBox* current) {
    MainForm->Memo1.SetText(text);
    MainForm->Memo1.SetVisible(true);
    if (current) current->SetVisible(false);
}

void EnterMemoView(TListBox* current) {
    TClipEntry text;
    JoinSelected(DefaultDivider(), true, text);
    ShowMemo(text, current);
    MainForm->Memo1.SetFocus();
}

void LeaveMemoView() {
    MainForm->Memo1.SetVisible(false);
    MainForm->Memo1.Clear();
    TListBox& back = LastList == 0 ? MainForm->ClipListBox : MainForm->ReserveListBox;
    back.SetVisible(true);
    back.SetFocus();
}

void EmptyShownList(TListBox* current) {
    if (!current) return;
    current->ClearItems();
    TClipList* list = current == &MainForm->ClipListBox ? ClipList : ReserveList;
    list->Clear();
    JournalCut(*list);
}

void ChangeClipboardCase(bool upper) {
    ClipVw->ReadOwnText([upper](const TClipEntry* read) {
        if (!ClipVw || !ClipText) return;
        if (read && ClipText->RefusedSize > 0) { // left on the clipboard as it is
            TellRefused("クリップボードのテキスト", ClipText->RefusedSize, ClipText->Limit,
                        "大文字・小文字を変換しませんでした");
            return;
        }
        // A clipboard without text (a picture) is left as it is, as every copy command
        // leaves it; so is one that stayed held.
        if (!read || read->Empty()) return;
        const TClipEntry& text = *read;
        IAnsiCase& mapping = AnsiCase();
        // The bytes are mapped as always; the exact text is mapped on its own, so that a
        // character outside the code page keeps its own upper or lower case.
        AnsiText ansi = upper ? mapping.Upper(text.Ansi) : mapping.Lower(text.Ansi);
        if (!text.HasWide()) {
            ClipVw->WriteOwnText(TClipEntry(std::move(ansi)));
            return;
        }
        ClipVw->WriteOwnText(ClipEntryOf(std::move(ansi), upper ? mapping.Upper(text.Wide)
                                                                : mapping.Lower(text.Wide)));
    });
}

void SaveEverything() {
    // Quiet when everything was saved; else one message for the whole attempt.
    TSaveRun run(SaveOrder::Command);
    const TSaveOutcome outcome = run.Run();
    if (outcome.Ok()) return;
    // The property dialog's 保存 runs this too; the dialog stays on top, and so must the
    // message that belongs to it.
    const Hwnd owner =
        PropertyForm && PropertyForm->Visible() ? PropertyForm->Handle() : MainForm->Form.Handle();
    Application->ShowMessage(owner, outcome.Text(), "Mobrey");
}

// ---- what the commands do

void CopyInListOrder(TCommandRun&) {
    CopyJoined(DefaultDivider(), true);
}
void CopyReversed(TCommandRun&) {
    CopyJoined(DefaultDivider(), false);
}

void Delete(TCommandRun& run) {
    // In the memo view the user cannot see what would go.
    if (run.Current) DeleteSelected();
}

void EraseAll(TCommandRun& run) {
    EmptyShownList(run.Current);
}

void ShowProperties(TCommandRun&) {
    Application->CreateDialogs();
    if (!PropertyForm) return;
    PropertyForm->SetVisible(true);
    WindowSystem().SetForeground(PropertyForm->Handle());
    WindowSystem().SetTopmost(PropertyForm->Handle(), true);
}

void Hide(TCommandRun&) {
    MainForm->Form.SetVisible(false);
}
void Save(TCommandRun&) {
    SaveEverything();
}

// 11 and 12 are the one-way halves of 13, as their names promise.
void ViewAll(TCommandRun& run) {
    if (!MainForm->Memo1.Visible()) EnterMemoView(run.Current);
}
void ViewList(TCommandRun&) {
    if (MainForm->Memo1.Visible()) LeaveMemoView();
}
void ViewAllOrList(TCommandRun& run) {
    if (MainForm->Memo1.Visible())
        LeaveMemoView();
    else
        EnterMemoView(run.Current);
}

// From the memo view the list comes back first, so that one view shows at a time.
void ShowList(bool saved) {
    if (MainForm->Memo1.Visible()) LeaveMemoView();
    MainForm->ReserveListBox.SetVisible(saved);
    MainForm->ClipListBox.SetVisible(!saved);
    FollowShownList();
}
void ShowSavedList(TCommandRun&) {
    ShowList(true);
}
void ShowHistoryList(TCommandRun&) {
    ShowList(false);
}
void SwitchLists(TCommandRun&) {
    if (MainForm->Memo1.Visible()) LeaveMemoView();
    MainForm->ClipListBox.SetVisible(!MainForm->ClipListBox.Visible());
    MainForm->ReserveListBox.SetVisible(!MainForm->ReserveListBox.Visible());
    FollowShownList();
}

void AddToSaved(TCommandRun&) {
    AddToReserve();
}
// What 17 does while the saved list is shown, whatever is shown.
void InsertIntoSaved(TCommandRun&) {
    InsertClipboardIntoReserve();
}

// The "形式を選んで" commands: a divider of their own instead of the option's.
template <std::int16_t Divider, bool ListOrder> void CopyWith(TCommandRun&) {
    CopyJoined(Divider, ListOrder);
}
template <std::int16_t Divider, bool ListOrder> void ViewWith(TCommandRun& run) {
    TClipEntry text;
    JoinSelected(Divider, ListOrder, text);
    ShowMemo(text, run.Current);
}

void ToUpperCase(TCommandRun&) {
    ChangeClipboardCase(true);
}
void ToLowerCase(TCommandRun&) {
    ChangeClipboardCase(false);
}

void ShowInFront(TCommandRun&) {
    MainForm->Form.SetVisible(true);
    WindowSystem().SetForeground(MainForm->Form.Handle());
}
void StepBack(TCommandRun&) {
    StepAndCopy(-1);
}
void StepOn(TCommandRun&) {
    StepAndCopy(+1);
}
void HotkeyUpperCase(TCommandRun&) {
    DoCommand(35);
}
void HotkeyLowerCase(TCommandRun&) {
    DoCommand(36);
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
    {1001, Hot, "ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化", ShowInFront, R::Stay},
    {1002, Hot, "ｳｨﾝﾄﾞｳを非表示", Hide, R::Stay},
    {1003, Hot, "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個戻す", StepBack, R::Stay},
    {1004, Hot, "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個進める", StepOn, R::Stay},
    {1005, Hot, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を大文字に", HotkeyUpperCase, R::Stay},
    {1006, Hot, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に", HotkeyLowerCase, R::Stay},
};

void Run(const TCommand& command, TCommandRun& run) {
    if (command.Run) command.Run(run);
    switch (command.Return) {
    case R::Stay:
        break;
    case R::Now:
        ReturnToPrevious();
        break;
    case R::AfterClipboard:
        // After the copy, also when a held clipboard makes it wait: the paste that follows
        // in the window returned to must find the new text.
        if (ClipVw)
            ClipVw->AfterClipboardWork(ReturnToPrevious);
        else
            ReturnToPrevious();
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

void DoCommand(std::int32_t number) {
    // Every command works on the lists whole, rows and all.
    ShowAllRows();
    TCommandRun run{CurrentListBox()};
    if (const TCommand* command = FindCommand(kCommands, number, K::ListWindow)) Run(*command, run);
}

void DoHotkeyCommand(std::int32_t number) {
    // The hotkeys show the window or copy out rows: both need every row.
    ShowAllRows();
    TCommandRun run;
    if (const TCommand* command = FindCommand(kCommands, number, K::Hotkey)) Run(*command, run);
}

} // namespace mob
