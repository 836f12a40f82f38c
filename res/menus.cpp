/*
 * Builds the three popup menus as plain value trees, nested like the braces that describe them.
 * The public functions share no state: each call makes a new tree that the caller owns, so
 * changing one result leaves later ones as designed. Item names differ across all three menus,
 * while command numbers may repeat where two menus offer the same command.
 */
#include "res/menus.h"

namespace mob::res {

namespace {
// The defaults make a plain leaf with command 0. A submenu is the fourth argument, so its parent
// has to spell out the 0 before it.
TMenuItem Item(const char* name, const char* caption, std::int32_t command = 0,
               std::vector<TMenuItem> items = {}) {
    TMenuItem item;
    item.Name = name;
    item.Caption = Utf8Text(caption);
    item.Command = command;
    // Submenus are built before their parent; the move saves copying the finished subtree once
    // more.
    item.Items = std::move(items);
    return item;
}
// Only the caption "-" marks a separator here: its command is 0, as it is for submenu parents and
// items with their own handler.
TMenuItem Separator(const char* name) { return Item(name, "-"); }

TPopupMenu Menu(const char* name, std::vector<TMenuItem> items) {
    TPopupMenu menu;
    menu.Name = name;
    menu.Items = std::move(items);
    return menu;
}
} // namespace

TPopupMenu PopLButtonMenu() {
    return Menu("popLButton", {
                                  Item("mnuVIew", "リストを表示する(&V)"),
                                  Item("mnuProperty2", "ﾌﾟﾛﾊﾟﾃｨ(&P)", 8),
                                  Item("mnuAbout", "Mobreyについて(&A)"),
                                  Separator("N1"),
                                  Item("mnuExit", "終了(&X)"),
                              });
}

// The format numbers run in parallel, in the order line break, tab, 万能タブ, none: copying uses 19 to
// 22, and viewing adds 8. The reversed forms add 4, so tab is 20 to copy, 24 reversed, 28 to view
// and 32 reversed.
TPopupMenu PopListBoxMenu() {
    return Menu(
        "popListBox",
        {
            Item("mnuSendToClip", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&C)", 1),
            Item("mnuSelectSend", "形式を選んでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&F)", 0,
                 {
                     Item("mnuRev", "逆順にして(&R)", 0,
                          {
                              Item("mnuDCRevReturn", "改行で区切る(&R)", 23),
                              Item("mnuDCRevTab", "タブで区切る(&T)", 24),
                              Item("mnuDCRevIntTab", "万能タブで区切る(&B)", 25),
                              Item("mnuDCRevNone", "区切らない(&N)", 26),
                          }),
                     Item("mnuDCReturn", "改行で区切る(&R)", 19),
                     Item("mnuDCTab", "タブで区切る(&T)", 20),
                     Item("mnuDCIntTab", "万能タブで区切る(&B)", 21),
                     Item("mnuDCNone", "区切らない(&N)", 22),
                 }),
            Separator("N5"),
            Item("mnuSearch", "検索(&S)", 37),
            Separator("N6"),
            Item("mnuAllView", "すべて表示(&V)", 13),
            Item("mnuSelectAllView", "形式を選んですべて表示(&T)", 0,
                 {
                     Item("KR1", "逆順にして(&R)", 0,
                          {
                              Item("mnuRevViewReturn", "改行で区切る(&R)", 31),
                              Item("mnuRevViewTab", "タブで区切る(&T)", 32),
                              Item("mnuRevViewIntTab", "万能タブで区切る(&B)", 33),
                              Item("mnuRevViewNone", "区切らない(&N)", 34),
                          }),
                     Item("mnuViewReturn", "改行で区切る(&R)", 27),
                     Item("mnuViewTab", "タブで区切る(&T)", 28),
                     Item("mnuViewIntTab", "万能タブで区切る(&B)", 29),
                     Item("mnuViewNone", "区切らない(&N)", 30),
                 }),
            Item("mnuAddToList", "保存リストへ追加(&R)", 17),
            Item("mnuChangeListBox", "保存リストを表示(&G)", 16),
            Item("mnuDelete", "削除(&D)", 6),
            Separator("N2"),
            Item("K1", "画面を隠す(&H)", 9),
            Item("mnuProperty", "プロパティを表示(&P)", 8),
            Separator("N4"),
            Item("mnuHelp", "ヘルプ(&H)"),
            Item("mnuAbout2", "Mobreyについて(&A)"),
            Separator("N3"),
            Item("mnuExit2", "終了(&X)"),
        });
}

// もどる carries 13, the number すべて表示 has in the list menu, so both run one command.
TPopupMenu PopMemoMenu() {
    return Menu("popMemo", {
                               Item("mnuBack", "もどる(&B)", 13),
                               Item("mnuCopyOK", "この内容をｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰする(&C)"),
                               Item("mnuHIde2", "画面を隠す(&H)", 9),
                           });
}

} // namespace mob::res
