#include "dialogs/propertyform.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/screen.h"
#include "keys/keycodes.h"
#include "place/hookstate.h"
#include "place/windows.h"

namespace mob {

bool IntegerFromText(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size()) return false;

    if (text[i] == '$') {
        if (++i == text.size()) return false;
        std::uint32_t bits = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
            if (bits > 0x0FFFFFFFu) return false; // one more digit would pass 32 bits
            bits = bits << 4 | digit;
        }
        // "$FFFFFFFF" is -1: the bits as a signed 32-bit value.
        value = static_cast<std::int32_t>(bits);
        return true;
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        if (++i == text.size()) return false;
    }
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        if (n > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -n : n);
    return true;
}

namespace {

// The radio buttons of a group by the value each stands for.
template <std::size_t N> using TChoice = std::array<TCheckable*, N>;

// The button of the value; a value that has none leaves the whole group unchecked, so that
// the dialog never shows a choice that is not the stored one.
template <std::size_t N> void ShowChoice(const TChoice<N>& group, std::int64_t value) {
    if (value >= 0 && value < static_cast<std::int64_t>(N)) {
        group[static_cast<std::size_t>(value)]->SetChecked(true);
        return;
    }
    for (TCheckable* button : group)
        button->SetChecked(false);
}

// The value of the checked button; false when none is checked.
template <std::size_t N> bool CheckedChoice(const TChoice<N>& group, int& value) {
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->Checked()) {
            value = static_cast<int>(i);
            return true;
        }
    return false;
}

TChoice<9> PosChoice(TPropertyControls& c) {
    return {&c.rbtPosNone, &c.rbtLeft,       &c.rbtRight,    &c.rbtTop,        &c.rbtBottom,
            &c.rbtLeftTop, &c.rbtLeftBottom, &c.rbtRightTop, &c.rbtRightBottom};
}
TChoice<4> ScaleChoice(TPropertyControls& c) {
    return {&c.rbtScaleNone, &c.rbtWidth, &c.rbtHeight, &c.rbtBoth};
}
TChoice<4> DivChrChoice(TPropertyControls& c) {
    return {&c.rbtDivChrNone, &c.rbtReturn, &c.rbtTab, &c.rbtIntTab};
}

// What the list window's placement depends on; the front display as yes or no, since a
// stored byte other than 1 means the same as 1.
bool PlacementChanged(const TWndPos& a, const TWndPos& b) {
    return a.Pos != b.Pos || a.Scale != b.Scale || a.Correct != b.Correct || a.PosX != b.PosX ||
           a.PosY != b.PosY || (a.ForeGround != 0) != (b.ForeGround != 0);
}

} // namespace

TPropertyForm::TPropertyForm(TPropertyControls& controls, IDialogHost& host)
    : c_(controls), host_(host) {
    c_.chkCorrect.OnClick = [this] { chkCorrectClick(); };
    c_.chkTitlebar.OnClick = [this] { chkTitlebarClick(); };
    c_.chkTitlebarMenu.OnClick = [this] { chkTitlebarMenuClick(); };
    c_.edtMaxCount.OnExit = [this] { edtMaxCountExit(); };
    c_.btnOk.OnClick = [this] { btnOkClick(); };
    c_.btnCancel.OnClick = [this] { btnCancelClick(); };
    c_.btnSave.OnClick = [this] { btnSaveClick(); };
}

void TPropertyForm::FormShow() {
    CentreOnScreen(c_.Form);
    // Its click rule is the key page's: it runs when the button was not checked yet.
    c_.rbtNormal.SetChecked(true);
    FillPages();
}

