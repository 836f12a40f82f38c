// The property dialog's page "編集": the length of the history, the divider of joined
// copies, and the clipboard text in the list window's title bar.
#pragma once

#include <cstdint>

#include "clip/textlimit.h"
#include "dialogs/dialoghost.h"
#include "ui/dialogcontrols.h"

namespace mob {

// The longest history the dialog accepts: the most entries a history file may have and
// still be loaded whole at the next start. Each entry is a node and a list-box row, about
// 110 bytes under Wine even when empty, so four million take some 450 MB of the 32-bit
// address space before their texts; a million-entry history starts, records and saves as
// fast as ever. A longer history could be recorded but not loaded again.
inline constexpr std::int32_t MaxCountLimit = static_cast<std::int32_t>(MaxListEntries);

// The page's controls by their names in the dialog's layout.
struct TEditPageControls {
    explicit TEditPageControls(TDialogControls& dialog);

    TForm& Form;
    TPageControl& PageControl1;
    TEdit& edtMaxCount;
    // GroupBox5 "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰするときに複数ﾃﾞｰﾀ間を区切る文字"
    TCheckable& rbtReturn;
    TCheckable& rbtTab;
    TCheckable& rbtIntTab;
    TCheckable& rbtDivChrNone;
    TCheckable& chkViewInTitle;
};

class TEditPage {
  public:
    // Binds the page's handlers to its controls; index is the page's place in the page
    // control, for bringing it to the front. The history and its options are the host's.
    TEditPage(TDialogControls& dialog, int index, IDialogHost& host);
    TEditPage(const TEditPage&) = delete;
    TEditPage& operator=(const TEditPage&) = delete;

    // Shows the history options.
    void Fill();
    void edtMaxCountExit();
    // Checks the history length before anything is applied: false, with the box named and
    // focused, when it is not right.
    bool Read();
    // Stores what the page shows into the history options, cutting the history to its new
    // length; after Read.
    void Apply();

  private:
    TEditPageControls c_;
    IDialogHost& host_;
    int index_;
    std::int32_t maxCount_ = 0;
};

} // namespace mob
