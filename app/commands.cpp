#include "app/commands.h"

#include <array>

#include "app/hotkeyactions.h"
#include "app/listactions.h"
#include "app/mainform.h"
#include "app/notices.h"
#include "app/program.h"
#include "app/saving.h"
#include "clip/ansicase.h"
#include "clip/clipentry.h"
#include "clip/cliplist.h"
#include "clip/join.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"
#include "place/focus.h"
#include "place/windows.h"

namespace mob {

namespace {

struct NamedCommand {
    std::int32_t Number;
    const char* Name;
};

constexpr NamedCommand kCommandNames[] = {
    {1, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ"},
    {2, "逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ"},
    {3, "前のｳｨﾝﾄﾞｳに戻る"},
    {4, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰし，前のｳｨﾝﾄﾞｳに戻る"},
    {5, "逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰし，前のｳｨﾝﾄﾞｳに戻る"},
    {6, "消去"},
    {7, "すべて消去"},
    {8, "プロパティ"},
    {9, "非表示"},
    {10, "保存"},
    {11, "すべて表示"},
    {12, "ﾘｽﾄを表示"},
    {13, "すべて表示／ﾘｽﾄを表示"},
    {14, "保存ﾘｽﾄを表示"},
    {15, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾘｽﾄを表示"},
    {16, "保存ﾘｽﾄを表示／ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾘｽﾄを表示"},
    {17, "保存ﾘｽﾄへ追加"},
    {18, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞから保存ﾘｽﾄへ挿入"},
    {19, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(RETURN)"},
    {20, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(TAB)"},
    {21, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(万能TAB)"},
    {22, "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(なし)"},
    {23, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(RETURN)"},
    {24, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(TAB)"},
    {25, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(万能TAB)"},
    {26, "形式を選んで逆順にし，ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(なし)"},
    {27, "形式を選んですべて表示(RETURN)"},
    {28, "形式を選んですべて表示(TAB)"},
    {29, "形式を選んですべて表示(万能TAB)"},
    {30, "形式を選んですべて表示(なし)"},
    {31, "形式を選んで逆順にし，すべて表示(RETURN)"},
    {32, "形式を選んで逆順にし，すべて表示(TAB)"},
    {33, "形式を選んで逆順にし，すべて表示(万能TAB)"},
    {34, "形式を選んで逆順にし，すべて表示(なし)"},
    {35, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を大文字に"},
    {36, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に"},
    {1001, "ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化"},
    {1002, "ｳｨﾝﾄﾞｳを非表示"},
    {1003, "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個戻す"},
    {1004, "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個進める"},
    {1005, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を大文字に"},
    {1006, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に"},
};

// The divider of the "形式を選んで" commands 19 to 34, in the order RETURN, TAB, 万能TAB, なし.
constexpr std::array<std::int16_t, 4> kFormatDividers = {DivReturn, DivTab, DivUniversalTab,
                                                         DivNone};

std::int16_t DefaultDivider(TProgram& p) {
    return static_cast<std::int16_t>(p.Options.DivChr & 0xFFFF);
}

// The shown list box at the start of a command, or none in the memo view.
TListBox* CurrentListBox(TProgram& p) {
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
    ReturnFocus(p.MainForm->Form.Handle(), p.WndPos.ForeGround != 0);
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
    if (current) current->SetVisible(false);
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
    TListBox& back = p.LastList == 0 ? p.MainForm->ClipListBox : p.MainForm->ReserveListBox;
    back.SetVisible(true);
    back.SetFocus();
}

void EmptyShownList(TProgram& p, TListBox* current) {
    if (!current) return;
    current->ClearItems();
    TClipList* list = current == &p.MainForm->ClipListBox ? p.ClipList : p.ReserveList;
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
        IAnsiCase& mapping = AnsiCase();
        // The bytes are mapped as always; the exact text is mapped on its own, so that a
        // character outside the code page keeps its own upper or lower case.
        AnsiText ansi = upper ? mapping.Upper(text.Ansi) : mapping.Lower(text.Ansi);
        if (!text.HasWide()) {
            p.ClipVw->WriteOwnText(TClipEntry(std::move(ansi)));
            return;
        }
        p.ClipVw->WriteOwnText(ClipEntryOf(std::move(ansi), upper ? mapping.Upper(text.Wide)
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

} // namespace

Utf8Text CommandName(std::int32_t number) {
    for (const NamedCommand& c : kCommandNames)
        if (c.Number == number) return c.Name;
    return Utf8Text();
}

void DoCommand(TProgram& p, std::int32_t number) {
    // Every command works on the lists whole, rows and all.
    p.ShowAllRows();
    TListBox* current = CurrentListBox(p);
    switch (number) {
    case 1:
    case 4:
        CopyJoined(p, DefaultDivider(p), true);
        break;
    case 2:
    case 5:
        CopyJoined(p, DefaultDivider(p), false);
        break;
    case 3:
        // With the front display off the focus return is the plain walk to the next
        // visible window, so both cases are the one return.
        ReturnToPrevious(p);
        break;
    case 6:
        // In the memo view the user cannot see what would go.
        if (current) DeleteSelected(p);
        break;
    case 7:
        EmptyShownList(p, current);
        break;
    case 8:
        if (p.PropertyForm) {
            p.PropertyForm->SetVisible(true);
            WindowSystem().SetForeground(p.PropertyForm->Handle());
            WindowSystem().SetTopmost(p.PropertyForm->Handle(), true);
        }
        break;
    case 9:
        p.MainForm->Form.SetVisible(false);
        break;
    case 10:
        SaveEverything(p);
        break;
    case 11:
        // The one-way halves of 13, as their names promise.
        if (!p.MainForm->Memo1.Visible()) EnterMemoView(p, current);
        break;
    case 12:
        if (p.MainForm->Memo1.Visible()) LeaveMemoView(p);
        break;
    case 13:
        if (p.MainForm->Memo1.Visible())
            LeaveMemoView(p);
        else
            EnterMemoView(p, current);
        break;
    case 14:
    case 15:
        // From the memo view the list comes back first, so that one view shows at a time.
        if (p.MainForm->Memo1.Visible()) LeaveMemoView(p);
        p.MainForm->ReserveListBox.SetVisible(number == 14);
        p.MainForm->ClipListBox.SetVisible(number == 15);
        FollowShownList(p);
        break;
    case 16:
        if (p.MainForm->Memo1.Visible()) LeaveMemoView(p);
        p.MainForm->ClipListBox.SetVisible(!p.MainForm->ClipListBox.Visible());
        p.MainForm->ReserveListBox.SetVisible(!p.MainForm->ReserveListBox.Visible());
        FollowShownList(p);
        break;
    case 17:
        AddToReserve(p);
        break;
    case 18:
        // What 17 does while the saved list is shown, whatever is shown.
        InsertClipboardIntoReserve(p);
        break;
    case 35:
    case 36:
        ChangeClipboardCase(p, number == 35);
        break;
    default:
        if (number >= 19 && number <= 26) {
            CopyJoined(p, kFormatDividers[static_cast<size_t>((number - 19) % 4)], number <= 22);
        } else if (number >= 27 && number <= 34) {
            TClipEntry text;
            JoinSelected(p, kFormatDividers[static_cast<size_t>((number - 27) % 4)], number <= 30,
                         text);
            ShowMemo(p, text, current);
        }
        break;
    }
    if (number == 4 || number == 5 || (number >= 19 && number <= 26)) {
        // After the copy, also when a held clipboard makes it wait: the paste that follows
        // in the window returned to must find the new text.
        if (p.ClipVw)
            p.ClipVw->AfterClipboardWork([&p] { ReturnToPrevious(p); });
        else
            ReturnToPrevious(p);
    }
}

} // namespace mob
