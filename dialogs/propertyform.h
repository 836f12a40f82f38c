// The property dialog as a window: its showing and hiding, its OK, Cancel and 保存 buttons
// and keys, and the pages "ｳｨﾝﾄﾞｳ" (placement of the list window) and "編集" (history
// length, divider, clipboard text in the title bar). The key page has rules of its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "clip/textlimit.h"
#include "dialogs/dialoghost.h"
#include "dialogs/propertycontrols.h"
#include "place/wndpos.h"

namespace mob {

// An integer as the number boxes take it: leading spaces, then an optional sign and
// decimal digits within 32 bits, or "$" and hexadecimal digits of at most 32 bits read as
// signed; nothing after it. False, and value untouched, for anything else.
bool IntegerFromText(std::string_view text, std::int32_t& value);

// The longest history the dialog accepts: the most entries a history file may have and
// still be loaded whole at the next start. Each entry is a node and a list-box row, about
// 110 bytes under Wine even when empty, so four million take some 450 MB of the 32-bit
// address space before their texts; a million-entry history starts, records and saves as
// fast as ever. A longer history could be recorded but not loaded again.
inline constexpr std::int32_t MaxCountLimit = static_cast<std::int32_t>(MaxListEntries);
// Offsets in pixels. Window positions travel as 16-bit values in the system's messages, so
// a larger one could only put the list window where no screen is.
inline constexpr std::int32_t OffsetMin = -32768;
inline constexpr std::int32_t OffsetMax = 32767;

// The dialog's pages, as the page control counts them.
inline constexpr int KeyPage = 0;
inline constexpr int WindowPage = 1;
inline constexpr int EditPage = 2;

class TPropertyForm {
  public:
    // Binds its handlers to the controls' events.
    TPropertyForm(TPropertyControls& controls, IDialogHost& host);
    TPropertyForm(const TPropertyForm&) = delete;
    TPropertyForm& operator=(const TPropertyForm&) = delete;

    // Each time the dialog goes from hidden to shown: centred, the key page back to normal
    // commands, both pages filled from the settings.
    void FormShow();
    // Each time it is hidden: the list window takes the topmost state the settings ask for.
    void FormHide();
    // Every key-down in the dialog before the focused control sees it. Enter presses the
    // focused push button, or OK anywhere else; Esc cancels. Both are consumed (key 0).
    void FormKeyDown(std::uint16_t& key, std::uint8_t shift);

    void chkCorrectClick();
    void chkTitlebarClick();
    void chkTitlebarMenuClick();
    void edtMaxCountExit();
    // Applies both pages and hides the dialog; a number box that is not right is named and
    // keeps the dialog open with nothing applied.
    void btnOkClick();
    void btnCancelClick();
    // Applies both pages as OK does, keeps the dialog open, and saves every file and option.
    void btnSaveClick();

  private:
    void FillPages();
    // False, with the box named and focused, when a number box is not right: then nothing
    // is applied. Otherwise before holds the placement as it was.
    bool ApplyPages(TWndPos& before);
    bool ReadNumber(TEdit& box, int page, const char* name, std::int32_t low, std::int32_t high,
                    std::int32_t& value);
    void SwitchHook();

    TPropertyControls& c_;
    IDialogHost& host_;
};

} // namespace mob
