// The property dialog and the about box of the real program, driven from outside as a user
// or an accessibility tool drives them: opened by a bound key and from the menus, their
// controls found by class and caption, buttons pressed, rows clicked, numbers typed; and what
// that leaves in the program's lists, its key files and the registry.
#include <ostream>

#include "e2e/dialogs_support.h"

namespace mob::e2e {
namespace {

using test::win::TestWindow;

using Entries = std::vector<std::string>;

// The key that opens the property dialog: no default binding has it, so only the user's
// file can have brought it.
constexpr WORD PropertiesKey = VK_F11;
const Binding PropertiesBinding{8, PropertiesKey, NoShift};

const Entries History = {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8"};

// ---- the stored settings ----

struct Settings {
    DWORD MaxCount = 10;
    DWORD DivChr = 0;
    bool ViewInTitle = false;
    Placement WndPos;
};

void StoreSettings(const Settings& s) {
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"MaxCount", REG_DWORD, DwordBytes(s.MaxCount)));
    ASSERT_TRUE(Store(ClipOptionKeyPath, L"DivChr", REG_DWORD, DwordBytes(s.DivChr)));
    ASSERT_TRUE(
        Store(ClipOptionKeyPath, L"ViewInTitle", REG_DWORD, DwordBytes(s.ViewInTitle ? 1 : 0)));
    ASSERT_TRUE(Store(PositionKeyPath, L"WndPos", REG_BINARY, WndPosBytes(s.WndPos)));
}

// What the registry holds once the program has ended: the same settings, value for value.
void ExpectStored(const Settings& s) {
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"MaxCount"), Dword(s.MaxCount));
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"DivChr"), Dword(s.DivChr));
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"ViewInTitle"), Dword(s.ViewInTitle ? 1 : 0));
    EXPECT_EQ(ReadStored(PositionKeyPath, L"WndPos"),
              (StoredValue{REG_BINARY, WndPosBytes(s.WndPos)}));
}

// ---- what the window and edit pages show ----

struct Choice {
    const wchar_t* Caption;
    int Nth; // among the page's buttons of that caption
};

// The radio groups in the order of their values.
const Choice PositionChoices[] = {{L"特に決めない", 0}, {L"左", 0},   {L"右", 0},
                                  {L"上", 0},           {L"下", 0},   {L"左上", 0},
                                  {L"左下", 0},         {L"右上", 0}, {L"右下", 0}};
const Choice SizeChoices[] = {{L"特に決めない", 1},
                              {L"ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅をあわせる", 0},
                              {L"ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに高さをあわせる", 0},
                              {L"ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅と高さをあわせる", 0}};
const Choice DividerChoices[] = {{L"なし", 0}, {L"改行", 0}, {L"TAB", 0}, {L"万能TAB", 0}};

const wchar_t* const CorrectBox = L"位置補正を行う";
const Choice TitlebarBox{L"タイトルバー", 0};
const Choice TitlebarMenuBox{L"タイトルバー", 1}; // the one with "とメニュー" under it
const wchar_t* const ScrollbarBox = L"スクロールバー";
const wchar_t* const AndmoreBox = L"さらに行う（※）";
const wchar_t* const ForeGroundBox = L"前面表示";
const wchar_t* const ViewInTitleBox = L"現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞをタイトルバーに表示する(&T)";