void TPropertyForm::FillPages() {
    if (!host_.History()) return;
    c_.edtMaxCount.SetText(std::to_string(host_.HistoryOptions().MaxCount));
    c_.chkViewInTitle.SetChecked(host_.HistoryOptions().ViewInTitle);
    ShowChoice(DivChrChoice(c_), host_.HistoryOptions().DivChr);

    // The enabled states follow the box even when the state set below does not change it.
    chkCorrectClick();
    ShowChoice(PosChoice(c_), host_.Placement().Pos);
    ShowChoice(ScaleChoice(c_), host_.Placement().Scale);

    const std::uint16_t correct = host_.Placement().Correct;
    c_.chkCorrect.SetChecked(correct != 0);
    c_.chkTitlebar.SetChecked((correct & 1) != 0);
    if ((correct & 3) == 3) {
        c_.chkTitlebar.SetChecked(false);
        c_.chkTitlebarMenu.SetChecked(true);
    } else {
        c_.chkTitlebarMenu.SetChecked(false);
    }
    c_.chkScrollbar.SetChecked((correct & 4) != 0);
    c_.chkAndmore.SetChecked((correct & 8) != 0);

    c_.edtPosX.SetText(std::to_string(host_.Placement().PosX));
    c_.edtPosY.SetText(std::to_string(host_.Placement().PosY));
    c_.chkForeGround.SetChecked(host_.Placement().ForeGround != 0);
}

void TPropertyForm::FormHide() {
    if (!host_.ListWindow()) return;
    WindowSystem().SetTopmost(host_.ListWindow()->Handle(), host_.Placement().ForeGround != 0);
}

void TPropertyForm::FormKeyDown(std::uint16_t& key, std::uint8_t shift) {
    if (key == vk::Return) {
        key = 0;
        // A push button with the focus is pressed, as a dialog's Enter does everywhere.
        if (c_.btnCancel.Focused())
            btnCancelClick();
        else if (c_.btnSave.Focused())
            btnSaveClick();
        else
            btnOkClick();
    } else if (key == vk::Escape) {
        key = 0;
        btnCancelClick();
    }
}

void TPropertyForm::chkCorrectClick() {
    const bool on = c_.chkCorrect.Checked();
    for (TEnablable* control : std::initializer_list<TEnablable*>{
             &c_.chkTitlebar, &c_.chkTitlebarMenu, &c_.chkScrollbar, &c_.chkAndmore, &c_.edtPosX,
             &c_.edtPosY, &c_.Label1, &c_.Label2, &c_.Label3})
        control->SetEnabled(on);
}

void TPropertyForm::chkTitlebarClick() {
    if (c_.chkTitlebar.Checked()) c_.chkTitlebarMenu.SetChecked(false);
}

void TPropertyForm::chkTitlebarMenuClick() {
    if (c_.chkTitlebarMenu.Checked()) c_.chkTitlebar.SetChecked(false);
}

void TPropertyForm::edtMaxCountExit() {
    std::int32_t n = 0;
    if (!host_.History() || IntegerFromText(c_.edtMaxCount.Text(), n)) return;
    c_.edtMaxCount.SetText(std::to_string(host_.HistoryOptions().MaxCount));
}

bool TPropertyForm::ReadNumber(TEdit& box, int page, const char* name, std::int32_t low,
                               std::int32_t high, std::int32_t& value) {
    if (IntegerFromText(box.Text(), value) && value >= low && value <= high) return true;
    host_.ShowMessage(c_.Form.Handle(),
                      std::string(name) + " " + std::to_string(low) + " から " +
                          std::to_string(high) + " までの整数を入力してください",
                      "Mobrey");
    // The box can only take the focus on the page in front.
    c_.PageControl1.SetActivePage(page);
    box.SetFocus();
    return false;
}

