#include "app/listactions.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "app/mainform.h"
#include "app/notices.h"
#include "app/program.h"
#include "app/searchpane.h"
#include "clip/cliplist.h"
#include "clip/join.h"

namespace mob {

namespace {

// The join of a list box and its list, or nothing and the user told why.
void JoinOf(TProgram& program, const TListBox& box, const TClipList& list, std::int16_t divider,
            bool listOrder, TClipEntry& result) {
    const TJoinOutcome outcome = JoinSelectedOf(*program.Platform.AnsiCase, box, list, divider, listOrder, result);
    if (!outcome.Built)
        TellRefused(program.Application, "選択した項目をつなげたテキスト", outcome.Size,
                    list.TextLimit, "つなげませんでした。クリップボードの内容はそのままです");
}

// The working pair: the history when its list box is visible, else the saved list (also
// in the memo view). While the search is open, the list it searches, with exactly the
// entries selected among those found.
void JoinWorkingPair(TProgram& program, std::int16_t divider, bool listOrder, TClipEntry& result) {
    TMainForm& form = *program.MainForm;
    if (form.Searching()) {
        JoinOf(program, TFoundSelection(*form.Search), *form.Search->List(), divider, listOrder,
               result);
        return;
    }
    const bool history = form.ClipListBox.Visible();
    const TListBox& box = history ? form.ClipListBox : form.ReserveListBox;
    const TClipList* list = history ? program.ClipList : program.ReserveList;
    if (list)
        JoinOf(program, box, *list, divider, listOrder, result);
    else
        result = TClipEntry();
}

// Command 6 over the search: the entries selected among those found go from the list, its
// list box and the journal, and the search is told.
void DeleteFound(TSearchPane& search) {
    TClipList& list = *search.List();
    TListBox& box = *search.ListBox();
    TDataListBox& found = search.FoundBox;
    const std::vector<std::size_t> positions = search.SelectedPositions();
    if (positions.empty()) return;
    const int count = found.Count();
    int focus = found.ItemIndex();
    // Told first: the search never looks at an entry that is gone.
    list.TellRemoved(positions);
    std::vector<int> doomed;
    doomed.reserve(positions.size());
    TBNode* p = list.Head;
    std::size_t next = 0;
    for (std::size_t at = 0; p && next < positions.size(); ++at) {
        TBNode* after = p->Next;
        if (positions[next] == at) {
            doomed.push_back(static_cast<int>(at));
            list.Remove(p);
            ++next;
        }
        p = after;
    }
    JournalDelete(list, doomed);
    std::reverse(doomed.begin(), doomed.end());
    box.DeleteItems(doomed);
    // The found rows end as the whole list's do: the row now at the old focus index, or the
    // last one, selected.
    for (int left = count - 1; left >= count - static_cast<int>(doomed.size()); --left)
        if (focus == left) --focus;
    found.SetSelected(-1, false);
    if (focus >= 0 && focus < found.Count()) {
        found.SetSelected(focus, true);
        found.SetItemIndex(focus);
    }
}

void CopyOut(TProgram& program, const TClipEntry& text) {
    // Nothing to copy never clears the clipboard: a picture or a text another program put
    // there stays, and no skip is left pending.
    if (text.Empty()) return;
    program.ClipVw->WriteOwnText(text);
}

} // namespace

std::uint64_t JoinedSize(TProgram& program, std::int16_t divider, bool listOrder) {
    TMainForm& form = *program.MainForm;
    if (form.Searching())
        return JoinedSizeOf(TFoundSelection(*form.Search), *form.Search->List(), divider,
                            listOrder);
    const bool history = form.ClipListBox.Visible();
    const TListBox& box = history ? form.ClipListBox : form.ReserveListBox;
    const TClipList* list = history ? program.ClipList : program.ReserveList;
    return list ? JoinedSizeOf(box, *list, divider, listOrder) : 0;
}

void JoinUniversalTab(TProgram& program, bool listOrder, TClipEntry& result) {
    JoinWorkingPair(program, DivUniversalTab, listOrder, result);
}

void JoinSelected(TProgram& program, std::int16_t divider, bool listOrder, TClipEntry& result) {
    JoinWorkingPair(program, divider, listOrder, result);
}

void CopyJoined(TProgram& program, std::int16_t divider, bool listOrder) {
    TClipEntry text;
    JoinSelected(program, divider, listOrder, text);
    CopyOut(program, text);
}

void CopyJoinedOf(TProgram& program, const TListBox& box, const TClipList& list,
                  std::int16_t divider, bool listOrder) {
    TClipEntry text;
    JoinOf(program, box, list, divider, listOrder, text);
    CopyOut(program, text);
}

void AddToReserve(TProgram& program) {
    TListBox& history = program.MainForm->ClipListBox;
    TListBox& saved = program.MainForm->ReserveListBox;
    TMainForm& form = *program.MainForm;
    const bool searching = form.Searching();
    if (searching ? form.Search->OverHistory() : history.Visible()) {
        // The history's selected rows, or its entries selected among those found.
        std::unique_ptr<TFoundSelection> found;
        if (searching) found = std::make_unique<TFoundSelection>(*form.Search);
        const TListBox& rows = found ? static_cast<const TListBox&>(*found) : history;
        TBNode* p = program.ClipList->Head;
        for (int row = 0; row < rows.Count() && p; ++row, p = p->Next) {
            if (!rows.Selected(row)) continue;
            const TClipEntry& entry = NodeAt<TClipNode>(p)->Entry;
            JournalAppend(*program.ReserveList, entry);
            program.ReserveList->Add(std::make_unique<TClipNode>(entry));
            saved.Add(entry);
            program.ReserveList->TellInserted(
                static_cast<std::size_t>(program.ReserveList->Count - 1),
                NodeAt<TClipNode>(program.ReserveList->Tail)->Entry);
        }
        return;
    }
    InsertClipboardIntoReserve(program);
}

void InsertClipboardIntoReserve(TProgram& program) {
    program.ClipVw->ReadOwnText([&program](const TClipEntry* read) {
        if (!program.ReserveList || !program.MainForm || !program.ClipText) return;
        TClipText& clipText = *program.ClipText;
        if (read && clipText.RefusedSize > 0) {
            TellRefused(program.Application, "クリップボードのテキスト", clipText.RefusedSize,
                        clipText.Limit, "保存リストに挿入しませんでした");
            return;
        }
        // A clipboard held on as long as it may be counts as one without text.
        TClipEntry text = read ? *read : TClipEntry();
        TListBox& saved = program.MainForm->ReserveListBox;
        // List and box must put the entry at the same row; a caret before the first row
        // means the front for both.
        int row = saved.ItemIndex();
        if (row < 0) row = 0;
        const std::uint64_t size = text.Ansi.size();
        try {
            auto node = std::make_unique<TClipNode>();
            const int rows = saved.Count();
            saved.Insert(row, text);
            if (saved.Count() == rows) throw std::bad_alloc();
            node->Entry = std::move(text);
            const TClipNode& added = *node;
            program.ReserveList->Insert(std::move(node), row);
            JournalInsert(*program.ReserveList, row, added.Entry);
            program.ReserveList->TellInserted(static_cast<std::size_t>(row), added.Entry);
        } catch (const std::bad_alloc&) {
            TellRefused(program.Application, "クリップボードのテキスト", size, clipText.Limit,
                        "保存リストに挿入しませんでした");
        }
    });
}

void DeleteSelected(TProgram& program) {
    TMainForm& form = *program.MainForm;
    if (form.Searching()) {
        DeleteFound(*form.Search);
        return;
    }
    const bool history = form.ClipListBox.Visible();
    TListBox& box = history ? form.ClipListBox : form.ReserveListBox;
    TClipList& list = history ? *program.ClipList : *static_cast<TClipList*>(program.ReserveList);
    const int count = box.Count();
    if (count == 0) return;
    int focus = box.ItemIndex();
    // One walk from the head, node and row in step: deleting by position would walk the
    // list again for every selected row.
    std::vector<int> doomed;
    TBNode* p = list.Head;
    for (int row = 0; row < count; ++row) {
        TBNode* next = p ? p->Next : nullptr;
        if (box.Selected(row)) {
            doomed.push_back(row);
            list.Remove(p);
        }
        p = next;
    }
    JournalDelete(list, doomed);
    std::reverse(doomed.begin(), doomed.end());
    box.DeleteItems(doomed);
    // The focus ends where deleting the rows one by one from the last leaves it: whenever
    // the row count falls to the focus index, the index falls by one.
    for (int left = count - 1; left >= count - static_cast<int>(doomed.size()); --left)
        if (focus == left) --focus;
    // The row now at the old focus index, or the last one, is the one selected row. A
    // negative index would mark every row, so an empty box is left alone.
    if (focus >= 0 && focus < box.Count()) box.SetSelected(focus, true);
}

} // namespace mob
