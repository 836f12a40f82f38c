// The property dialog's page "詳細": the start with Windows, the programs whose copies are
// never recorded, and the size limit of a single text.
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/dialoghost.h"
#include "ui/dialogcontrols.h"

namespace mob {

// Where Windows finds the programs it starts at the user's logon, and the value of ours there.
inline constexpr const char* RunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* RunValueName = "Mobrey";

// The command the Run value holds for the program: its path in quotes, so that Windows does
// not take a path with spaces for a shorter one followed by arguments.
Utf8Text RunCommandOf(const Utf8Text& programPath);
// Whether a Run value's command starts the program of that path: its quoted or bare program
// file, in any case, with or without arguments after it.
bool StartsProgram(const Utf8Text& command, const Utf8Text& programPath);

// What a name typed for the list of programs is.
enum class TProgramNameCheck {
    Taken,        // name holds it, trimmed, ".exe" added when it had no extension
    Empty,        // nothing but spaces
    NotAFileName, // a path, or a character no file name has
    Listed,       // the list has it already (row tells where), in whatever case
};
TProgramNameCheck CheckProgramName(const std::vector<Utf8Text>& listed, const Utf8Text& typed,
                                   Utf8Text& name, int& row);

// The page's controls by their names in the dialog's layout.
struct TDetailPageControls {
    explicit TDetailPageControls(TDialogControls& dialog);

    TForm& Form;
    TPageControl& PageControl1;
    TCheckable& chkStartup;
    // GroupBox6 "記録しないプログラム"
    TEdit& edtExcluded;
    TButton& btnAddExcluded;
    TChoiceList& lstExcluded;
    TButton& btnDeleteExcluded;
    TEdit& edtTextLimit;
};

class TDetailPage {
  public:
    // Binds the page's handlers to its controls; index is the page's place in the page
    // control, for bringing it to the front.
    TDetailPage(TDialogControls& dialog, int index, IDialogHost& host);
    TDetailPage(const TDetailPage&) = delete;
    TDetailPage& operator=(const TDetailPage&) = delete;

    // Shows the settings: the start with Windows as the Run key has it now, whoever set it,
    // the listed programs and the limit as the options have them.
    void Fill();
    // Adds the typed name to the list shown; applied with the page.
    void btnAddExcludedClick();
    // Removes the chosen name from the list shown.
    void btnDeleteExcludedClick();
    void lstExcludedKeyDown(std::uint16_t& key, std::uint8_t shift);
    // Enter on the page's push buttons presses them, and in the name box adds the name,
    // instead of pressing OK: true when it was one of those.
    bool PressReturn();
    // Checks the limit before anything is applied: false, with the box named and focused,
    // when it is not right or lower than a text the lists hold.
    bool Read();
    // Stores what the page shows: the Run value written or removed when the box changed,
    // the list and the limit into the options and the lists; after Read.
    void Apply();

  private:
    std::vector<Utf8Text> Listed() const;

    TDetailPageControls c_;
    IDialogHost& host_;
    int index_;
    bool startupShown_ = false;
    std::int32_t limitMB_ = 0;
};

} // namespace mob
