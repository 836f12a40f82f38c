/*
 * Lays out the property dialog and the about dialog as constant tables, one row for each control,
 * with its name, kind, caption, parent, place, size and Tab position. A row names its parent by
 * text, and a null parent stands for the dialog itself. Nothing is computed at run time: a caller
 * takes one of the two descriptions by reference, walks its rows or asks Find for one by name. The
 * names are therefore the link between these tables and the code that uses them, and renaming a
 * row means renaming it wherever it is given as a parent or looked up.
 */
#include "res/dialogs.h"

namespace mob::res {

namespace {
using K = DialogControlKind;

// Both dialogs take this as their font. Rows with a null font pointer name none of their own.
constexpr FontSpec kPGothic{"ＭＳ Ｐゴシック", -12, false};
// This font and the next are pointed to by rows of the about table, so they must be objects with
// static storage, as constants at namespace level are; a temporary would leave the rows with a
// dangling pointer.
constexpr FontSpec kTitleFont{"ＭＳ Ｐ明朝", -15, true};
constexpr FontSpec kVersionFont{"ＭＳ Ｐ明朝", -13, false};

// Each page name serves twice, as the name of the page's own row and as the parent of the controls
// on it, so the constants keep the two in step. On this page lstStroke covers the right part of
// lstCommands: both end at 305 (176 + 129 and 8 + 297). They can stand side by side only while
// lstCommands is at most 168 wide.
constexpr const char* kKeys = "TabSheet1";
// Of the four page rows, the first has its flag set to true and the other three to false, so that
// a single page is in front at the start; the pages share the same area of PageControl1.
constexpr const char* kWindow = "TabSheet2";
// Tab positions count from 0 anew within each parent. Here edtMaxCount is 0, GroupBox5 is 1 and
// chkViewInTitle is 2, while the radio buttons inside GroupBox5 run from 0 to 3 by themselves.
// Labels and shapes have -1, as they take no part in the order. A control put in between needs the
// later ones of the same parent renumbered.
constexpr const char* kEdit = "TabSheet3";
// Positions are relative to the parent, not to the dialog: edtExcluded at 8, 56 in GroupBox6,
// itself at 8, 48, lies at 16, 104 on the page. Moving a group box therefore takes its contents
// along.
constexpr const char* kDetail = "TabSheet4";

// Within each parent the rows run in Tab order, so that the order of creation, which is the
// dialog manager's order, is the designed one; the labels sit beside the control they name.
constexpr DialogControlSpec kPropertyControls[] = {
    {"PageControl1", K::PageControl, "", nullptr, 0, 0, 422, 353, 0, true, 0, nullptr, 0},

    {kKeys, K::Page, "キー割当て", "PageControl1", 0, 0, 0, 0, 0, true, 0, nullptr, 0},
    {"GroupBox1", K::GroupBox, "ｺﾏﾝﾄﾞの種類", kKeys, 8, 8, 289, 65, 0, true, 0, nullptr, 0},
    {"rbtNormal", K::RadioButton, "通常のｺﾏﾝﾄﾞ", "GroupBox1", 8, 16, 89, 17, 0, true, 0, nullptr,
     0},
    {"rbtHotkey", K::RadioButton, "ﾎｯﾄｷｰによるｺﾏﾝﾄﾞ", "GroupBox1", 8, 40, 121, 17, 1, true, 0,
     nullptr, 0},
    {"rbtUsrCmd", K::RadioButton, "ﾕｰｻﾞｰ定義のｺﾏﾝﾄﾞ", "GroupBox1", 136, 16, 121, 17, 2, true, 0,
     nullptr, 0},
    {"rbtStroke", K::RadioButton, "ﾕｰｻﾞｰｺﾏﾝﾄﾞの内容設定", "GroupBox1", 136, 40, 145, 17, 3, true, 0,
     nullptr, 0},
    {"lstCommands", K::ListBox, "", kKeys, 8, 88, 297, 177, 1, true, 12, nullptr, 0},
    {"lstStroke", K::ListBox, "", kKeys, 176, 88, 129, 177, 2, false, 12, nullptr, 0},
    {"lstKeys", K::ListBox, "", kKeys, 312, 8, 97, 257, 3, true, 12, nullptr, 0},
    {"chkCtrl", K::CheckBox, "Ctrl", kKeys, 312, 272, 41, 17, 4, true, 0, nullptr, 0},
    {"chkAlt", K::CheckBox, "Alt", kKeys, 312, 296, 49, 17, 5, true, 0, nullptr, 0},
    {"chkShift", K::CheckBox, "Shift", kKeys, 360, 272, 49, 17, 6, true, 0, nullptr, 0},
    {"Label7", K::Label, "注：キー割当ては，動的に割り当てられるので，", kKeys, 8, 272, 0, 0, -1,
     true, 0, nullptr, 0},
    {"Label8", K::Label, "Cancelボタンを押しても操作は取り消されません", kKeys, 24, 288, 0, 0, -1,
     true, 0, nullptr, 0},
    {"Label9", K::Label, "再度，キー割当てを行ってください。", kKeys, 24, 304, 0, 0, -1, true, 0,
     nullptr, 0},

    {kWindow, K::Page, "ｳｨﾝﾄﾞｳ", "PageControl1", 0, 0, 0, 0, 1, false, 0, nullptr, 0},
    {"GroupBox2", K::GroupBox, "表示位置（ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳに対する相対位置）", kWindow, 8, 8, 249, 193,
     0, true, 0, nullptr, 0},
    // A small picture of a window, its title bar showing above the second rectangle.
    {"Shape1", K::Shape, "", "GroupBox2", 48, 40, 137, 97, -1, true, 0, nullptr, 0},
    {"Shape2", K::Shape, "", "GroupBox2", 48, 48, 137, 97, -1, true, 0, nullptr, 0},
    {"rbtTop", K::RadioButton, "上", "GroupBox2", 104, 16, 41, 17, 0, true, 0, nullptr, 0},
    {"rbtLeftTop", K::RadioButton, "左上", "GroupBox2", 56, 56, 49, 17, 1, true, 0, nullptr, 0},
    {"rbtRightTop", K::RadioButton, "右上", "GroupBox2", 128, 56, 49, 17, 2, true, 0, nullptr, 0},
    {"rbtLeft", K::RadioButton, "左", "GroupBox2", 8, 80, 33, 17, 3, true, 0, nullptr, 0},
    {"rbtRight", K::RadioButton, "右", "GroupBox2", 192, 80, 33, 17, 4, true, 0, nullptr, 0},
    {"rbtLeftBottom", K::RadioButton, "左下", "GroupBox2", 56, 120, 49, 17, 5, true, 0, nullptr, 0},
    {"rbtRightBottom", K::RadioButton, "右下", "GroupBox2", 128, 120, 49, 17, 6, true, 0, nullptr,
     0},
    {"rbtBottom", K::RadioButton, "下", "GroupBox2", 104, 152, 41, 17, 7, true, 0, nullptr, 0},
    {"rbtPosNone", K::RadioButton, "特に決めない", "GroupBox2", 16, 168, 113, 17, 8, true, 0,
     nullptr, 0},
    {"GroupBox4", K::GroupBox, "大きさ", kWindow, 8, 208, 249, 113, 1, true, 0, nullptr, 0},
    {"rbtWidth", K::RadioButton, "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅をあわせる", "GroupBox4", 8, 16, 217, 17, 0,
     true, 0, nullptr, 0},
    {"rbtHeight", K::RadioButton, "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに高さをあわせる", "GroupBox4", 8, 40, 209, 17, 1,
     true, 0, nullptr, 0},
    {"rbtBoth", K::RadioButton, "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅と高さをあわせる", "GroupBox4", 8, 64, 225, 17,
     2, true, 0, nullptr, 0},
    {"rbtScaleNone", K::RadioButton, "特に決めない", "GroupBox4", 8, 88, 97, 17, 3, true, 0,
     nullptr, 0},
    {"chkCorrect", K::CheckBox, "位置補正を行う", kWindow, 264, 16, 97, 17, 2, true, 0, nullptr, 0},
    {"GroupBox3", K::GroupBox, "位置補正", kWindow, 264, 40, 129, 257, 3, true, 0, nullptr, 0},
    {"chkTitlebar", K::CheckBox, "タイトルバー", "GroupBox3", 8, 16, 97, 17, 0, true, 0, nullptr,
     0},
    {"chkTitlebarMenu", K::CheckBox, "タイトルバー", "GroupBox3", 8, 40, 97, 17, 1, true, 0,
     nullptr, 0},
    {"Label1", K::Label, "とメニュー", "GroupBox3", 32, 56, 51, 12, -1, true, 0, nullptr, 0},
    {"chkScrollbar", K::CheckBox, "スクロールバー", "GroupBox3", 8, 72, 97, 17, 2, true, 0, nullptr,
     0},
    {"chkAndmore", K::CheckBox, "さらに行う（※）", "GroupBox3", 8, 96, 97, 17, 3, true, 0, nullptr,
     0},
    {"Label2", K::Label, "横方向(x)", "GroupBox3", 16, 124, 50, 12, -1, true, 0, nullptr, 0},
    {"edtPosX", K::Edit, "", "GroupBox3", 72, 120, 41, 20, 4, true, 0, nullptr, 0},
    {"Label3", K::Label, "縦方向(y)", "GroupBox3", 16, 148, 50, 12, -1, true, 0, nullptr, 0},
    {"edtPosY", K::Edit, "", "GroupBox3", 72, 144, 41, 20, 5, true, 0, nullptr, 0},
    {"Label4", K::Label, "※正の値を指定すると", "GroupBox3", 8, 176, 113, 12, -1, true, 0, nullptr,
     0},
    {"Label5", K::Label, "外側へ，負の値を指定", "GroupBox3", 8, 192, 114, 12, -1, true, 0, nullptr,
     0},
    {"Label6", K::Label, "内側へ調整されます。", "GroupBox3", 8, 208, 112, 12, -1, true, 0, nullptr,
     0},
    {"chkForeGround", K::CheckBox, "前面表示", kWindow, 272, 304, 73, 17, 4, true, 0, nullptr, 0},

    {kEdit, K::Page, "編集", "PageControl1", 0, 0, 0, 0, 2, false, 0, nullptr, 0},
    {"Label10", K::Label, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの履歴を", kEdit, 32, 24, 102, 12, -1, true, 0, nullptr, 0},
    {"edtMaxCount", K::Edit, "", kEdit, 144, 24, 81, 20, 0, true, 0, nullptr, 0},
    {"Label11", K::Label, "個までとる", kEdit, 232, 24, 53, 12, -1, true, 0, nullptr, 0},
    {"GroupBox5", K::GroupBox, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰするときに複数ﾃﾞｰﾀ間を区切る文字", kEdit, 24, 72,
     321, 129, 1, true, 0, nullptr, 0},
    {"rbtReturn", K::RadioButton, "改行", "GroupBox5", 32, 24, 49, 17, 0, true, 0, nullptr, 0},
    {"rbtTab", K::RadioButton, "TAB", "GroupBox5", 32, 48, 49, 17, 1, true, 0, nullptr, 0},
    {"rbtIntTab", K::RadioButton, "万能TAB", "GroupBox5", 32, 72, 129, 17, 2, true, 0, nullptr, 0},
    {"rbtDivChrNone", K::RadioButton, "なし", "GroupBox5", 32, 96, 57, 17, 3, true, 0, nullptr, 0},
    {"chkViewInTitle", K::CheckBox, "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞをタイトルバーに表示する(&T)", kEdit, 24, 224,
     265, 17, 2, true, 0, nullptr, 0},

    {kDetail, K::Page, "詳細", "PageControl1", 0, 0, 0, 0, 3, false, 0, nullptr, 0},
    {"chkStartup", K::CheckBox, "Windowsの起動時に開始する", kDetail, 16, 16, 193, 17, 0, true, 0,
     nullptr, 0},
    {"GroupBox6", K::GroupBox, "記録しないプログラム", kDetail, 8, 48, 393, 209, 1, true, 0,
     nullptr, 0},
    {"Label12", K::Label, "ここに挙げたプログラムがコピーしたテキストは履歴に記録しません。",
     "GroupBox6", 8, 20, 336, 12, -1, true, 0, nullptr, 0},
    {"Label13", K::Label, "ﾌﾟﾛｸﾞﾗﾑのﾌｧｲﾙ名（例 keepass.exe）", "GroupBox6", 8, 40, 186, 12, -1,
     true, 0, nullptr, 0},
    {"edtExcluded", K::Edit, "", "GroupBox6", 8, 56, 241, 20, 0, true, 0, nullptr, 0},
    {"btnAddExcluded", K::Button, "追加", "GroupBox6", 264, 54, 57, 25, 1, true, 0, nullptr, 0},
    {"lstExcluded", K::ListBox, "", "GroupBox6", 8, 88, 241, 108, 2, true, 0, nullptr, 0},
    {"btnDeleteExcluded", K::Button, "削除", "GroupBox6", 264, 88, 57, 25, 3, true, 0, nullptr, 0},
    {"Label14", K::Label, "1つのテキストの上限", kDetail, 16, 276, 108, 12, -1, true, 0, nullptr,
     0},
    {"edtTextLimit", K::Edit, "", kDetail, 128, 272, 57, 20, 2, true, 0, nullptr, 0},
    {"Label15", K::Label, "MB（1～1024）", kDetail, 192, 276, 75, 12, -1, true, 0, nullptr, 0},

    {"btnOk", K::Button, "OK", nullptr, 16, 360, 57, 25, 1, true, 0, nullptr, IdOk},
    {"btnCancel", K::Button, "Cancel", nullptr, 88, 360, 57, 25, 2, true, 0, nullptr, IdCancel},
    {"btnSave", K::Button, "保存", nullptr, 160, 360, 57, 25, 3, true, 0, nullptr, 0},
};

// All four rows sit directly on the dialog, so their positions count from its own corner. The one
// button carries IdOk, and no row here has IdCancel. Label1 to Label3 also occur in the property
// table; this does no harm, because a lookup stays within one dialog.
constexpr DialogControlSpec kAboutControls[] = {
    {"Label1", K::Label, "Mobrey for Win32", nullptr, 32, 8, 128, 15, -1, true, 0, &kTitleFont, 0},
    {"Label2", K::Label, "Version 2.00", nullptr, 56, 32, 71, 13, -1, true, 0, &kVersionFont, 0},
    {"Label3", K::Label, "クリップボード履歴ユーティリティ", nullptr, 8, 56, 185, 12, -1, true, 0,
     nullptr, 0},
    {"btnOK", K::Button, "OK", nullptr, 112, 104, 75, 25, 0, true, 0, nullptr, IdOk},
};

// The size has to hold the rows without a parent: PageControl1 fills the full width of 422 and
// ends at 353, and the buttons below it run from 360 to 385, within the height of 391. The table
// is handed over whole, so an added row needs no count changed, but a taller page control means
// moving the buttons and raising the height.
constexpr DialogSpec kPropertyForm{"TPropertyForm", "プロパティ",     422, 391,
                                   kPGothic,        kPropertyControls};
// The lowest control, btnOK, ends at 104 + 25 = 129 of 143, and the widest label at 8 + 185 = 193
// of 198, so a longer caption soon needs a wider dialog.
constexpr DialogSpec kAboutForm{"TAboutForm", "Mobreyについて", 198, 143, kPGothic, kAboutControls};
} // namespace

// Goes through the rows in order and returns the first whose name is equal, so names must be
// unique within a dialog and a row may not have a null name. Upper and lower case differ: the
// property dialog has btnOk, the about dialog btnOK. For the two descriptions here the pointer
// stays valid as long as the program runs.
const DialogControlSpec* DialogSpec::Find(std::string_view name) const {
    for (const DialogControlSpec& c : Controls)
        if (name == c.Name) return &c;
    // A name that is not in this dialog gives null, which the caller has to test for before using
    // the row.
    return nullptr;
}

// The reference is to a constant that lives as long as the program, so a caller may keep it and
// need not copy the description. The tables themselves stay private to this source and are reached
// only through these two functions.
const DialogSpec& PropertyFormSpec() {
    return kPropertyForm;
}
const DialogSpec& AboutFormSpec() {
    return kAboutForm;
}

} // namespace mob::res