bool TPropertyForm::ApplyPages(TWndPos& before) {
    if (!host_.History() || !host_.ListWindow()) return false;

    // Every box is read before anything changes, so a wrong one costs nothing.
    std::int32_t maxCount = 0, posX = 0, posY = 0;
    // The length already in effect stays acceptable, even one stored beyond the bound, so
    // that changes on the other pages can still be applied.
    const bool unchanged = IntegerFromText(c_.edtMaxCount.Text(), maxCount) && maxCount >= 1 &&
                           maxCount == host_.HistoryOptions().MaxCount;
    if (!unchanged &&
        !ReadNumber(c_.edtMaxCount, EditPage, "履歴の個数には", 1, MaxCountLimit, maxCount))
        return false;
    // The offsets count only with both boxes above them on.
    const bool offsets = c_.chkCorrect.Checked() && c_.chkAndmore.Checked();
    if (offsets &&
        (!ReadNumber(c_.edtPosX, WindowPage, "横方向(x) には", OffsetMin, OffsetMax, posX) ||
         !ReadNumber(c_.edtPosY, WindowPage, "縦方向(y) には", OffsetMin, OffsetMax, posY)))
        return false;

    before = host_.Placement();
    host_.HistoryOptions().MaxCount = maxCount;
    if (TListBox* box = host_.HistoryBox())
        host_.History()->KeepWithin(maxCount, *box, TCut::AllBeyond);
    host_.HistoryOptions().ViewInTitle = c_.chkViewInTitle.Checked();
    if (!host_.HistoryOptions().ViewInTitle) host_.ListWindow()->SetCaption("Mobrey");

    // A group with nothing checked keeps the stored value it could not show.
    int choice = 0;
    if (CheckedChoice(ScaleChoice(c_), choice))
        host_.Placement().Scale = static_cast<std::uint16_t>(choice);
    if (c_.chkCorrect.Checked()) {
        std::uint16_t correct = 0;
        if (c_.chkTitlebar.Checked()) correct |= 1;
        if (c_.chkTitlebarMenu.Checked()) correct |= 3;
        if (c_.chkScrollbar.Checked()) correct |= 4;
        if (offsets) {
            host_.Placement().PosX = posX;
            host_.Placement().PosY = posY;
            correct |= 8;
        }
        host_.Placement().Correct = correct;
    } else {
        host_.Placement().Correct = 0;
    }
    if (CheckedChoice(PosChoice(c_), choice))
        host_.Placement().Pos = static_cast<std::uint16_t>(choice);
    host_.Placement().ForeGround = c_.chkForeGround.Checked() ? 1 : 0;
    if (CheckedChoice(DivChrChoice(c_), choice)) host_.HistoryOptions().DivChr = choice;
    return true;
}

void TPropertyForm::SwitchHook() {
    if (!host_.Hook() || !host_.ListWindow()) return;
    // By what is installed, not by the mode before: a failed install is tried again.
    if (host_.Placement().Pos != 0 && !HookInstalled(*host_.Hook())) {
        if (!InstallHookFor(*host_.Hook(), host_.ListWindow()->Handle()))
            host_.ShowMessage(nullptr, "can't install hook", "error");
    } else if (host_.Placement().Pos == 0 && HookInstalled(*host_.Hook())) {
        if (!UninstallHookIfInstalled(*host_.Hook()))
            host_.ShowMessage(c_.Form.Handle(), "Fail UnInstallHook", "error");
    }
}

void TPropertyForm::btnOkClick() {
    TWndPos before;
    if (!ApplyPages(before)) return;
    c_.Form.SetVisible(false);
    SwitchHook();
    if (PlacementChanged(before, host_.Placement())) {
        WindowSystem().SetForeground(host_.ListWindow()->Handle());
        host_.RunCommand(3);
    }
}

void TPropertyForm::btnCancelClick() {
    c_.Form.SetVisible(false);
}

void TPropertyForm::btnSaveClick() {
    TWndPos before;
    if (!ApplyPages(before)) return;
    SwitchHook();
    host_.RunCommand(10);
    // What the pages show is what is now stored: a box the settings do not keep (a title
    // bar box under an unchecked 位置補正, " +5" for 5) shows what counts.
    FillPages();
}

} // namespace mob