// The two pages as the user reads them: the checked button of each group by its caption
// ("" for none, joined with "+" when more than one), the boxes, the edits' texts.
struct Shown {
    std::string MaxCount, Divider;
    bool ViewInTitle = false;
    std::string Position, Size;
    bool Correct = false, Titlebar = false, TitlebarMenu = false, Scrollbar = false,
         Andmore = false;
    std::string PosX, PosY;
    bool OffsetsEnabled = false;
    bool ForeGround = false;

    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{MaxCount \"" << s.MaxCount << "\", divider \"" << s.Divider << "\", in title "
        << s.ViewInTitle << ", position \"" << s.Position << "\", size \"" << s.Size
        << "\", correct " << s.Correct << " (title bar " << s.Titlebar << ", with menu "
        << s.TitlebarMenu << ", scroll bars " << s.Scrollbar << ", more " << s.Andmore
        << "), offsets \"" << s.PosX << "\" \"" << s.PosY << "\" enabled " << s.OffsetsEnabled
        << ", front " << s.ForeGround << "}";
}

template <size_t N>
std::string CheckedOf(const DialogView& d, HWND page, const Choice (&group)[N]) {
    std::string checked;
    for (const Choice& c : group) {
        std::optional<bool> on = Checked(d.Button(c.Caption, c.Nth, page));
        if (!on) return "<" + Utf8(c.Caption) + " missing>";
        if (*on) checked += (checked.empty() ? "" : "+") + Utf8(c.Caption);
    }
    return checked;
}

Shown ShownOn(const DialogView& d) {
    const HWND window = d.Page(WindowPage), edit = d.Page(EditPage);
    auto box = [&](HWND page, const wchar_t* caption, int nth = 0) {
        return Checked(d.Button(caption, nth, page)).value_or(false);
    };
    Shown s;
    s.MaxCount = Utf8(TextOf(d.Nth(L"Edit", 0, edit)));
    s.Divider = CheckedOf(d, edit, DividerChoices);
    s.ViewInTitle = box(edit, ViewInTitleBox);
    s.Position = CheckedOf(d, window, PositionChoices);
    s.Size = CheckedOf(d, window, SizeChoices);
    s.Correct = box(window, CorrectBox);
    s.Titlebar = box(window, TitlebarBox.Caption, TitlebarBox.Nth);
    s.TitlebarMenu = box(window, TitlebarMenuBox.Caption, TitlebarMenuBox.Nth);
    s.Scrollbar = box(window, ScrollbarBox);
    s.Andmore = box(window, AndmoreBox);
    const HWND posX = d.Nth(L"Edit", 0, window);
    s.PosX = Utf8(TextOf(posX));
    s.PosY = Utf8(TextOf(d.Nth(L"Edit", 1, window)));
    s.OffsetsEnabled = posX && IsWindowEnabled(posX);
    s.ForeGround = box(window, ForeGroundBox);
    return s;
}

// The program's windows on screen, for a failure's message.
std::string OnScreenOf(DWORD pid) {
    std::string seen;
    for (HWND wnd : test::win::WindowsOf(pid))
        if (IsWindowVisible(wnd))
            seen += Narrow(Describe(wnd)) + " \"" + Utf8(TextOf(wnd)) + "\" " +
                    Utf8(MessageOf(wnd)) + "; ";
    POINT p{};
    GetCursorPos(&p);
    return seen + "pointer at " + std::to_string(p.x) + "," + std::to_string(p.y) + ", in front " +
           Narrow(Describe(GetForegroundWindow()));
}

// Whether no program holds the combination as a hotkey. Taken for a moment only: another
// program's registration would be refused meanwhile.
bool CombinationFree(HWND wnd, UINT modifiers, UINT key) {
    if (!RegisterHotKey(wnd, 0x4D, modifiers, key)) return false;
    UnregisterHotKey(wnd, 0x4D);
    return true;
}

// Under Wine a thread calls a system hook only once it knows of it, and it learns of hooks
// with a message it takes from its queue: one posted to itself and taken, and a hook the
// program installed since is called on this thread's next activation.
bool LearnOfNewHooks() {
    constexpr UINT message = WM_APP + 7;
    MSG m;
    return PostThreadMessageW(GetCurrentThreadId(), message, 0, 0) &&
           PeekMessageW(&m, nullptr, message, message, PM_REMOVE);
}

class DialogTest : public ViewsTest {
  protected:

    void Prepare(const Entries& history, const std::vector<Binding>& bindings,
                 const std::vector<Binding>& hotkeys = {}) {
        ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile(history)));
        ASSERT_TRUE(WriteBytes(In(L"UsrKey.200"), KeyFileOf(bindings)));
        if (!hotkeys.empty()) {
            ASSERT_TRUE(WriteBytes(In(L"UsrHtKey.200"), KeyFileOf(hotkeys)));
        }
    }

    // The list window in front, the key bound to the dialog pressed: the dialog once it is
    // shown and in front.
    DialogView OpenProperties(Mobrey& m) { return OpenPropertiesWith(m, PropertiesKey); }

    // Cancel, and the dialog is gone again.
    void Dismiss(const DialogView& d) {
        ASSERT_TRUE(ClickLater(d.Button(L"Cancel")));
        ASSERT_TRUE(PumpUntil([&] { return !d.Shown(); })) << "Cancel did not hide the dialog";
    }
};

