/*
 * Checks the property dialog from typed text to stored settings, with in-memory controls and fakes
 * in place of windows, registry and files. First come the number parser and the layout lookup; the
 * rest runs on a started program whose dialog is opened by command 8. The usual path is Open,
 * which fills the pages from WndPos, Options and the Run key, then clicks and typing, then OK,
 * Save or Cancel, then a look at the settings and at what the fakes recorded. Those recordings
 * pile up, so a test calls ForgetCalls after Open when it wants to count what the closing button
 * alone did.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "app/settings.h"
#include "base/registry.h"
#include "dialogs/aboutform.h"
#include "dialogs/detailpage.h"
#include "dialogs/numberbox.h"
#include "dialogs/propertyform.h"
#include "dialogs/screen.h"
#include "keys/keycodes.h"
#include "place/hookstate.h"
#include "support/fakescreen.h"
#include "support/memproperty.h"
#include "support/program.h"

namespace mob {
namespace {

using test::FakeHwnd;

// Blanks may lead but not trail, and a sign may stand before decimal digits but not before '$'.
// Hexadecimal is read as a 32-bit pattern, so "$FFFFFFFF" gives -1 and "$80000000" the smallest
// integer, while a value needing a 33rd bit is refused. Leading zeros do not count towards that:
// "$000000010" is 16.
TEST(IntegerFromText, TakesWhatTheNumberBoxesAccept) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // The smallest integer is written -2147483647 - 1 because 2147483648 does not fit an int, and
    // the minus sign would be applied to that literal only afterwards.
    const Case cases[] = {
        {"5", true, 5},
        {"   42", true, 42},
        {"+7", true, 7},
        {"-3", true, -3},
        {"  -0", true, 0},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"$1f", true, 31},
        {"$1F", true, 31},
        {"  $7FFFFFFF", true, 2147483647},
        {"$FFFFFFFF", true, -1},
        {"$80000000", true, -2147483647 - 1},
        {"$000000010", true, 16},
        {"$100000000", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"-$10", false, 0},
        {"$-10", false, 0},
        {"+-1", false, 0},
        {"12 ", false, 0},
        {"12abc", false, 0},
        {"$1G", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
        {"\t5", false, 0},
        {"- 5", false, 0},
        {"１２", false, 0}, // full-width digits
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        // A start value that no row expects shows whether a refused text leaves the output alone:
        // the second check wants 12345 back on failure, not 0.
        std::int32_t value = 12345;
        EXPECT_EQ(IntegerFromText(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

// The pages find their controls by the names of the layout: a control a page uses that the
// layout lacks, or gives another kind, stops the dialog at its creation instead of leaving
// a page that works on nothing.
TEST(PropertyPages, FindEveryControlTheyUseInTheLayoutByNameAndKind) {
    TProgram program; // not started: the pages find their controls before any part exists
    test::MemPropertyDialog property;
    test::MemAboutDialog about;
    EXPECT_NO_THROW({ TPropertyForm form(property, CommandTable(), program); });
    test::FakeScreen screen;
    EXPECT_NO_THROW({ TAboutForm form(about, screen); });

    struct Case {
        const char* name;
        bool drop; // else it becomes a label
    };
    // The rows with true leave the control out; those with false keep the name but turn it into a
    // label, so a lookup by name alone would pass them wrongly. Check boxes, radio buttons, edits,
    // lists and push buttons are all represented.
    const Case cases[] = {{"lstKeys", true},    {"chkAndmore", true},    {"edtMaxCount", true},
                          {"btnSave", true},    {"rbtDivChrNone", true}, {"edtPosY", false},
                          {"lstStroke", false}, {"btnOk", false}};
    for (const Case& c : cases) {
        std::vector<res::DialogControlSpec> rows;
        for (res::DialogControlSpec row : res::PropertyFormSpec().Controls) {
            // Comparing through string_view compares the characters; two const char pointers would
            // compare addresses.
            if (c.name == std::string_view(row.Name)) {
                if (c.drop) continue;
                row.Kind = res::DialogControlKind::Label;
            }
            rows.push_back(row);
        }
        res::DialogSpec spec = res::PropertyFormSpec();
        spec.Controls = rows;
        test::MemDialog dialog(spec, 500);
        // The exception has to come from the constructor itself, since nothing is shown or clicked
        // here.
        EXPECT_THROW({ TPropertyForm form(dialog, CommandTable(), program); }, std::logic_error)
            << c.name;
    }
}

// The dialog's window as its host runs it: FormShow each time it goes from hidden to shown,
// FormHide each time it goes from shown to hidden, in the middle of the call that does it.
class HostedForm : public TForm {
  public:
    // Keeps a reference and owns nothing, so the wrapped form must outlive this object.
    explicit HostedForm(TMemForm& inner) : inner_(inner) {}
    Hwnd Handle() const override { return inner_.Handle(); }
    bool Visible() const override { return inner_.Visible(); }
    // The old state is read before the change, because afterwards a real transition could not be
    // told from a repeat. Showing twice in a row therefore calls OnShown once. The callback runs
    // after the inner form has switched, so code in it already sees the new Visible(), and it
    // finishes before the caller goes on.
    void SetVisible(bool visible) override {
        const bool was = inner_.Visible();
        inner_.SetVisible(visible);
        if (visible && !was && OnShown) OnShown();
        if (!visible && was && OnHidden) OnHidden();
    }
    void SetFocus() override { inner_.SetFocus(); }
    bool Focused() const override { return inner_.Focused(); }
    void SetCaption(const Utf8Text& caption) override { inner_.SetCaption(caption); }
    void SetCaptionText(const TClipEntry& caption) override { inner_.SetCaptionText(caption); }
    TBounds Bounds() const override { return inner_.Bounds(); }
    void SetLeft(int left) override { inner_.SetLeft(left); }
    void SetTop(int top) override { inner_.SetTop(top); }
    void SetWidth(int width) override { inner_.SetWidth(width); }
    void SetHeight(int height) override { inner_.SetHeight(height); }
    int ClientWidth() const override { return inner_.ClientWidth(); }
    int ClientHeight() const override { return inner_.ClientHeight(); }
    void PostToSelf(UInt message, WParam wParam, LParam lParam) override {
        inner_.PostToSelf(message, wParam, lParam);
    }
    // Both are empty until the fixture fills them, and SetVisible tests for that; calling an empty
    // std::function would throw.
    std::function<void()> OnShown, OnHidden;

  private:
    TMemForm& inner_;
};

// Compares the settings field by field. Sitting in the unnamed namespace, it is found by a plain a
// == b in these tests but not by the argument-dependent lookup inside EXPECT_EQ, so whole records
// are compared with EXPECT_TRUE(a == b).
bool operator==(const TWndPos& a, const TWndPos& b) {
    return a.Pos == b.Pos && a.Scale == b.Scale && a.Correct == b.Correct && a.PosX == b.PosX &&
           a.PosY == b.PosY && a.ForeGround == b.ForeGround;
}

// A started program with the property dialog, shown by command 8 as the user opens it.
class PropertyFormTest : public test::ProgramTest {
  protected:
    // The order matters: the screen and the window stack are in place before the program starts,
    // and the form is built on a program that is already running. The callbacks use Dialog, so
    // they are set once it exists and before anything can show the window.
    void SetUp() override {
        Prog.Platform.Screen = &Screen;
        Windows.Stack({{FormWnd.Handle()}, {Editor}});
        StartProgram();
        Dlg.HostIn(Window);
        Dialog = std::make_unique<TPropertyForm>(Dlg, CommandTable(), Prog);
        Window.OnShown = [this] { Dialog->FormShow(); };
        Window.OnHidden = [this] { Dialog->FormHide(); };
        // Counts the clicks on this button, including the one FormShow causes when it selects
        // normal commands; the first show therefore brings the count to 1 without a user click.
        Dlg.Check("rbtNormal").OnClick = [this] { ++NormalClicks; };
        // The program is given the wrapper, not Dlg.Form. With the bare form, showing and hiding
        // would run neither FormShow nor FormHide, and the pages would never be filled.
        PropertyForm = &Window;
    }
    // The global pointer is cleared first, since the window it names dies with the fixture. A test
    // may end with the hook in and with uninstalling set to fail, so success is restored before
    // the hook is taken out; otherwise it would still count as installed.
    void TearDown() override {
        PropertyForm = nullptr;
        Hook.UnInstallResult = true;
        UninstallHookIfInstalled(Hook);
    }

    void Open() { DoCommand(8); }
    // The user presses a key in the dialog; the key afterwards (0 when consumed).
    std::uint16_t Press(std::uint16_t key, std::uint8_t shift = 0) {
        // FormKeyDown changes the key through its parameter, so this local copy holds the result:
        // 0 when the dialog used the key, the original code when it goes on to the control.
        Dialog->FormKeyDown(key, shift);
        return key;
    }
    // Copies so that the history holds e1 (oldest) to eN (newest).
    void FillHistory(int n) {
        for (int i = 1; i <= n; ++i)
            OtherProgramCopies("e" + std::to_string(i));
    }
    // Walks the history itself from Head, which is the newest entry, so the result reads newest
    // first. Tests compare it with ClipBox.Items() to see that the list on screen was cut along
    // with the data.
    std::vector<AnsiText> HistoryEntries() {
        std::vector<AnsiText> out;
        for (TBNode* p = ClipList->Head; p; p = p->Next)
            out.push_back(NodeAt<TClipNode>(p)->Entry.Ansi);
        return out;
    }
    // Whatever OK did to the foreground: the list window first, then command 3's return.
    void ForgetCalls() {
        // Drops recordings, not state: an installed hook stays installed and a topmost window
        // stays topmost. Registry and file writes are not touched here; tests that count those
        // clear them on their own.
        Windows.ForegroundCalls.clear();
        Windows.TopmostCalls.clear();
        Hook.Installed.clear();
        Hook.Uninstalls = 0;
        App.Boxes.clear();
    }
    // The comparison is exact: these two calls in this order and no third. Foreground calls left
    // from before the click would make it false, so ForgetCalls has to come first.
    bool Command3Ran() {
        return Windows.ForegroundCalls == std::vector<Hwnd>{FormWnd.Handle(), Editor};
    }

    test::FakeScreen Screen;
    test::MemPropertyDialog Dlg;
    // Bound to Dlg.Form, so Dlg must be declared above it. Members are destroyed from the bottom
    // up, which takes Dialog away before the window and the controls it works on.
    HostedForm Window{Dlg.Form};
    // A pointer because the form can be built only in SetUp, after the program has started.
    std::unique_ptr<TPropertyForm> Dialog;
    int NormalClicks = 0;
    Hwnd Editor = FakeHwnd(40);
};

TEST_F(PropertyFormTest, ShowCentresTheDialogAndPutsTheKeyPageOnNormalCommands) {
    Screen.W = 1366;
    Screen.H = 768;
    // A half is rounded to the even neighbour, which is why 215.5 goes up and 208.5 goes down.
    // With the screen's centre at 683 and 384, the dialog lands at left 467 and top 176; rounding
    // both halves up would give 175 for the top.
    Dlg.Form.SetWidth(431);  // 215.5 -> 216
    Dlg.Form.SetHeight(417); // 208.5 -> 208
    Open();
    EXPECT_TRUE(Dlg.Form.Visible());
    EXPECT_EQ(Dlg.Form.Bounds().Left, 683 - 216);
    EXPECT_EQ(Dlg.Form.Bounds().Top, 384 - 208);
    EXPECT_TRUE(Dlg.Check("rbtNormal").Checked());
    EXPECT_EQ(NormalClicks, 1);

    // Reopened after the user went to another kind of command: normal commands again.
    Dlg.Check("rbtHotkey").Click();
    Dlg.Button("btnCancel").Click();
    // Moved off centre while hidden, so that the position checked after the next show cannot
    // simply be left over from the first one.
    Dlg.Form.SetLeft(5);
    Open();
    EXPECT_TRUE(Dlg.Check("rbtNormal").Checked());
    EXPECT_EQ(NormalClicks, 2);
    EXPECT_EQ(Dlg.Form.Bounds().Left, 683 - 216) << "centred on every show";
}

TEST_F(PropertyFormTest, ShowFillsBothPagesFromTheSettings) {
    WndPos = TWndPos{};
    WndPos.Pos = 7;
    WndPos.Scale = 2;
    // 13 in all: bit 1 is the title bar, 4 the scroll bars and 8 the offsets. Bit 2 is absent, so
    // the box for title bar with menu must stay clear.
    WndPos.Correct = 1 | 4 | 8;
    WndPos.PosX = -5;
    WndPos.PosY = 12;
    WndPos.ForeGround = 1;
    Options.MaxCount = 30;
    Options.DivChr = 2;
    Options.ViewInTitle = true;
    Open();
    EXPECT_EQ(Dlg.Edit("edtMaxCount").Text(), "30");
    EXPECT_TRUE(Dlg.Check("chkViewInTitle").Checked());
    EXPECT_TRUE(Dlg.Check("rbtTab").Checked());
    EXPECT_TRUE(Dlg.Check("rbtRightTop").Checked());
    EXPECT_TRUE(Dlg.Check("rbtHeight").Checked());
    EXPECT_TRUE(Dlg.Check("chkCorrect").Checked());
    EXPECT_TRUE(Dlg.Check("chkTitlebar").Checked());
    EXPECT_FALSE(Dlg.Check("chkTitlebarMenu").Checked());
    EXPECT_TRUE(Dlg.Check("chkScrollbar").Checked());
    EXPECT_TRUE(Dlg.Check("chkAndmore").Checked());
    EXPECT_TRUE(Dlg.Edit("edtPosX").Enabled());
    EXPECT_EQ(Dlg.Edit("edtPosX").Text(), "-5");
    EXPECT_EQ(Dlg.Edit("edtPosY").Text(), "12");
    EXPECT_TRUE(Dlg.Check("chkForeGround").Checked());

    // OK without a change gives back exactly what was shown.
    const TWndPos before = WndPos;
    // Cleared before the click so that the empty ForegroundCalls below speaks for OK alone. OK
    // rebuilds the whole record from the controls, so this round trip also shows that no field is
    // lost or altered on the way.
    ForgetCalls();
    Dlg.Button("btnOk").Click();
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_TRUE(WndPos == before);
    EXPECT_EQ(Options.MaxCount, 30);
    EXPECT_EQ(Options.DivChr, 2);
    EXPECT_TRUE(Options.ViewInTitle);
    EXPECT_TRUE(Windows.ForegroundCalls.empty()) << "nothing changed: no return";
}

TEST_F(PropertyFormTest, StoredCorrectionBitsShowAsTheirBoxes) {
    struct Case {
        std::uint16_t correct;
        bool on, titlebar, titlebarMenu, scrollbar, andmore;
        std::uint16_t afterOk;
    };
    // Any stored value but 0 checks the main box. Bits 1 and 2 share two boxes: 1 alone is the
    // title bar, 3 is title bar with menu, and 2 alone matches neither. OK then builds the number
    // from the boxes rather than keeping the stored one, so 16, which no box stands for, comes out
    // as 0 although the main box was checked.
    const Case cases[] = {
        {0, false, false, false, false, false, 0},
        {1, true, true, false, false, false, 1},
        {3, true, false, true, false, false, 3},
        {2, true, false, false, false, false, 0}, // a menu bar without a title bar is dropped
        {4 | 8, true, false, false, true, true, 4 | 8},
        {16, true, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // What the previous case left checked must not show through.
        WndPos.Correct = c.correct;
        Open();
        EXPECT_EQ(Dlg.Check("chkCorrect").Checked(), c.on) << c.correct;
        EXPECT_EQ(Dlg.Check("chkTitlebar").Checked(), c.titlebar) << c.correct;
        EXPECT_EQ(Dlg.Check("chkTitlebarMenu").Checked(), c.titlebarMenu) << c.correct;
        EXPECT_EQ(Dlg.Check("chkScrollbar").Checked(), c.scrollbar) << c.correct;
        EXPECT_EQ(Dlg.Check("chkAndmore").Checked(), c.andmore) << c.correct;
        // Everything that depends on the main box is enabled or disabled together with it,
        // whichever of the smaller boxes are checked.
        for (const TEnablable* box : std::initializer_list<const TEnablable*>{
                 &Dlg.Check("chkTitlebar"), &Dlg.Check("chkTitlebarMenu"),
                 &Dlg.Check("chkScrollbar"), &Dlg.Check("chkAndmore"), &Dlg.Edit("edtPosX"),
                 &Dlg.Edit("edtPosY"), &Dlg.Label("Label1"), &Dlg.Label("Label2"),
                 &Dlg.Label("Label3")})
            EXPECT_EQ(box->Enabled(), c.on) << c.correct;
        // These three labels do not belong to the correction group and stay enabled even with
        // Correct at 0.
        EXPECT_TRUE(Dlg.Label("Label4").Enabled() && Dlg.Label("Label5").Enabled() &&
                    Dlg.Label("Label6").Enabled());
        Dlg.Button("btnOk").Click();
        EXPECT_EQ(WndPos.Correct, c.afterOk) << c.correct;
    }
}

TEST_F(PropertyFormTest, CorrectionIsBuiltFromTheBoxesAndDroppedWithTheMainBox) {
    Open();
    // Correct starts at 0, so this click turns the main box on and enables the boxes below it.
    Dlg.Check("chkCorrect").Click();
    Dlg.Check("chkScrollbar").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(WndPos.Correct, 4) << "scroll bars only";

    Open();
    // The two title-bar boxes exclude each other, either way round.
    Dlg.Check("chkTitlebarMenu").Click();
    // Checking one title-bar box clears the other. After the third click title bar with menu is
    // left, worth 3; with the scroll bars still checked from the stored 4, and 8 for the offsets,
    // OK gives 15.
    Dlg.Check("chkTitlebar").Click();
    EXPECT_FALSE(Dlg.Check("chkTitlebarMenu").Checked());
    Dlg.Check("chkTitlebarMenu").Click();
    EXPECT_FALSE(Dlg.Check("chkTitlebar").Checked());
    Dlg.Check("chkAndmore").Click();
    Dlg.Edit("edtPosX").Type("-7");
    // The offset boxes accept what IntegerFromText accepts: a leading blank and hexadecimal, so
    // this is 16.
    Dlg.Edit("edtPosY").Type(" $10");
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(WndPos.Correct, 3 | 4 | 8);
    EXPECT_EQ(WndPos.PosX, -7);
    EXPECT_EQ(WndPos.PosY, 16);

    // Off, whatever the boxes below show; the offsets keep their values.
    Open();
    // Turning the main box off disables the smaller boxes but leaves their marks, so a user who
    // turns it on again before OK loses nothing.
    Dlg.Check("chkCorrect").Click();
    EXPECT_FALSE(Dlg.Check("chkScrollbar").Enabled());
    EXPECT_TRUE(Dlg.Check("chkScrollbar").Checked());
    // Not read, because the correction is off: OK leaves the stored -7 in place instead of taking
    // 99.
    Dlg.Edit("edtPosX").Type("99");
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(WndPos.Correct, 0);
    EXPECT_EQ(WndPos.PosX, -7);
    // The next show fills the boxes from the stored 0, so the marks that were merely disabled are
    // now gone, while the offset comes back from its own field.
    Open();
    EXPECT_FALSE(Dlg.Check("chkTitlebarMenu").Checked() || Dlg.Check("chkScrollbar").Checked() ||
                 Dlg.Check("chkAndmore").Checked());
    EXPECT_EQ(Dlg.Edit("edtPosX").Text(), "-7");
}

TEST_F(PropertyFormTest, TheCheckedButtonsGiveThePlacementAndTheDivider) {
    // Holds a reference to a control of Dlg, which outlives the tables below.
    struct Pick {
        TMemCheckable& button;
        int value;
    };
    const Pick positions[] = {{Dlg.Check("rbtPosNone"), 0},    {Dlg.Check("rbtLeft"), 1},
                              {Dlg.Check("rbtRight"), 2},      {Dlg.Check("rbtTop"), 3},
                              {Dlg.Check("rbtBottom"), 4},     {Dlg.Check("rbtLeftTop"), 5},
                              {Dlg.Check("rbtLeftBottom"), 6}, {Dlg.Check("rbtRightTop"), 7},
                              {Dlg.Check("rbtRightBottom"), 8}};
    for (const Pick& p : positions) {
        Open();
        p.button.Click();
        Dlg.Button("btnOk").Click();
        EXPECT_EQ(WndPos.Pos, p.value);
        // Reads the stored number back into the buttons, the reverse of what OK just did. The
        // dialog stays open into the next pass; HostedForm runs FormShow again only after a hide,
        // and the click there works on the pages as they stand.
        Open();
        EXPECT_TRUE(p.button.Checked()) << p.value;
    }
    // The "none" buttons come last in this table and the next, so that storing 0 is a change from
    // 3 and not just the starting value.
    const Pick scales[] = {{Dlg.Check("rbtWidth"), 1},
                           {Dlg.Check("rbtHeight"), 2},
                           {Dlg.Check("rbtBoth"), 3},
                           {Dlg.Check("rbtScaleNone"), 0}};
    const Pick dividers[] = {{Dlg.Check("rbtReturn"), 1},
                             {Dlg.Check("rbtTab"), 2},
                             {Dlg.Check("rbtIntTab"), 3},
                             {Dlg.Check("rbtDivChrNone"), 0}};
    for (int i = 0; i < 4; ++i) {
        Open();
        scales[i].button.Click();
        dividers[i].button.Click();
        Dlg.Button("btnOk").Click();
        EXPECT_EQ(WndPos.Scale, scales[i].value);
        EXPECT_EQ(Options.DivChr, dividers[i].value);
    }
}

TEST_F(PropertyFormTest, AStoredValueNoButtonStandsForChecksNoneAndOkKeepsIt) {
    // A first show with ordinary values leaves a button checked in each of the three groups.
    // Without it the check below could pass merely because nothing had been checked yet.
    WndPos.Pos = 5;
    WndPos.Scale = 1;
    Options.DivChr = 1;
    Open();
    Dlg.Button("btnCancel").Click();

    WndPos.Pos = 9;
    WndPos.Scale = 4;
    Options.DivChr = 7;
    Open();
    for (const TMemRadioGroup* group :
         {&Dlg.Group("GroupBox2"), &Dlg.Group("GroupBox4"), &Dlg.Group("GroupBox5")})
        for (const TMemCheckable* button : group->Members)
            EXPECT_FALSE(button->Checked()) << "the choice of the earlier show is gone";
    // With no button checked in a group, OK has no new value for it and keeps the stored one.
    // Falling back to 0 would wipe a setting the user never touched.
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(WndPos.Pos, 9);
    EXPECT_EQ(WndPos.Scale, 4);
    EXPECT_EQ(Options.DivChr, 7);
}

TEST_F(PropertyFormTest, OkCutsTheHistoryToTheNewLengthFromTheOldEnd) {
    struct Case {
        int entries;
        const char* length;
        std::vector<AnsiText> kept; // newest first
    };
    const Case cases[] = {
        {8, "5", {"e8", "e7", "e6", "e5", "e4"}},
        {3, "5", {"e3", "e2", "e1"}},
        {8, "20", {"e8", "e7", "e6", "e5", "e4", "e3", "e2", "e1"}},
        {8, "1", {"e8"}},
    };
    for (const Case& c : cases) {
        // Length and history are both reset, because the previous case shortened them. With a
        // length of 5 left from the first case, a later one could not start with eight entries.
        DoCommand(7); // an empty history for each case
        Options.MaxCount = 10;
        FillHistory(c.entries);
        Open();
        Dlg.Edit("edtMaxCount").Type(c.length);
        // OK drops entries from the tail until the count fits: from eight to five, e1, e2 and e3
        // go. A history already short enough, as in the second case, is left whole.
        Dlg.Button("btnOk").Click();
        EXPECT_EQ(Options.MaxCount, std::stoi(c.length));
        EXPECT_EQ(HistoryEntries(), c.kept) << c.entries << " -> " << c.length;
        EXPECT_EQ(ClipBox.Items(), c.kept) << c.entries << " -> " << c.length;
    }
}

TEST_F(PropertyFormTest, AHistoryLongerThanItsLengthIsCutAlsoWhenTheLengthGrows) {
    // Filled while the length is still 10, so all eight entries go in; setting MaxCount directly
    // afterwards cuts nothing.
    FillHistory(8);
    Options.MaxCount = 3; // as a stored length smaller than the stored history leaves it
    Open();
    Dlg.Edit("edtMaxCount").Type("6");
    // The cut depends on how many entries there are, not on whether the length went down. From 3
    // to 6 the length grows, yet e1 and e2 must go; cutting only on a smaller length would leave
    // eight entries in a history of six.
    Dlg.Button("btnOk").Click();
    const std::vector<AnsiText> kept{"e8", "e7", "e6", "e5", "e4", "e3"};
    EXPECT_EQ(HistoryEntries(), kept);
    EXPECT_EQ(ClipBox.Items(), kept);
}

TEST_F(PropertyFormTest, ALengthThatIsNoIntegerComesBackOnLeavingTheBox) {
    Options.MaxCount = 10;
    Open();
    Dlg.Edit("edtMaxCount").Type("abc");
    // Leaving the box checks only whether the text is an integer and otherwise puts back the
    // length in effect. The range is left to OK, so "0" survives here and no message appears.
    Dlg.Edit("edtMaxCount").Leave();
    EXPECT_EQ(Dlg.Edit("edtMaxCount").Text(), "10");
    Dlg.Edit("edtMaxCount").Type("0");
    Dlg.Edit("edtMaxCount").Leave();
    EXPECT_EQ(Dlg.Edit("edtMaxCount").Text(), "0") << "an integer stays until OK judges it";
    EXPECT_TRUE(App.Boxes.empty());
}

TEST_F(PropertyFormTest, OkWithAWrongNumberNamesItAndAppliesNothing) {
    struct Case {
        const char* maxCount;
        bool offsets;
        const char* x;
        const char* y;
        // The control expected to get the focus; it belongs to Dlg and is not owned here.
        TMemEdit* box;
        int page;
        const char* message;
    };
    const char* lengthMessage = "履歴の個数には 1 から 4000000 までの整数を入力してください";
    const char* xMessage = "横方向(x) には -32768 から 32767 までの整数を入力してください";
    const char* yMessage = "縦方向(y) には -32768 から 32767 までの整数を入力してください";
    // The numbers are judged in the order length, x, y, and the first wrong one is reported: the
    // row with "0", "x" and "x" names the length. Rows without offsets leave the correction off,
    // so their empty x and y are never looked at.
    const Case cases[] = {
        {"0", false, "", "", &Dlg.Edit("edtMaxCount"), EditPage, lengthMessage},
        {"-3", false, "", "", &Dlg.Edit("edtMaxCount"), EditPage, lengthMessage},
        {"abc", false, "", "", &Dlg.Edit("edtMaxCount"), EditPage, lengthMessage},
        {"", false, "", "", &Dlg.Edit("edtMaxCount"), EditPage, lengthMessage},
        {"4000001", false, "", "", &Dlg.Edit("edtMaxCount"), EditPage, lengthMessage},
        {"0", true, "x", "x", &Dlg.Edit("edtMaxCount"), EditPage, lengthMessage}, // the first one
        {"5", true, "32768", "0", &Dlg.Edit("edtPosX"), WindowPage, xMessage},
        {"5", true, "", "0", &Dlg.Edit("edtPosX"), WindowPage, xMessage},
        {"5", true, "5", "x", &Dlg.Edit("edtPosY"), WindowPage, yMessage},
        {"5", true, "5", "-32769", &Dlg.Edit("edtPosY"), WindowPage, yMessage},
    };
    FillHistory(8);
    Options.ViewInTitle = true;
    WndPos.PosX = 1;
    WndPos.PosY = 2;
    for (const Case& c : cases) {
        // Taken before the dialog opens; every case must leave the record exactly like this,
        // including the offsets 1 and 2.
        const TWndPos before = WndPos;
        Open();
        ForgetCalls();
        // Changes on both pages that OK would apply, and a wrong box.
        Dlg.Check("rbtLeft").Click();
        Dlg.Check("rbtBoth").Click();
        Dlg.Check("rbtTab").Click();
        Dlg.Check("chkViewInTitle").Click();
        Dlg.Check("chkForeGround").Click();
        if (c.offsets) {
            Dlg.Check("chkCorrect").Click();
            Dlg.Check("chkAndmore").Click();
            Dlg.Edit("edtPosX").Type(c.x);
            Dlg.Edit("edtPosY").Type(c.y);
        }
        Dlg.Edit("edtMaxCount").Type(c.maxCount);
        // A page that holds none of the number boxes is put in front, so the page checked below
        // can only have come from OK bringing up the wrong box.
        Dlg.Tabs("PageControl1").SetActivePage(KeyPage);
        Dlg.Button("btnOk").Click();

        // ASSERT rather than EXPECT, because the next lines index the first box and must not run
        // on an empty list.
        ASSERT_EQ(App.Boxes.size(), 1u) << c.maxCount << " " << c.x << " " << c.y;
        EXPECT_EQ(App.Boxes[0].text, c.message);
        EXPECT_EQ(App.Boxes[0].owner, Dlg.Form.Handle());
        EXPECT_TRUE(Dlg.Form.Visible()) << "the dialog stays open";
        EXPECT_TRUE(c.box->Focused());
        EXPECT_EQ(Dlg.Tabs("PageControl1").ActivePage(), c.page) << "the box is in front";
        EXPECT_EQ(Dlg.Edit("edtMaxCount").Text(), c.maxCount) << "what the user typed stays";
        EXPECT_TRUE(WndPos == before);
        EXPECT_EQ(Options.MaxCount, 10);
        EXPECT_EQ(Options.DivChr, 0);
        EXPECT_TRUE(Options.ViewInTitle);
        EXPECT_EQ(HistoryEntries().size(), 8u);
        EXPECT_TRUE(Hook.Installed.empty());
        EXPECT_TRUE(Windows.ForegroundCalls.empty());
        EXPECT_TRUE(Windows.TopmostCalls.empty());
        // Closing throws the typed values away, so the next case starts from pages filled afresh.
        Dlg.Button("btnCancel").Click();
    }
}

TEST_F(PropertyFormTest, NumbersAreTakenToTheEndsOfTheirRanges) {
    Open();
    // Both ends are inclusive. The texts also carry a blank with a plus sign, and hexadecimal:
    // "$7FFF" is 32767, the largest offset.
    Dlg.Edit("edtMaxCount").Type(" +4000000");
    Dlg.Check("chkCorrect").Click();
    Dlg.Check("chkAndmore").Click();
    Dlg.Edit("edtPosX").Type("-32768");
    Dlg.Edit("edtPosY").Type("$7FFF");
    Dlg.Button("btnOk").Click();
    EXPECT_TRUE(App.Boxes.empty());
    EXPECT_EQ(Options.MaxCount, 4000000);
    EXPECT_EQ(WndPos.PosX, -32768);
    EXPECT_EQ(WndPos.PosY, 32767);

    // Without 'さらに行う' the offsets are neither read nor judged.
    Open();
    // Correct was stored as 8, so this click clears the one smaller box that was checked. The main
    // box stays on but is worth nothing by itself, which gives 0 below, and "far" is passed over,
    // leaving -32768 stored.
    Dlg.Check("chkAndmore").Click();
    Dlg.Edit("edtPosX").Type("far");
    Dlg.Button("btnOk").Click();
    EXPECT_TRUE(App.Boxes.empty());
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_EQ(WndPos.PosX, -32768);
    EXPECT_EQ(WndPos.Correct, 0);
}

// A user with a long history changes something on another page and presses OK: the length
// in the box, whatever it is, does not stand in the way.
TEST_F(PropertyFormTest, ALongHistoryLengthInEffectDoesNotKeepOkFromApplying) {
    struct Case {
        std::int32_t stored;
        const char* typed; // nullptr: the box as the dialog filled it
        std::int32_t applied;
        bool refused;
    };
    // A number equal to the stored length passes even above the usual limit of 4000000, so
    // 50000000 left in the box does not block OK. One more than that is refused, while going down
    // to 1000 is an ordinary change.
    const Case cases[] = {
        {1000000, nullptr, 1000000, false},
        {1000000, "2000000", 2000000, false},
        // Stored beyond what the dialog offers (by hand, in the registry): kept as it is,
        // but not raised further, nor typed anew.
        {50000000, nullptr, 50000000, false},
        {50000000, "50000001", 50000000, true},
        {50000000, "1000", 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + (c.typed ? c.typed : "-"));
        App.Boxes.clear();
        Options.MaxCount = c.stored;
        Open();
        // A change unrelated to the length: it shows whether OK applied the pages (2) or was
        // stopped by the number (0).
        Dlg.Check("rbtTab").Click();
        if (c.typed) Dlg.Edit("edtMaxCount").Type(c.typed);
        Dlg.Button("btnOk").Click();
        EXPECT_EQ(App.Boxes.size(), c.refused ? 1u : 0u);
        EXPECT_EQ(Options.MaxCount, c.applied);
        EXPECT_EQ(Options.DivChr, c.refused ? 0 : 2);
        EXPECT_EQ(Dlg.Form.Visible(), c.refused);
        // After a refusal the dialog is still open and has to be closed by hand, or the next Open
        // would not refill the box from that case's length.
        if (c.refused) Dlg.Button("btnCancel").Click();
        Options.DivChr = 0;
    }
}

TEST_F(PropertyFormTest, TheTitleFollowsTheClipboardTextOptionAtOnceOnOk) {
    Options.ViewInTitle = true;
    OtherProgramCopies("hello");
    ASSERT_EQ(FormWnd.Caption, "hello");
    Open();
    // The option stays on, so OK must not touch the title; a rewrite here could replace the text
    // the user sees for no reason.
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(FormWnd.Caption, "hello") << "still on: unchanged until the next text";

    Open();
    Dlg.Check("chkViewInTitle").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_FALSE(Options.ViewInTitle);
    // Turning the option off puts the program's own name back, and the caption is no longer marked
    // as ANSI text, the mark that clipboard text carries.
    EXPECT_EQ(FormWnd.Caption, "Mobrey");
    EXPECT_FALSE(FormWnd.CaptionIsAnsi);

    // Turned on again, the title shows the newest entry at once.
    OtherProgramCopies("newer");
    // With the option off a new copy leaves the title alone, so "newer" can reach it below only
    // through OK.
    ASSERT_EQ(FormWnd.Caption, "Mobrey");
    Open();
    Dlg.Check("chkViewInTitle").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_TRUE(Options.ViewInTitle);
    EXPECT_EQ(FormWnd.Caption, "newer");
    EXPECT_TRUE(FormWnd.CaptionIsAnsi);
}

TEST_F(PropertyFormTest, OnlyAPlacementChangeReturnsToThePreviousWindow) {
    struct Case {
        const char* change;
        std::function<void()> act;
        bool returns;
    };
    // The cases run on one program, so each click works on what the earlier cases stored. The
    // placement mode is not among them and stays 0, which is why the hook must not be touched by
    // any case.
    const Case cases[] = {
        {"divider", [this] { Dlg.Check("rbtReturn").Click(); }, false},
        {"history length", [this] { Dlg.Edit("edtMaxCount").Type("7"); }, false},
        {"title text", [this] { Dlg.Check("chkViewInTitle").Click(); }, false},
        {"front display", [this] { Dlg.Check("chkForeGround").Click(); }, true},
        {"size", [this] { Dlg.Check("rbtWidth").Click(); }, true},
        {"correction",
         [this] {
             // The main box alone would still give a correction of 0 and so no change; a smaller
             // box is needed to make the stored value differ.
             Dlg.Check("chkCorrect").Click();
             Dlg.Check("chkScrollbar").Click();
         },
         true},
    };
    for (const Case& c : cases) {
        Open();
        ForgetCalls();
        c.act();
        Dlg.Button("btnOk").Click();
        EXPECT_EQ(Command3Ran(), c.returns) << c.change;
        EXPECT_TRUE(Hook.Installed.empty() && Hook.Uninstalls == 0) << c.change;
    }
}

TEST_F(PropertyFormTest, FrontDisplayIsComparedAsYesOrNo) {
    WndPos.ForeGround = 7; // as a stored record may hold it
    Open();
    EXPECT_TRUE(Dlg.Check("chkForeGround").Checked());
    ForgetCalls();
    // The box writes plain 1 over the stored 7. Comparing the raw numbers would call that a change
    // and send the user back to the previous window without need, so both sides are taken as on or
    // off.
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(WndPos.ForeGround, 1);
    EXPECT_TRUE(Windows.ForegroundCalls.empty()) << "still on: nothing changed";
}

TEST_F(PropertyFormTest, HidingPutsTheListWindowInTheTopmostStateAsked) {
    Open();
    Dlg.Check("chkForeGround").Click();
    ForgetCalls();
    Dlg.Button("btnOk").Click();
    ASSERT_FALSE(Windows.TopmostCalls.empty());
    // The first call is the one that counts: OK also runs command 3 because the setting changed,
    // and more calls may follow from that.
    EXPECT_EQ(Windows.TopmostCalls.front().wnd, FormWnd.Handle());
    EXPECT_TRUE(Windows.TopmostCalls.front().topmost);
    EXPECT_TRUE(Windows.Topmost(FormWnd.Handle()));

    Open();
    // FormHide works from the stored setting, not from the box. Cancel has not applied the cleared
    // box, so the list window is made topmost once more.
    Dlg.Check("chkForeGround").Click(); // unchecked, then Cancel: the stored "on" counts
    ForgetCalls();
    Dlg.Button("btnCancel").Click();
    ASSERT_EQ(Windows.TopmostCalls.size(), 1u);
    EXPECT_TRUE(Windows.TopmostCalls[0].topmost);
    EXPECT_EQ(WndPos.ForeGround, 1);

    // Switched off directly in the record, so the single call on hiding has to carry false and
    // really take the window out of the topmost state.
    WndPos.ForeGround = 0;
    Open();
    ForgetCalls();
    Dlg.Button("btnCancel").Click();
    ASSERT_EQ(Windows.TopmostCalls.size(), 1u);
    EXPECT_FALSE(Windows.TopmostCalls[0].topmost);
    EXPECT_FALSE(Windows.Topmost(FormWnd.Handle()));
}

TEST_F(PropertyFormTest, TheHookFollowsThePlacementModeAcrossOk) {
    Open();
    ForgetCalls();
    Dlg.Check("rbtLeft").Click();
    Dlg.Button("btnOk").Click();
    // Going from no placement to a mode installs the hook once, for the list window. The two steps
    // below cover the rest: from mode to mode nothing is installed or removed, and back to none
    // removes it once.
    EXPECT_EQ(Hook.Installed, std::vector<Hwnd>{FormWnd.Handle()});
    EXPECT_TRUE(HookInstalled(Hook));
    EXPECT_TRUE(Command3Ran());

    Open();
    ForgetCalls();
    Dlg.Check("rbtRightTop").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_TRUE(Hook.Installed.empty()) << "from one mode to another";
    EXPECT_EQ(Hook.Uninstalls, 0);
    EXPECT_TRUE(Command3Ran());

    Open();
    ForgetCalls();
    Dlg.Check("rbtPosNone").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(Hook.Uninstalls, 1);
    EXPECT_FALSE(HookInstalled(Hook));
    EXPECT_TRUE(App.Boxes.empty());
}

TEST_F(PropertyFormTest, AFailedInstallIsToldAndTriedAgainAtTheNextOk) {
    Hook.InstallResult = false;
    Open();
    Dlg.Check("rbtBottom").Click();
    Dlg.Button("btnOk").Click();
    ASSERT_EQ(App.Boxes.size(), 1u);
    // This message has no owner window, unlike the one for a failed uninstall, which belongs to
    // the dialog.
    EXPECT_EQ(App.Boxes[0].owner, nullptr);
    EXPECT_EQ(App.Boxes[0].text, "can't install hook");
    EXPECT_EQ(App.Boxes[0].caption, "error");
    EXPECT_EQ(WndPos.Pos, 4) << "the setting stays all the same";
    EXPECT_FALSE(HookInstalled(Hook));

    // Nothing changed this time, but the mode asks for the hook.
    Hook.InstallResult = true;
    Open();
    ForgetCalls();
    // OK asks whether the mode needs a hook that is not in, not whether the mode changed. That is
    // what lets a user retry after a failure by simply pressing OK again.
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(Hook.Installed, std::vector<Hwnd>{FormWnd.Handle()});
    EXPECT_TRUE(HookInstalled(Hook));
    EXPECT_TRUE(App.Boxes.empty());

    // A mode set without a hook that never came in: nothing to take out.
    Hook.InstallResult = false;
    // This first round takes out the hook that the retry put in. The next one sets a mode whose
    // install fails, and the last returns to none; with no hook in, no uninstall may be attempted.
    Open();
    Dlg.Check("rbtPosNone").Click();
    Dlg.Button("btnOk").Click();
    Open();
    ForgetCalls();
    Dlg.Check("rbtLeft").Click();
    Dlg.Button("btnOk").Click();
    Open();
    // Also drops the message about the install that just failed, so the final count of boxes
    // covers the last OK alone.
    ForgetCalls();
    Dlg.Check("rbtPosNone").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(Hook.Uninstalls, 0);
    EXPECT_EQ(App.Boxes.size(), 0u);
}

TEST_F(PropertyFormTest, AFailedUninstallIsToldByTheDialogAndTheHookStillCountsAsIn) {
    Open();
    Dlg.Check("rbtLeft").Click();
    Dlg.Button("btnOk").Click();
    // Set after the hook is in, so the next OK has something to remove and fails at it.
    Hook.UnInstallResult = false;
    Open();
    ForgetCalls();
    Dlg.Check("rbtPosNone").Click();
    Dlg.Button("btnOk").Click();
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_EQ(App.Boxes[0].owner, Dlg.Form.Handle());
    EXPECT_EQ(App.Boxes[0].text, "Fail UnInstallHook");
    EXPECT_EQ(App.Boxes[0].caption, "error");
    // The mode is already 0 while the hook still counts as installed; the two are tracked apart.
    // If the failure cleared the hook's state, the next mode would install a second one on top of
    // it.
    EXPECT_TRUE(HookInstalled(Hook));
    EXPECT_EQ(WndPos.Pos, 0);

    // Back to a mode: the hook is still there, none is added.
    Open();
    ForgetCalls();
    Dlg.Check("rbtTop").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_TRUE(Hook.Installed.empty());
}

TEST_F(PropertyFormTest, CancelDropsThePagesAndTheNextShowRefillsThem) {
    Open();
    Dlg.Check("rbtLeft").Click();
    Dlg.Edit("edtMaxCount").Type("3");
    Dlg.Check("rbtIntTab").Click();
    // Placed after the edits and right before Cancel, so that the empty list below covers the
    // closing alone.
    ForgetCalls();
    Dlg.Button("btnCancel").Click();
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_EQ(WndPos.Pos, 0);
    EXPECT_EQ(Options.MaxCount, 10);
    EXPECT_EQ(Options.DivChr, 0);
    EXPECT_TRUE(Windows.ForegroundCalls.empty());
    Open();
    EXPECT_TRUE(Dlg.Check("rbtPosNone").Checked());
    EXPECT_EQ(Dlg.Edit("edtMaxCount").Text(), "10");
    EXPECT_TRUE(Dlg.Check("rbtDivChrNone").Checked());
}

TEST_F(PropertyFormTest, EnterPressesTheFocusedButtonOrOkAndEscCancels) {
    // Enter anywhere but on Cancel or 保存 is OK.
    Open();
    Dlg.Check("rbtRight").Click();
    // The focus is in an edit box, which has no action of its own for Enter, so the key falls to
    // OK.
    Dlg.Edit("edtPosX").SetFocus();
    EXPECT_EQ(Press(vk::Return), 0);
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_EQ(WndPos.Pos, 2);

    Open();
    Dlg.Check("rbtTop").Click();
    Dlg.Button("btnOk").SetFocus();
    // Ctrl held down makes no difference: the focused button is still pressed and the key is still
    // used up.
    EXPECT_EQ(Press(vk::Return, ssCtrl), 0);
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_EQ(WndPos.Pos, 3);

    Open();
    Dlg.Check("rbtLeft").Click();
    Dlg.Button("btnCancel").SetFocus();
    EXPECT_EQ(Press(vk::Return), 0);
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_EQ(WndPos.Pos, 3) << "Enter on Cancel cancels";

    Open();
    Dlg.Check("rbtLeft").Click();
    Dlg.Button("btnSave").SetFocus();
    // Earlier writes are dropped, so the check that the list is not empty proves that this key
    // press saved.
    Reg.Writes.clear();
    EXPECT_EQ(Press(vk::Return), 0);
    EXPECT_TRUE(Dlg.Form.Visible()) << "Enter on 保存 saves and stays";
    EXPECT_EQ(WndPos.Pos, 1);
    EXPECT_FALSE(Reg.Writes.empty());

    // Chosen after the save and then dropped by Esc, so the mode stays at the saved 1 and does not
    // become 4.
    Dlg.Check("rbtBottom").Click();
    Dlg.Edit("edtMaxCount").SetFocus();
    EXPECT_EQ(Press(vk::Escape), 0);
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_EQ(WndPos.Pos, 1);

    // Other keys go on to the control.
    Open();
    EXPECT_EQ(Press('A'), 'A');
    EXPECT_EQ(Press(vk::Tab), vk::Tab);
    EXPECT_TRUE(Dlg.Form.Visible());
}

TEST_F(PropertyFormTest, EnterOnAWrongNumberKeepsTheDialogOpen) {
    Open();
    Dlg.Edit("edtMaxCount").Type("0");
    // The key is used up even though OK was refused; passed on, it would reach the edit box as
    // well.
    EXPECT_EQ(Press(vk::Return), 0);
    EXPECT_TRUE(Dlg.Form.Visible());
    EXPECT_TRUE(Dlg.Edit("edtMaxCount").Focused());
    ASSERT_EQ(App.Boxes.size(), 1u);
}

TEST_F(PropertyFormTest, SaveAppliesAndStoresWithoutClosing) {
    FillHistory(8);
    Open();
    Dlg.Check("rbtLeftBottom").Click();
    // Saving also refills the pages from the settings, so this text comes back below as a plain
    // "4".
    Dlg.Edit("edtMaxCount").Type(" +4");
    Dlg.Check("chkCorrect").Click();
    Dlg.Check("chkTitlebar").Click();
    Dlg.Check("chkCorrect").Click(); // off again: the title bar box is not kept
    ForgetCalls();
    Files.Written.clear();
    Dlg.Button("btnSave").Click();

    EXPECT_TRUE(Dlg.Form.Visible());
    EXPECT_TRUE(Windows.ForegroundCalls.empty()) << "the focus stays in the dialog";
    // The topmost state is set when the dialog hides, and saving does not hide it; the hook, by
    // contrast, is installed at once because the mode went from 0 to 6.
    EXPECT_TRUE(Windows.TopmostCalls.empty());
    EXPECT_EQ(Hook.Installed, std::vector<Hwnd>{FormWnd.Handle()});
    EXPECT_EQ(WndPos.Pos, 6);
    EXPECT_EQ(Options.MaxCount, 4);
    EXPECT_EQ(HistoryEntries().size(), 4u);

    // The registry and the files hold what the dialog now shows.
    EXPECT_EQ(Reg.Keys.at(ClipOptionKey).at("MaxCount").Data, test::FakeRegistry::Dword(4).Data);
    const auto& stored = Reg.Keys.at(PositionKey).at("WndPos").Data;
    // The length is asserted before the bytes are indexed. The 16-bit fields come first, low byte
    // in front: byte 0 belongs to Pos and byte 4 to Correct.
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored[0], 6);
    EXPECT_EQ(stored[4], 0) << "no correction";
    EXPECT_FALSE(Files.Written.empty());
    EXPECT_EQ(Dlg.Edit("edtMaxCount").Text(), "4");
    EXPECT_FALSE(Dlg.Check("chkTitlebar").Checked());

    // A wrong box saves nothing.
    Reg.Writes.clear();
    Files.Written.clear();
    // The numbers are judged before anything is written, so neither the registry nor a file may
    // see part of this save.
    Dlg.Edit("edtMaxCount").Type("x");
    Dlg.Button("btnSave").Click();
    EXPECT_TRUE(Reg.Writes.empty());
    EXPECT_TRUE(Files.Written.empty());
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_TRUE(Dlg.Edit("edtMaxCount").Focused());
}

TEST_F(PropertyFormTest, AFailedSaveFromTheDialogIsToldInFrontOfIt) {
    Open();
    ForgetCalls();
    Files.FailWrites = {{"UsrHtKey.200", WriteError::Denied}};
    Dlg.Button("btnSave").Click();
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_EQ(App.Boxes[0].owner, Window.Handle()) << "owned by the topmost dialog, not below it";
    // Finding the text at position 0 means the message begins with it; what follows is left open
    // here.
    EXPECT_EQ(App.Boxes[0].text.find("「UsrHtKey.200」を保存できませんでした。"), 0u);
    EXPECT_TRUE(Dlg.Form.Visible());
}

// ---- the page 詳細 ----

const char* const ThisProgram = "C:\\Program Files\\Mobrey\\Mobrey.exe";

// Gives the value's text, quotes included, or nullopt when the key or the value is missing. It
// looks up with find, since operator[] on the map would create the entry it is asking about. A
// value of another type fails the calling test but does not stop it.
std::optional<std::string> RunValue(test::FakeRegistry& reg) {
    auto key = reg.Keys.find(RunKey);
    if (key == reg.Keys.end()) return std::nullopt;
    auto value = key->second.find(RunValueName);
    if (value == key->second.end()) return std::nullopt;
    EXPECT_EQ(value->second.Type, RegType::String);
    return TextOf(value->second);
}

TEST_F(PropertyFormTest, TheStartBoxTellsWhatTheRunKeyHoldsEachTimeTheDialogOpens) {
    struct Case {
        const char* what;
        std::optional<TRegValue> stored;
        bool checked;
    };
    // The path is compared without regard to case, and an argument after the closing quote is
    // ignored. An unquoted path is taken whole in spite of its blanks. The name must match to its
    // end, so "Mobrey.exe.bak" does not count although it starts the same way.
    const Case cases[] = {
        {"no value", std::nullopt, false},
        {"this program, quoted", TextValue("\"C:\\Program Files\\Mobrey\\Mobrey.exe\""), true},
        {"in another case, with an argument",
         TextValue("\"c:\\program files\\mobrey\\MOBREY.EXE\" /min"), true},
        {"bare", TextValue("C:\\Program Files\\Mobrey\\Mobrey.exe"), true},
        {"a copy elsewhere", TextValue("\"D:\\Old\\Mobrey.exe\""), false},
        {"a longer name", TextValue("\"C:\\Program Files\\Mobrey\\Mobrey.exe.bak\""), false},
        {"not a string", test::FakeRegistry::Dword(1), false},
    };
    for (const Case& c : cases) {
        // Removes what the previous case stored; the case without a value depends on it.
        Reg.Keys[RunKey].erase(RunValueName);
        if (c.stored) Reg.SetValue(RunKey, RunValueName, *c.stored);
        Open();
        EXPECT_EQ(Dlg.Check("chkStartup").Checked(), c.checked) << c.what;
        Dlg.Button("btnCancel").Click();
    }
}

TEST_F(PropertyFormTest, TheStartBoxWritesTheQuotedPathOnOkAndRemovesItOnSaveNeverOnTheClick) {
    Open();
    Dlg.Check("chkStartup").Click();
    EXPECT_FALSE(RunValue(Reg)) << "not on the click";
    Dlg.Button("btnCancel").Click();
    EXPECT_FALSE(RunValue(Reg)) << "Cancel drops it";
    Open();
    EXPECT_FALSE(Dlg.Check("chkStartup").Checked());
    Dlg.Check("chkStartup").Click();
    EXPECT_EQ(Press(vk::Escape), 0);
    EXPECT_FALSE(RunValue(Reg)) << "Esc drops it";

    Open();
    Dlg.Check("chkStartup").Click();
    // The path holds a blank, so it is written in quotes; without them Windows could take
    // "C:\\Program" for the program to start.
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(RunValue(Reg), "\"" + std::string(ThisProgram) + "\"");

    Open();
    EXPECT_TRUE(Dlg.Check("chkStartup").Checked());
    Dlg.Check("chkStartup").Click();
    Dlg.Button("btnSave").Click();
    EXPECT_FALSE(RunValue(Reg));
    EXPECT_TRUE(Dlg.Form.Visible());
    EXPECT_FALSE(Dlg.Check("chkStartup").Checked());

    // Removed outside while the dialog is closed: the box follows, and OK leaves it so.
    Dlg.Check("chkStartup").Click();
    // The dialog is still open after the save, so this checks the box again and puts the value
    // back, ready to be removed from outside.
    Dlg.Button("btnOk").Click();
    ASSERT_TRUE(RunValue(Reg));
    Reg.Keys[RunKey].erase(RunValueName);
    Open();
    EXPECT_FALSE(Dlg.Check("chkStartup").Checked());
    // The box was filled from the registry, not from what the dialog last wrote, so OK sees no
    // change and does not write the value again.
    Dlg.Button("btnOk").Click();
    EXPECT_FALSE(RunValue(Reg));
}

TEST_F(PropertyFormTest, AnUncheckedBoxLeavesAnotherCopysRunValueAloneUnlessTheUserChecksIt) {
    Reg.SetValue(RunKey, RunValueName, TextValue("\"D:\\Old\\Mobrey.exe\""));
    Open();
    // The value names another copy, so the box shows unchecked. OK must not read that as a wish to
    // remove it; only after the user checks the box is the value replaced with this program's
    // path.
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(RunValue(Reg), "\"D:\\Old\\Mobrey.exe\"");
    Open();
    Dlg.Check("chkStartup").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(RunValue(Reg), "\"" + std::string(ThisProgram) + "\"");
}

TEST_F(PropertyFormTest, ARunKeyThatRefusesTheChangeIsToldAndTheOtherSettingsStillApply) {
    // The fake turns down changes to this one value, and other registry values are unaffected.
    Reg.Refused.insert(RunValueName);
    Open();
    Dlg.Check("chkStartup").Click();
    Dlg.Edit("edtMaxCount").Type("5");
    ForgetCalls();
    Dlg.Button("btnOk").Click();
    EXPECT_FALSE(RunValue(Reg));
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_EQ(App.Boxes[0].text, "Windowsの起動時に開始するように設定できませんでした。");
    // Unlike a wrong number, this failure does not hold OK back: the new length is in effect. The
    // next show reads the registry again and so finds the box unchecked.
    EXPECT_EQ(Options.MaxCount, 5);
    Open();
    EXPECT_FALSE(Dlg.Check("chkStartup").Checked()) << "the box tells the truth";
}

TEST_F(PropertyFormTest, NamesAreAddedTrimmedOnceInAnyCaseAndRemovedByChoice) {
    Open();
    auto& name = Dlg.Edit("edtExcluded");
    auto& list = Dlg.List("lstExcluded");
    auto add = [&](const char* typed) {
        name.Type(typed);
        Dlg.Button("btnAddExcluded").Click();
    };
    // Blanks around a name are cut, and "notepad" gets ".exe" added. The blank entry adds nothing
    // and brings no message. The last one differs from the first only in case, so it selects the
    // existing row, which keeps its first spelling.
    add("  KeePass.exe ");
    add("notepad");
    add("   ");
    add("keepass.EXE");
    EXPECT_EQ(list.Items(), (std::vector<Utf8Text>{"KeePass.exe", "notepad.exe"}));
    EXPECT_EQ(list.ItemIndex(), 0) << "the name already listed is shown";
    EXPECT_EQ(name.Text(), "");
    EXPECT_TRUE(name.Focused()) << "ready for the next name";
    EXPECT_TRUE(App.Boxes.empty());

    // Each holds a character no plain file name may have: a backslash, a slash, a colon or a
    // question mark. Every one brings its own message, four in all, and the list stays at two
    // names.
    for (const char* path : {"C:\\Tools\\keepass.exe", "bin/keepass.exe", "a:b.exe", "x?.exe"}) {
        add(path);
        EXPECT_EQ(list.Count(), 2) << path;
        EXPECT_EQ(name.Text(), path) << "kept for the user to correct";
    }
    ASSERT_EQ(App.Boxes.size(), 4u);
    EXPECT_EQ(App.Boxes[0].text.find("プログラムのファイル名だけを入力してください"), 0u);
    EXPECT_EQ(App.Boxes[0].owner, Window.Handle());

    // Enter in the name box adds it, and the dialog stays open.
    name.Type("Bitwarden.exe");
    // With this box in use Enter means add, not OK; otherwise typing a name and pressing Enter
    // would close the dialog without it.
    EXPECT_EQ(Press(vk::Return), 0);
    EXPECT_TRUE(Dlg.Form.Visible());
    EXPECT_EQ(list.Count(), 3);

    list.Choose(0);
    Dlg.Button("btnDeleteExcluded").Click();
    EXPECT_EQ(list.Items(), (std::vector<Utf8Text>{"notepad.exe", "Bitwarden.exe"}));
    EXPECT_EQ(list.ItemIndex(), 0) << "the next name is chosen";
    std::uint16_t key = vk::Delete;
    // Called on the list directly, not through Press, because the Delete key is handled by the
    // list and not by the dialog. The key comes back as 0, as with keys the dialog uses.
    list.OnKeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(list.Items(), (std::vector<Utf8Text>{"Bitwarden.exe"}));
    list.SetItemIndex(-1);
    Dlg.Button("btnDeleteExcluded").Click();
    EXPECT_EQ(list.Count(), 1) << "nothing chosen, nothing removed";
    EXPECT_TRUE(Options.ExcludedPrograms.empty()) << "nothing applied before OK";
}

TEST_F(PropertyFormTest, TheListIsAppliedOnOkDroppedOnCancelAndStoredOnSave) {
    Options.ExcludedPrograms = {"KeePass.exe"};
    Open();
    EXPECT_EQ(Dlg.List("lstExcluded").Items(), (std::vector<Utf8Text>{"KeePass.exe"}));
    Dlg.Edit("edtExcluded").Type("one.exe");
    Dlg.Button("btnAddExcluded").Click();
    Dlg.Button("btnCancel").Click();
    EXPECT_EQ(Options.ExcludedPrograms, (std::vector<Utf8Text>{"KeePass.exe"}));

    Open();
    EXPECT_EQ(Dlg.List("lstExcluded").Count(), 1) << "shown again as applied";
    Dlg.Edit("edtExcluded").Type("two.exe");
    Dlg.Button("btnAddExcluded").Click();
    Dlg.Button("btnOk").Click();
    EXPECT_EQ(Options.ExcludedPrograms, (std::vector<Utf8Text>{"KeePass.exe", "two.exe"}));
    // Asks for the value inside the key: OK changes the running settings and leaves the registry
    // to Save.
    EXPECT_FALSE(Reg.Keys[ClipOptionKey].count(ExcludedProgramsValueName)) << "OK writes nothing";

    Open();
    Dlg.Button("btnSave").Click();
    const TRegValue& stored = Reg.Keys.at(ClipOptionKey).at(ExcludedProgramsValueName);
    EXPECT_EQ(TextListOf(stored), (std::vector<std::string>{"KeePass.exe", "two.exe"}));
}

TEST_F(PropertyFormTest, TheTextLimitTakesOneTo1024MegabytesAndAppliesToTheNextCopy) {
    Open();
    EXPECT_EQ(Dlg.Edit("edtTextLimit").Text(), "64");
    for (const char* wrong : {"0", "1025", "-1", "", "1.5", "64MB"}) {
        App.Boxes.clear();
        Open();
        // A valid change beside the wrong limit; the length must still be 10 afterwards, since one
        // wrong box holds back all pages.
        Dlg.Edit("edtMaxCount").Type("3");
        Dlg.Edit("edtTextLimit").Type(wrong);
        // Another page is put in front so that OK has to bring up the one with the wrong box.
        Dlg.Tabs("PageControl1").SetActivePage(EditPage);
        Dlg.Button("btnOk").Click();
        EXPECT_TRUE(Dlg.Form.Visible()) << wrong;
        ASSERT_EQ(App.Boxes.size(), 1u) << wrong;
        EXPECT_EQ(App.Boxes[0].text, "テキストの上限には 1 から 1024 までの整数を入力してください");
        EXPECT_EQ(Dlg.Tabs("PageControl1").ActivePage(), DetailPage) << wrong;
        EXPECT_TRUE(Dlg.Edit("edtTextLimit").Focused()) << wrong;
        EXPECT_EQ(Options.MaxCount, 10) << "nothing applied: " << wrong;
        Dlg.Button("btnCancel").Click();
    }

    // 1024 and 1 are the inclusive ends. The order matters: the 1 MB limit stays in effect for the
    // copy made after the loop.
    for (std::uint32_t mb : {1024u, 1u}) {
        Open();
        Dlg.Edit("edtTextLimit").Type(NumberText(mb));
        Dlg.Button("btnOk").Click();
        EXPECT_FALSE(Dlg.Form.Visible());
        // The limit is held in four places, in bytes. They must agree, or a text accepted from the
        // clipboard could be refused by a list.
        for (std::size_t limit :
             {Options.TextLimit, ClipList->TextLimit, ReserveList->TextLimit, ClipText->Limit})
            EXPECT_EQ(limit, mb * MiB);
    }
    App.Boxes.clear();
    // One byte over the limit, the smallest text that must be refused; the history stays empty and
    // the user is told once.
    OtherProgramCopies(AnsiText(MiB + 1, 'x'));
    EXPECT_EQ(ClipList->Count, 0) << "refused from the next copy on";
    EXPECT_EQ(App.Boxes.size(), 1u);
    EXPECT_FALSE(Reg.Keys[ClipOptionKey].count(TextLimitValueName)) << "OK writes nothing";
    Open();
    Dlg.Button("btnSave").Click();
    // The registry holds megabytes, not bytes, so 1 MB is stored as 1.
    EXPECT_EQ(Reg.Keys.at(ClipOptionKey).at(TextLimitValueName).Data,
              test::FakeRegistry::Dword(1).Data);
}

TEST_F(PropertyFormTest, TheLimitCannotGoBelowATextTheListsHoldWhoseFilesItWouldRefuse) {
    // One byte over 2 MB in the history and one over 3 MB in the saved list. Rounded up to whole
    // megabytes they need limits of 3 and 4, so the saved list decides first.
    OtherProgramCopies(AnsiText(2 * MiB + 1, 'h'));
    ReserveList->Add(std::make_unique<TClipNode>(TClipEntry("s", WideText(3 * MiB + 1, u's'))));
    Open();
    Dlg.Edit("edtTextLimit").Type("3");
    Dlg.Button("btnOk").Click();
    EXPECT_TRUE(Dlg.Form.Visible());
    ASSERT_EQ(App.Boxes.size(), 1u);
    // 3 * 1048576 + 1 is 3,145,729, one byte for each 's' although the text is held as wide
    // characters. The smallest limit offered is that size rounded up, 4 MB, not the "about 3 MB"
    // it is described as.
    EXPECT_EQ(App.Boxes[0].text,
              "履歴か保存リストに 約 3 MB、3,145,729 バイト のテキストがあるため、"
              "テキストの上限を 4 MB より小さくできません");
    EXPECT_TRUE(Dlg.Edit("edtTextLimit").Focused());
    EXPECT_EQ(Options.TextLimit, DefaultTextLimit);

    // With the longer text gone, the history alone sets the bound: 2 is refused because of its one
    // extra byte, and 3 is accepted. The dialog stays open between the tries, so there is no need
    // to open it again.
    ReserveList->Clear();
    App.Boxes.clear();
    Dlg.Edit("edtTextLimit").Type("2");
    Dlg.Button("btnOk").Click();
    ASSERT_EQ(App.Boxes.size(), 1u) << "the history's text too";
    Dlg.Edit("edtTextLimit").Type("3");
    Dlg.Button("btnOk").Click();
    EXPECT_FALSE(Dlg.Form.Visible());
    EXPECT_EQ(ClipList->TextLimit, 3 * MiB);
}

} // namespace
} // namespace mob
