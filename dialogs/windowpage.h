// The property dialog's page "ｳｨﾝﾄﾞｳ": where the list window appears beside the active
// window, the size it takes from it, the position correction with its offsets, and the
// front display.
#pragma once

#include <cstdint>

#include "dialogs/dialoghost.h"
#include "place/wndpos.h"
#include "ui/dialogcontrols.h"

namespace mob {

// Offsets in pixels. Window positions travel as 16-bit values in the system's messages, so
// a larger one could only put the list window where no screen is.
inline constexpr std::int32_t OffsetMin = -32768;
inline constexpr std::int32_t OffsetMax = 32767;

// The page's controls by their names in the dialog's layout.
struct TWindowPageControls {
    explicit TWindowPageControls(TDialogControls& dialog);

    TForm& Form;
    TPageControl& PageControl1;
    // GroupBox2 "表示位置（ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳに対する相対位置）"
    TCheckable& rbtTop;
    TCheckable& rbtLeftTop;
    TCheckable& rbtRightTop;
    TCheckable& rbtLeft;
    TCheckable& rbtRight;
    TCheckable& rbtLeftBottom;
    TCheckable& rbtRightBottom;
    TCheckable& rbtBottom;
    TCheckable& rbtPosNone;
    // GroupBox4 "大きさ"
    TCheckable& rbtWidth;
    TCheckable& rbtHeight;
    TCheckable& rbtBoth;
    TCheckable& rbtScaleNone;
    TCheckable& chkCorrect;
    // GroupBox3 "位置補正"
    TCheckable& chkTitlebar;
    TCheckable& chkTitlebarMenu;
    TLabel& Label1;
    TCheckable& chkScrollbar;
    TCheckable& chkAndmore;
    TLabel& Label2;
    TEdit& edtPosX;
    TLabel& Label3;
    TEdit& edtPosY;
    TCheckable& chkForeGround;
};

class TWindowPage {
  public:
    // Binds the page's handlers to its controls; index is the page's place in the page
    // control, for bringing it to the front. The placement record is the host's.
    TWindowPage(TDialogControls& dialog, int index, IDialogHost& host);
    TWindowPage(const TWindowPage&) = delete;
    TWindowPage& operator=(const TWindowPage&) = delete;

    // Shows the placement settings.
    void Fill();
    void chkCorrectClick();
    void chkTitlebarClick();
    void chkTitlebarMenuClick();
    // Checks the offsets before anything is applied: false, with the wrong box named and
    // focused, when one counts and is not right.
    bool Read();
    // Stores what the page shows into the placement settings; after Read.
    void Apply();

  private:
    TWindowPageControls c_;
    IDialogHost& host_;
    int index_;
    bool offsets_ = false;
    std::int32_t posX_ = 0, posY_ = 0;
};

// What the list window's placement depends on; the front display as yes or no, since a
// stored byte other than 1 means the same as 1.
bool PlacementChanged(const TWndPos& a, const TWndPos& b);

} // namespace mob