TEST_F(DialogTest, TheBoundKeyOpensItOnTopCentredOnTheKeyPageInNormalModeShowingTheSettings) {
    const Settings stored{7, 2, true, {7, 1, 15, 5, -3, 1}};
    ASSERT_NO_FATAL_FAILURE(StoreSettings(stored));
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {PropertiesBinding}));
    Mobrey& m = StartReady();
    DialogView d = OpenProperties(m);
    ASSERT_TRUE(d.Shown());
    EXPECT_EQ(FindWindowW(PropertyFormClass, L"プロパティ"), d.Wnd());
    // Made topmost after it is brought to the front.
    EXPECT_TRUE(PumpUntil([&] { return Topmost(d.Wnd()); }));
    RECT r{};
    ASSERT_TRUE(GetWindowRect(d.Wnd(), &r));
    const POINT centred = CentredCorner(r);
    EXPECT_EQ(r.left, centred.x);
    EXPECT_EQ(r.top, centred.y);

    EXPECT_EQ(d.ActivePage(), KeysPage);
    EXPECT_EQ(d.ShownPages(), (std::vector<bool>{true, false, false, false}));
    const HWND keys = d.Page(KeysPage);
    struct Mode {
        const wchar_t* Caption;
        bool Checked;
    };
    for (const Mode& mode :
         {Mode{L"通常のｺﾏﾝﾄﾞ", true}, Mode{L"ﾎｯﾄｷｰによるｺﾏﾝﾄﾞ", false},
          Mode{L"ﾕｰｻﾞｰ定義のｺﾏﾝﾄﾞ", false}, Mode{L"ﾕｰｻﾞｰｺﾏﾝﾄﾞの内容設定", false}})
        EXPECT_EQ(Checked(d.Button(mode.Caption, 0, keys)), mode.Checked) << Utf8(mode.Caption);
    // The list boxes have no caption: the commands, the strokes (hidden), the keys.
    const HWND commands = d.Nth(L"ListBox", 0, keys), strokes = d.Nth(L"ListBox", 1, keys),
               keyList = d.Nth(L"ListBox", 2, keys);
    const std::vector<std::string> commandRows = RowsOf(commands);
    ASSERT_EQ(commandRows.size(), 37u);
    EXPECT_EQ(commandRows[0], "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ");
    EXPECT_EQ(commandRows[7], "プロパティ");
    EXPECT_EQ(commandRows[35], "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に");
    EXPECT_EQ(commandRows[36], "検索");
    EXPECT_FALSE(Showing(strokes));
    const std::vector<std::string> keyRows = RowsOf(keyList);
    ASSERT_EQ(keyRows.size(), 117u);
    EXPECT_EQ(keyRows[KeyRowNone], "なし");
    EXPECT_EQ(keyRows[KeyRowOf('Q')], "Q");
    EXPECT_EQ(keyRows[KeyRowOf('Z')], "Z");
    EXPECT_EQ(keyRows[KeyRowF11], "F11");

    // Every box of the other two pages as stored, the title bar with its menu bar shown by
    // the one box that means both.
    const Shown expected{"7",  "TAB", true, "右上", "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅をあわせる",
                         true, false, true, true,   true,
                         "5",  "-3",  true, true};
    EXPECT_EQ(ShownOn(d), expected);

    // Turned to another mode and page, typed into and moved away: the key, pressed again
    // with the dialog open behind the list window, brings it up as it was left.
    ASSERT_TRUE(Click(d.Button(L"ﾎｯﾄｷｰによるｺﾏﾝﾄﾞ", 0, keys)));
    EXPECT_EQ(RowsOf(commands).size(), 6u);
    ASSERT_TRUE(
        SetWindowPos(d.Wnd(), nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(TurnToPage(d, EditPage));
    const HWND maxCount = d.Nth(L"Edit", 0, d.Page(EditPage));
    ASSERT_TRUE(TypeInto(maxCount, "3"));
    ASSERT_TRUE(OpenProperties(m).Shown());
    ASSERT_TRUE(GetWindowRect(d.Wnd(), &r));
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(TextOf(maxCount), L"3");
    EXPECT_EQ(Checked(d.Button(L"ﾎｯﾄｷｰによるｺﾏﾝﾄﾞ", 0, keys)), true);
    EXPECT_EQ(d.ActivePage(), EditPage);

    // Closed with Esc, the next show centres it again, goes back to the normal commands and
    // the stored settings, and stays on the page it was left on.
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    ASSERT_TRUE(PumpUntil([&] { return !d.Shown(); })) << "Esc did not hide the dialog";

    DialogView again = OpenProperties(m);
    ASSERT_TRUE(again.Shown());
    EXPECT_EQ(again.Wnd(), d.Wnd()) << "hidden, not destroyed";
    ASSERT_TRUE(GetWindowRect(d.Wnd(), &r));
    EXPECT_EQ(r.left, centred.x);
    EXPECT_EQ(r.top, centred.y);
    EXPECT_TRUE(PumpUntil([&] { return Topmost(d.Wnd()); }));
    EXPECT_EQ(Checked(d.Button(L"通常のｺﾏﾝﾄﾞ", 0, keys)), true);
    EXPECT_EQ(Checked(d.Button(L"ﾎｯﾄｷｰによるｺﾏﾝﾄﾞ", 0, keys)), false);
    EXPECT_EQ(RowsOf(commands).size(), 37u);
    EXPECT_EQ(d.ActivePage(), EditPage);
    EXPECT_EQ(ShownOn(d), expected);
    ASSERT_EQ(m.Close(), 0u);
    ExpectStored(stored);
}

TEST_F(DialogTest, EscCancelAndTheCloseBoxDropWhatWasChangedOnTheWindowAndEditPages) {
    const Settings stored{7, 1, false, {5, 1, 0, 0, 0, 0}};
    const Shown storedShown{"7",   "改行", false, "左上", "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅をあわせる",
                            false, false,  false, false,  false,
                            "0",   "0",    false, false};
    ASSERT_NO_FATAL_FAILURE(StoreSettings(stored));
    const Entries history(History.begin(), History.begin() + 5);
    ASSERT_NO_FATAL_FAILURE(Prepare(history, {PropertiesBinding}));
    Mobrey& m = StartReady();
    DialogView d = OpenProperties(m);
    ASSERT_TRUE(d.Shown());
    EXPECT_EQ(ShownOn(d), storedShown);

    enum class Way { Esc, Cancel, CloseBox };
    for (const Way way : {Way::Esc, Way::Cancel, Way::CloseBox}) {
        SCOPED_TRACE(way == Way::Esc ? "Esc" : way == Way::Cancel ? "Cancel" : "the close box");
        const HWND window = d.Page(WindowPage), edit = d.Page(EditPage);
        ASSERT_TRUE(TurnToPage(d, WindowPage));
        ASSERT_TRUE(Click(d.Button(L"右下", 0, window)));
        ASSERT_TRUE(Click(d.Button(L"ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅と高さをあわせる", 0, window)));
        ASSERT_TRUE(Click(d.Button(ForeGroundBox, 0, window)));
        ASSERT_TRUE(TurnToPage(d, EditPage));
        ASSERT_TRUE(Click(d.Button(L"万能TAB", 0, edit)));
        ASSERT_TRUE(Click(d.Button(ViewInTitleBox, 0, edit)));
        ASSERT_TRUE(TypeInto(d.Nth(L"Edit", 0, edit), "3"));
        Shown changed = storedShown;
        changed.MaxCount = "3";
        changed.Divider = "万能TAB";
        changed.ViewInTitle = true;
        changed.Position = "右下";
        changed.Size = "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに幅と高さをあわせる";
        changed.ForeGround = true;
        ASSERT_EQ(ShownOn(d), changed);

        if (way == Way::Esc) {
            ASSERT_TRUE(PressKey(VK_ESCAPE));
        } else if (way == Way::Cancel) {
            ASSERT_TRUE(ClickLater(d.Button(L"Cancel")));
        } else {
            ASSERT_TRUE(PostMessageW(d.Wnd(), WM_SYSCOMMAND, SC_CLOSE, 0));
        }
        ASSERT_TRUE(PumpUntil([&] { return !d.Shown(); })) << "the dialog did not close";
        EXPECT_EQ(Rows(Views.ClipListBox), history) << "the shorter history was applied";
        EXPECT_FALSE(Topmost(m.Form())) << "the front display was applied";

        ASSERT_TRUE(OpenProperties(m).Shown());
        EXPECT_EQ(ShownOn(d), storedShown);
        EXPECT_EQ(d.ActivePage(), EditPage) << "it opens on the page it was left on";
    }
    ASSERT_EQ(m.Close(), 0u);
    ExpectStored(stored);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(history));
}

