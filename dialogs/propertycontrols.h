// The property dialog's controls by their names, as its pages' rules use them. The Win32
// dialog builds them from the dialog's layout; tests build them in memory
// (tests/support/memproperty.h). Radio buttons of one group box uncheck each other.
#pragma once

#include "ui/controls.h"
#include "ui/dialogcontrols.h"

namespace mob {

struct TPropertyControls {
    TForm& Form;
    TPageControl& PageControl1;
    TButton& btnOk;
    TButton& btnCancel;
    TButton& btnSave;

    // キー割当て: GroupBox1 "ｺﾏﾝﾄﾞの種類"
    TCheckable& rbtNormal;
    TCheckable& rbtHotkey;
    TCheckable& rbtUsrCmd;
    TCheckable& rbtStroke;
    TChoiceList& lstCommands;
    TChoiceList& lstStroke;
    TChoiceList& lstKeys;
    TCheckable& chkCtrl;
    TCheckable& chkAlt;
    TCheckable& chkShift;

    // ｳｨﾝﾄﾞｳ: GroupBox2 "表示位置（ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳに対する相対位置）"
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
    TLabel& Label4;
    TLabel& Label5;
    TLabel& Label6;
    TCheckable& chkForeGround;

    // 編集
    TEdit& edtMaxCount;
    // GroupBox5 "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰするときに複数ﾃﾞｰﾀ間を区切る文字"
    TCheckable& rbtReturn;
    TCheckable& rbtTab;
    TCheckable& rbtIntTab;
    TCheckable& rbtDivChrNone;
    TCheckable& chkViewInTitle;
};

// The about box's controls.
struct TAboutControls {
    TForm& Form;
    TButton& btnOK;
};

} // namespace mob
