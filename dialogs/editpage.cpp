#include "dialogs/editpage.h"

#include <string>
#include <vector>

#include "app/mainform.h"
#include "dialogs/numberbox.h"
#include "dialogs/radiochoice.h"

namespace mob {

namespace {

TChoice<4> DivChrChoice(const TEditPageControls& c) {
    return {&c.rbtDivChrNone, &c.rbtReturn, &c.rbtTab, &c.rbtIntTab};
}

} // namespace

TEditPageControls::TEditPageControls(TDialogControls& d)
    : Form(d.DialogForm()), PageControl1(d.Control<TPageControl>("PageControl1")),
      edtMaxCount(d.Control<TEdit>("edtMaxCount")), rbtReturn(d.Control<TCheckable>("rbtReturn")),
      rbtTab(d.Control<TCheckable>("rbtTab")), rbtIntTab(d.Control<TCheckable>("rbtIntTab")),
      rbtDivChrNone(d.Control<TCheckable>("rbtDivChrNone")),
      chkViewInTitle(d.Control<TCheckable>("chkViewInTitle")) {}

TEditPage::TEditPage(TDialogControls& dialog, int index) : c_(dialog), index_(index) {
    c_.edtMaxCount.OnExit = [this] { edtMaxCountExit(); };
}

void TEditPage::Fill() {
    c_.edtMaxCount.SetText(NumberText(ClipList->MaxCount));
    c_.chkViewInTitle.SetChecked(ClipList->ViewInTitle);
    ShowChoice(DivChrChoice(c_), ClipList->DivChr);
}

void TEditPage::edtMaxCountExit() {
    std::int32_t n = 0;
    if (!ClipList || IntegerFromText(c_.edtMaxCount.Text().Bytes(), n)) return;
    c_.edtMaxCount.SetText(NumberText(ClipList->MaxCount));
}

bool TEditPage::Read() {
    // The length already in effect stays acceptable, even one stored beyond the bound, so
    // that changes on the other pages can still be applied.
    const bool unchanged = IntegerFromText(c_.edtMaxCount.Text().Bytes(), maxCount_) && maxCount_ >= 1 &&
                           maxCount_ == ClipList->MaxCount;
    return unchanged || ReadNumberBox(c_.edtMaxCount, c_.Form, c_.PageControl1, index_,
                                      "履歴の個数には", 1, MaxCountLimit, maxCount_);
}

void TEditPage::CutHistory(std::int32_t maxCount) {
    // Also a history loaded longer than the length, not only one the user shortens now.
    const std::int32_t excess = ClipList->Count - maxCount;
    if (excess <= 0) return;
    TListBox& box = MainForm->ClipListBox;
    std::vector<int> rows;
    for (int row = box.Count() - 1; row >= 0 && static_cast<std::int32_t>(rows.size()) < excess;
         --row)
        rows.push_back(row);
    box.DeleteItems(rows);
    for (std::int32_t i = 0; i < excess && ClipList->Tail; ++i)
        ClipList->Remove(ClipList->Tail);
    JournalCut(*ClipList);
}

void TEditPage::Apply() {
    ClipList->MaxCount = maxCount_;
    CutHistory(maxCount_);
    ClipList->ViewInTitle = c_.chkViewInTitle.Checked();
    if (!ClipList->ViewInTitle) MainForm->Form.SetCaption("Mobrey");
    int choice = 0;
    if (CheckedChoice(DivChrChoice(c_), choice)) ClipList->DivChr = choice;
}

} // namespace mob