TEST_F(DialogTest, AHotkeyAssignedOnTheKeyPageWorksAtOnceWhileTheDialogIsOpenAndIsSaved) {
    constexpr std::uint8_t CtrlAlt = CtrlKey | AltKey;
    const std::vector<Binding> hotkeys = {{1001, '1', CtrlAlt}, {1005, '5', CtrlAlt}};
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {PropertiesBinding}, hotkeys));
    Mobrey& m = StartReady();
    // Read at the start: from here on what is on disk is what the program writes.
    ASSERT_TRUE(DeleteFileW(In(L"UsrKey.200").c_str()));
    ASSERT_TRUE(DeleteFileW(In(L"UsrHtKey.200").c_str()));
    const HWND form = m.Form();
    DialogView d = OpenProperties(m);
    ASSERT_TRUE(d.Shown());
    const HWND keys = d.Page(KeysPage);
    const HWND commands = d.Nth(L"ListBox", 0, keys), keyList = d.Nth(L"ListBox", 2, keys);
    const HWND ctrl = d.Button(L"Ctrl", 0, keys), alt = d.Button(L"Alt", 0, keys),
               shift = d.Button(L"Shift", 0, keys);
    // What the page shows for the command chosen: the key's row and the three boxes.
    auto showsKey = [&](int row, bool withCtrl, bool withAlt) {
        return PumpUntil([&] {
            return ChosenRow(keyList) == row && Checked(ctrl) == withCtrl &&
                   Checked(alt) == withAlt && Checked(shift) == false;
        });
    };

    ASSERT_TRUE(Click(d.Button(L"ﾎｯﾄｷｰによるｺﾏﾝﾄﾞ", 0, keys)));
    const std::vector<std::string> hotkeyCommands = {
        "ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化",           "ｳｨﾝﾄﾞｳを非表示",
        "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個戻す",  "現在のｸﾘｯﾌﾟﾎﾞｰﾄﾞを1個進める",
        "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を大文字に", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの中身を小文字に"};
    ASSERT_EQ(RowsOf(commands), hotkeyCommands);

    // "ｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞ化" shows its Ctrl+Alt+1; Q takes the place of the 1.
    ASSERT_TRUE(ClickListRow(commands, 0));
    ASSERT_TRUE(showsKey(KeyRowOf('1'), true, true)) << "the stored hotkey is not shown";
    ASSERT_TRUE(ClickListRow(keyList, KeyRowOf('Q')));
    // "ｳｨﾝﾄﾞｳを非表示" has none: Ctrl and Alt ticked, then W.
    ASSERT_TRUE(ClickListRow(commands, 1));
    ASSERT_TRUE(showsKey(KeyRowNone, false, false))
        << "shows row " << ChosenRow(keyList).value_or(-9) << "; " << OnScreenOf(m.Pid());
    ASSERT_TRUE(Click(ctrl));
    ASSERT_TRUE(Click(alt));
    ASSERT_TRUE(ClickListRow(keyList, KeyRowOf('W')));
    // Chosen again, each command shows what it now has; input is handled in order, so
    // both keys have been applied by then.
    ASSERT_TRUE(ClickListRow(commands, 0));
    EXPECT_TRUE(showsKey(KeyRowOf('Q'), true, true));
    ASSERT_TRUE(ClickListRow(commands, 1));
    EXPECT_TRUE(showsKey(KeyRowOf('W'), true, true));

    // Another program's window in front; the dialog stays open all along.
    TestWindow other({}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, L"another program");
    SetForegroundWindow(other.Wnd());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Wnd(); }));
    EXPECT_FALSE(CombinationFree(other.Wnd(), MOD_CONTROL | MOD_ALT, 'Q'));
    EXPECT_FALSE(CombinationFree(other.Wnd(), MOD_CONTROL | MOD_ALT, 'W'));
    EXPECT_TRUE(CombinationFree(other.Wnd(), MOD_CONTROL | MOD_ALT, '1'))
        << "the replaced hotkey is still held";
    ASSERT_TRUE(IsWindowVisible(form));
    PressWithKeybdEvent('W', CtrlAlt);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(form); }))
        << "Ctrl+Alt+W did not hide the list window";
    EXPECT_TRUE(d.Shown());
    PressWithKeybdEvent('Q', CtrlAlt);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(form) && GetForegroundWindow() == form; }))
        << "Ctrl+Alt+Q did not bring the list window up in front; in front is "
        << Narrow(Describe(GetForegroundWindow()));
    EXPECT_TRUE(d.Shown());

    ASSERT_TRUE(ClickLater(d.Button(L"保存")));
    const std::vector<KeyRecord> saved = RecordsOf(
        std::vector<Binding>{{1001, 'Q', CtrlAlt}, {1002, 'W', CtrlAlt}, {1005, '5', CtrlAlt}});
    // The hotkeys are written before the bindings.
    EXPECT_TRUE(PumpUntil([&] { return Exists(In(L"UsrKey.200")); })) << "保存 wrote nothing";
    EXPECT_EQ(RecordsOf(FileBytes(In(L"UsrHtKey.200")).value_or("")), saved);
    EXPECT_EQ(FileBytes(In(L"UsrKey.200")), KeyFileOf({PropertiesBinding}));
    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(RecordsOf(FileBytes(In(L"UsrHtKey.200")).value_or("")), saved);
}

