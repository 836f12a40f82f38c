#include "dialogs/editpage.h"

#include <string>

#include "clip/cliplist.h"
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

TEditPage::TEditPage(TDialogControls& dialog, int index, IDialogHost& host)
    : c_(dialog), host_(host), index_(index) {
    c_.edtMaxCount.OnExit = [this] { edtMaxCountExit(); };
}

void TEditPage::Fill() {
    const THistoryOptions& options = host_.HistoryOptions();
    c_.edtMaxCount.SetText(NumberText(options.MaxCount));
    c_.chkViewInTitle.SetChecked(options.ViewInTitle);
    ShowChoice(DivChrChoice(c_), options.DivChr);
}

void TEditPage::edtMaxCountExit() {
    std::int32_t n = 0;
    if (!host_.History() || IntegerFromText(c_.edtMaxCount.Text().Bytes(), n)) return;
    c_.edtMaxCount.SetText(NumberText(host_.HistoryOptions().MaxCount));
}

bool TEditPage::Read() {
    // The length already in effect stays acceptable, even one stored beyond the bound, so
    // that changes on the other pages can still be applied.
    const bool unchanged = IntegerFromText(c_.edtMaxCount.Text().Bytes(), maxCount_) &&
                           maxCount_ >= 1 && maxCount_ == host_.HistoryOptions().MaxCount;
    return unchanged || ReadNumberBox(host_, c_.edtMaxCount, c_.Form, c_.PageControl1, index_,
                                      "履歴の個数には", 1, MaxCountLimit, maxCount_);
}

void TEditPage::Apply() {
    THistoryOptions& options = host_.HistoryOptions();
    options.MaxCount = maxCount_;
    // Also a history loaded longer than the length, not only one the user shortens now.
    if (TClipList* history = host_.History())
        if (TListBox* box = host_.HistoryBox())
            history->KeepWithin(maxCount_, *box, TCut::AllBeyond);
    const bool wasInTitle = options.ViewInTitle;
    options.ViewInTitle = c_.chkViewInTitle.Checked();
    // The title follows the option at once, not only from the next copy on.
    if (TForm* listWindow = host_.ListWindow()) {
        const TClipList* history = host_.History();
        if (!options.ViewInTitle)
            listWindow->SetCaption("Mobrey");
        else if (!wasInTitle && history && history->HeadNode())
            listWindow->SetCaptionText(history->HeadNode()->Entry);
    }
    int choice = 0;
    if (CheckedChoice(DivChrChoice(c_), choice)) options.DivChr = choice;
}

} // namespace mob
