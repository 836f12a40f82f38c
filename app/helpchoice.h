// Which help the help key and menu item open. A WinHelp file that lies beside the program is
// still asked for, for the user who keeps one; otherwise the HTML page that ships beside the
// program goes to the user's browser.
#pragma once

#include <functional>

#include "base/types.h"

namespace mob {

// The page's file name beside the program.
inline constexpr char HelpPageName[] = "Mobrey.html";

enum class HelpKind {
    WinHelp, // the WinHelp file beside the program
    Page,    // the HTML page beside the program
    Missing, // neither: the user is told which page was looked for
};

struct THelpChoice {
    HelpKind Kind = HelpKind::Missing;
    Utf8Text Path; // the file to open; for Missing, the page that is not there
};

// programPath is the program file's full path (UTF-8); helpFile the WinHelp file's bare name,
// empty for none. isFile says whether a path names an existing file (a folder is none).
// Both files are looked for beside the program only, never in the current folder: they
// ship with the program, while the current folder is wherever the program was started.
THelpChoice ChooseHelp(const Utf8Text& programPath, const Utf8Text& helpFile,
                       const std::function<bool(const Utf8Text&)>& isFile);

// What the user is told when the page is not beside the program, or cannot be opened.
Utf8Text HelpMissingText(const Utf8Text& page);
Utf8Text HelpNotOpenedText(const Utf8Text& page);

} // namespace mob