TEST_F(DialogTest, AKeyThatAListWindowBindingHoldsIsRefusedWithAMessageAndNothingChanges) {
    const std::vector<Binding> bindings = {{1, 'K', NoShift}, {2, 'J', NoShift}, PropertiesBinding};
    const std::vector<Binding> hotkeys = {{1005, '5', CtrlKey | AltKey}};
    ASSERT_NO_FATAL_FAILURE(Prepare(History, bindings, hotkeys));
    Mobrey& m = StartReady();
    ASSERT_TRUE(DeleteFileW(In(L"UsrKey.200").c_str()));
    ASSERT_TRUE(DeleteFileW(In(L"UsrHtKey.200").c_str()));
    DialogView d = OpenProperties(m);
    ASSERT_TRUE(d.Shown());
    const HWND keys = d.Page(KeysPage);
    const HWND commands = d.Nth(L"ListBox", 0, keys), keyList = d.Nth(L"ListBox", 2, keys);

    struct Case {
        const char* What;
        const wchar_t* Mode;
        size_t Commands;
        int Row;
        int ShownKey; // what the page shows for the command before
        int Key;
    };
    const Case cases[] = {
        {"copy takes the key of the reversed copy", L"通常のｺﾏﾝﾄﾞ", 37, 0, KeyRowOf('K'),
         KeyRowOf('J')},
        {"the hide hotkey takes the key of the copy", L"ﾎｯﾄｷｰによるｺﾏﾝﾄﾞ", 6, 1, KeyRowNone,
         KeyRowOf('K')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Click(d.Button(c.Mode, 0, keys)));
        ASSERT_EQ(RowsOf(commands).size(), c.Commands);
        ASSERT_TRUE(ClickListRow(commands, c.Row));
        ASSERT_TRUE(PumpUntil([&] { return ChosenRow(keyList) == c.ShownKey; }));
        ASSERT_TRUE(ClickListRow(keyList, c.Key));
        const HWND box = WaitMessageBox(m);
        ASSERT_NE(box, nullptr) << "no message; key row " << ChosenRow(keyList).value_or(-9) << "; "
                                << OnScreenOf(m.Pid());
        EXPECT_EQ(Utf8(MessageOf(box)), "すでにそのキーは使われています");
        EXPECT_EQ(Utf8(TextOf(box)), "登録できません");
        EXPECT_EQ(GetWindow(box, GW_OWNER), d.Wnd()) << "the dialog's own message";
        ASSERT_TRUE(PressOk(box));
        EXPECT_TRUE(d.Shown());
    }

    ASSERT_TRUE(ClickLater(d.Button(L"保存")));
    EXPECT_TRUE(PumpUntil([&] { return Exists(In(L"UsrKey.200")) && Exists(In(L"UsrHtKey.200")); }))
        << "保存 wrote no key files";
    EXPECT_EQ(RecordsOf(FileBytes(In(L"UsrKey.200")).value_or("")), RecordsOf(bindings));
    EXPECT_EQ(RecordsOf(FileBytes(In(L"UsrHtKey.200")).value_or("")), RecordsOf(hotkeys));
    EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr);
    ASSERT_EQ(m.Close(), 0u);
}

