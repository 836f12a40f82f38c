// The property dialog and the about box over in-memory controls: every named control with
// its design width, the radio groups of its group boxes, nothing checked, as the layout
// creates them.
#pragma once

#include <memory>

#include "dialogs/propertycontrols.h"
#include "support/fakes.h"
#include "support/memdialogs.h"

namespace mob::test {

class MemPropertyDialog {
  public:
    MemPropertyDialog()
        : Form(Focus, FakeHwnd(500)), PageControl1(Focus, FakeHwnd(501)),
          Controls{Form, PageControl1, btnOk, btnCancel, btnSave,
                   rbtNormal, rbtHotkey, rbtUsrCmd, rbtStroke, lstCommands, lstStroke, lstKeys,
                   chkCtrl, chkAlt, chkShift,
                   rbtTop, rbtLeftTop, rbtRightTop, rbtLeft, rbtRight, rbtLeftBottom,
                   rbtRightBottom, rbtBottom, rbtPosNone, rbtWidth, rbtHeight, rbtBoth,
                   rbtScaleNone, chkCorrect, chkTitlebar, chkTitlebarMenu, Label1,
                   chkScrollbar, chkAndmore, Label2, edtPosX, Label3, edtPosY, Label4, Label5,
                   Label6, chkForeGround,
                   edtMaxCount, rbtReturn, rbtTab, rbtIntTab, rbtDivChrNone, chkViewInTitle} {
        // A 422 x 391 client area in the in-memory frame.
        Form.SetWidth(422 + TMemForm::FrameWidth);
        Form.SetHeight(391 + TMemForm::FrameHeight);
        lstStroke.SetVisible(false);
    }
    MemPropertyDialog(const MemPropertyDialog&) = delete;
    MemPropertyDialog& operator=(const MemPropertyDialog&) = delete;

    TMemFocus Focus;
    TMemForm Form;
    TMemPageControl PageControl1;
    TMemButton btnOk{Focus, FakeHwnd(502)}, btnCancel{Focus, FakeHwnd(503)},
        btnSave{Focus, FakeHwnd(504)};

    TMemRadioGroup GroupBox1, GroupBox2, GroupBox4, GroupBox5;
    TMemCheckable rbtNormal{Focus, FakeHwnd(510), &GroupBox1},
        rbtHotkey{Focus, FakeHwnd(511), &GroupBox1}, rbtUsrCmd{Focus, FakeHwnd(512), &GroupBox1},
        rbtStroke{Focus, FakeHwnd(513), &GroupBox1};
    TMemChoiceList lstCommands{Focus, FakeHwnd(514), 297}, lstStroke{Focus, FakeHwnd(515), 89},
        lstKeys{Focus, FakeHwnd(516), 97};
    TMemCheckable chkCtrl{Focus, FakeHwnd(517)}, chkAlt{Focus, FakeHwnd(518)},
        chkShift{Focus, FakeHwnd(519)};

    TMemCheckable rbtTop{Focus, FakeHwnd(520), &GroupBox2},
        rbtLeftTop{Focus, FakeHwnd(521), &GroupBox2},
        rbtRightTop{Focus, FakeHwnd(522), &GroupBox2}, rbtLeft{Focus, FakeHwnd(523), &GroupBox2},
        rbtRight{Focus, FakeHwnd(524), &GroupBox2},
        rbtLeftBottom{Focus, FakeHwnd(525), &GroupBox2},
        rbtRightBottom{Focus, FakeHwnd(526), &GroupBox2},
        rbtBottom{Focus, FakeHwnd(527), &GroupBox2}, rbtPosNone{Focus, FakeHwnd(528), &GroupBox2};
    TMemCheckable rbtWidth{Focus, FakeHwnd(530), &GroupBox4},
        rbtHeight{Focus, FakeHwnd(531), &GroupBox4}, rbtBoth{Focus, FakeHwnd(532), &GroupBox4},
        rbtScaleNone{Focus, FakeHwnd(533), &GroupBox4};
    TMemCheckable chkCorrect{Focus, FakeHwnd(534)}, chkTitlebar{Focus, FakeHwnd(535)},
        chkTitlebarMenu{Focus, FakeHwnd(536)};
    TMemLabel Label1{Focus, FakeHwnd(537), "とメニュー"};
    TMemCheckable chkScrollbar{Focus, FakeHwnd(538)}, chkAndmore{Focus, FakeHwnd(539)};
    TMemLabel Label2{Focus, FakeHwnd(540), "横方向(x)"};
    TMemEdit edtPosX{Focus, FakeHwnd(541)};
    TMemLabel Label3{Focus, FakeHwnd(542), "縦方向(y)"};
    TMemEdit edtPosY{Focus, FakeHwnd(543)};
    TMemLabel Label4{Focus, FakeHwnd(544), "※正の値を指定すると"},
        Label5{Focus, FakeHwnd(545), "外側へ，負の値を指定"},
        Label6{Focus, FakeHwnd(546), "内側へ調整されます。"};
    TMemCheckable chkForeGround{Focus, FakeHwnd(547)};

    TMemEdit edtMaxCount{Focus, FakeHwnd(550)};
    TMemCheckable rbtReturn{Focus, FakeHwnd(551), &GroupBox5},
        rbtTab{Focus, FakeHwnd(552), &GroupBox5}, rbtIntTab{Focus, FakeHwnd(553), &GroupBox5},
        rbtDivChrNone{Focus, FakeHwnd(554), &GroupBox5};
    TMemCheckable chkViewInTitle{Focus, FakeHwnd(555)};

    TPropertyControls Controls;
};

class MemAboutDialog {
  public:
    MemAboutDialog() : Form(Focus, FakeHwnd(600)), Controls{Form, btnOK} {
        Form.SetWidth(198 + TMemForm::FrameWidth); // a 198 x 143 client area
        Form.SetHeight(143 + TMemForm::FrameHeight);
    }
    TMemFocus Focus;
    TMemForm Form;
    TMemButton btnOK{Focus, FakeHwnd(601)};
    TAboutControls Controls;
};

} // namespace mob::test