TEST_F(DialogTest, OkCutsTheHistoryToTheNewLengthAndTheNextActivationPlacesByTheNewChoices) {
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {PropertiesBinding}));
    Mobrey& m = StartReady();
    const HWND form = m.Form();
    DialogView d = OpenProperties(m);
    ASSERT_TRUE(d.Shown());
    ASSERT_TRUE(TurnToPage(d, EditPage));
    ASSERT_TRUE(TypeInto(d.Nth(L"Edit", 0, d.Page(EditPage)), "5"));
    ASSERT_TRUE(TurnToPage(d, WindowPage));
    const HWND window = d.Page(WindowPage);
    ASSERT_TRUE(Click(d.Button(L"右", 0, window)));
    ASSERT_TRUE(Click(d.Button(L"ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに高さをあわせる", 0, window)));
    ASSERT_EQ(CheckedOf(d, window, PositionChoices), "右");
    ASSERT_EQ(CheckedOf(d, window, SizeChoices), "ｱｸﾃｨﾌﾞなｳｨﾝﾄﾞｳに高さをあわせる");

    ASSERT_TRUE(ClickLater(d.Button(L"OK")));
    ASSERT_TRUE(PumpUntil([&] { return !d.Shown(); })) << "OK did not close the dialog";
    const Entries newest(History.begin(), History.begin() + 5);
    EXPECT_EQ(WaitRows(Views.ClipListBox, newest), newest);
    EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr) << Utf8(MessageOf(ShownMessageBox(m.Pid())));
    EXPECT_FALSE(ReadStored(ClipOptionKeyPath, L"MaxCount")) << "stored before the exit";
    EXPECT_FALSE(ReadStored(PositionKeyPath, L"WndPos")) << "stored before the exit";

    RECT before{};
    ASSERT_TRUE(GetWindowRect(form, &before));
    // The first activation in a new process can go unreported: two windows, the one
    // placed against activated last.
    ASSERT_TRUE(LearnOfNewHooks());
    TestWindow first({}, WS_OVERLAPPEDWINDOW, L"another program");
    TestWindow target({}, WS_OVERLAPPEDWINDOW, L"the program placed against");
    const RECT t{100, 50, 500, 350};
    ASSERT_TRUE(SetWindowPos(first.Wnd(), nullptr, 600, 420, 300, 200,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW));
    ASSERT_TRUE(SetWindowPos(target.Wnd(), nullptr, t.left, t.top, t.right - t.left,
                             t.bottom - t.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW));
    for (HWND wnd : {first.Wnd(), target.Wnd()}) {
        SetForegroundWindow(wnd);
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == wnd; }));
    }
    // Right of it, as high as it, as wide as before.
    const RECT expected{t.right, t.top, t.right + (before.right - before.left), t.bottom};
    RECT now{};
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(form, &now) && EqualRect(&now, &expected); }))
        << "the list window is at " << now.left << "," << now.top << "-" << now.right << ","
        << now.bottom << ", expected " << expected.left << "," << expected.top << "-"
        << expected.right << "," << expected.bottom;

    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(newest));
    EXPECT_EQ(ReadStored(ClipOptionKeyPath, L"MaxCount"), Dword(5));
    EXPECT_EQ(ReadStored(PositionKeyPath, L"WndPos"),
              (StoredValue{REG_BINARY, WndPosBytes({2, 2, 0, 0, 0, 0})}));
}

TEST_F(DialogTest, ABadNumberIsNamedInAMessageAndKeepsTheDialogOpenWithNothingApplied) {
    const Settings stored{7, 2, false, {5, 1, 0, 0, 0, 0}};
    ASSERT_NO_FATAL_FAILURE(StoreSettings(stored));
    const Entries history(History.begin(), History.begin() + 3);
    ASSERT_NO_FATAL_FAILURE(Prepare(history, {PropertiesBinding}));
    Mobrey& m = StartReady();

    enum class Press { EnterInTheBox, OkButton };
    struct Case {
        const char* What;
        int BoxPage;
        int BoxNth; // among the page's edits
        bool Offsets;
        std::string Typed;
        int LastPage; // where the user is when pressing OK
        Press How;
        const char* Named;
    };
    const Case cases[] = {
        {"letters in the history length, Enter in the box", EditPage, 0, false, "abc", EditPage,
         Press::EnterInTheBox, "履歴の個数"},
        {"a history length of 0, OK on the other page", EditPage, 0, false, "0", WindowPage,
         Press::OkButton, "履歴の個数"},
        {"an offset off any screen", WindowPage, 0, true, "40000", EditPage, Press::OkButton,
         "横方向(x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        DialogView d = OpenProperties(m);
        ASSERT_TRUE(d.Shown());
        const HWND window = d.Page(WindowPage), edit = d.Page(EditPage);
        // Other changes beside the wrong one, which a half applied OK would let through.
        ASSERT_TRUE(TurnToPage(d, WindowPage));
        ASSERT_TRUE(Click(d.Button(L"左", 0, window)));
        ASSERT_TRUE(Click(d.Button(ForeGroundBox, 0, window)));
        if (c.Offsets) {
            ASSERT_TRUE(Click(d.Button(CorrectBox, 0, window)));
            ASSERT_TRUE(Click(d.Button(AndmoreBox, 0, window)));
        }
        ASSERT_TRUE(TurnToPage(d, EditPage));
        ASSERT_TRUE(Click(d.Button(L"なし", 0, edit)));
        ASSERT_TRUE(TurnToPage(d, c.BoxPage));
        const HWND box = d.Nth(L"Edit", static_cast<size_t>(c.BoxNth), d.Page(c.BoxPage));
        ASSERT_TRUE(TypeInto(box, c.Typed));
        if (c.How == Press::EnterInTheBox) {
            ASSERT_TRUE(PressKey(VK_RETURN));
        } else {
            ASSERT_TRUE(TurnToPage(d, c.LastPage));
            ASSERT_TRUE(ClickLater(d.Button(L"OK")));
        }

        const HWND message = WaitMessageBox(m);
        ASSERT_NE(message, nullptr) << "no message";
        const std::string text = Utf8(MessageOf(message));
        EXPECT_NE(text.find(c.Named), std::string::npos) << text;
        ASSERT_TRUE(PressOk(message));
        // Back in the dialog, at the box to put right.
        EXPECT_TRUE(PumpUntil([&] { return FocusOf(d.Wnd()) == box; }))
            << "the focus is on " << Narrow(Describe(FocusOf(d.Wnd())));
        EXPECT_EQ(d.ActivePage(), c.BoxPage);
        EXPECT_TRUE(d.Shown());
        EXPECT_EQ(Rows(Views.ClipListBox), history);
        EXPECT_FALSE(Topmost(m.Form())) << "the front display was applied";
        ASSERT_NO_FATAL_FAILURE(Dismiss(d));
    }
    {
        SCOPED_TRACE("letters in the history length, the box left");
        DialogView d = OpenProperties(m);
        ASSERT_TRUE(d.Shown());
        ASSERT_TRUE(TurnToPage(d, EditPage));
        const HWND box = d.Nth(L"Edit", 0, d.Page(EditPage));
        ASSERT_TRUE(TypeInto(box, "abc"));
        ASSERT_TRUE(PressKey(VK_TAB));
        EXPECT_TRUE(PumpUntil([&] { return TextOf(box) == L"7"; }))
            << "the box shows " << Utf8(TextOf(box));
        EXPECT_EQ(ShownMessageBox(m.Pid()), nullptr);
        ASSERT_NO_FATAL_FAILURE(Dismiss(d));
    }
    ASSERT_EQ(m.Close(), 0u);
    ExpectStored(stored);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(history));
}

TEST_F(DialogTest, TheAboutBoxOpensFromTheTrayMenuAndTheListMenuAndOkHidesIt) {
    ASSERT_NO_FATAL_FAILURE(Prepare(History, {}));
    Mobrey& m = StartReady();
    const DialogView about(test::win::WindowOf(m.Pid(), AboutFormClass));
    ASSERT_NE(about.Wnd(), nullptr);
    EXPECT_FALSE(about.Shown());
    EXPECT_EQ(FindWindowW(AboutFormClass, L"Mobreyについて"), about.Wnd());

    struct Way {
        const char* What;
        bool FromTray;
    };
    for (const Way& way : {Way{"the tray menu", true}, Way{"the list menu", false}}) {
        SCOPED_TRACE(way.What);
        if (way.FromTray) {
            ASSERT_NE(OpenTrayMenu(m), nullptr) << "no tray menu";
        } else {
            ASSERT_NO_FATAL_FAILURE(ShowInFront(m));
            ASSERT_TRUE(PressKey(VK_F10, ShiftKey));
            ASSERT_NE(WaitOneMenu(m.Pid()), nullptr) << "Shift+F10 opened no menu";
        }
        ASSERT_TRUE(PressKey('A'));
        ASSERT_TRUE(PumpUntil([&] { return about.Shown(); })) << "the about box did not appear";
        EXPECT_TRUE(MenusOf(m.Pid()).empty());
        EXPECT_NE(about.Control(L"Static", L"Mobrey for Win32"), nullptr);
        EXPECT_NE(about.Control(L"Static", L"Version 2.00"), nullptr);
        RECT r{};
        ASSERT_TRUE(GetWindowRect(about.Wnd(), &r));
        const POINT centred = CentredCorner(r);
        EXPECT_EQ(r.left, centred.x);
        EXPECT_EQ(r.top, centred.y);
        ASSERT_TRUE(ClickLater(about.Button(L"OK")));
        EXPECT_TRUE(PumpUntil([&] { return !about.Shown(); })) << "OK did not hide the about box";
        EXPECT_TRUE(IsWindow(about.Wnd()));
    }
    EXPECT_EQ(m.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
