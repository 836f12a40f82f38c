// Which help the help key opens, by the files that lie beside the program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/helpchoice.h"

namespace mob {
namespace {

// What labels the case; Program, HelpFile and Files are the situation; Kind and Path are the
// answer ChooseHelp has to give.
struct HelpCase {
    const char* What;
    const char* Program;
    const char* HelpFile;
    // Compared as whole strings, so a path counts only if ChooseHelp builds it with the same
    // folder and separators: a bare Mobrey.html does not match C:\Tools\Mobrey\Mobrey.html.
    std::set<Utf8Text> Files; // the paths that name existing files
    HelpKind Kind;
    // Filled in for Missing too: there it is the full path of the page, though the set holds no
    // such file.
    const char* Path;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HelpCase; without it a failing case would be shown as raw bytes instead of its label.
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.What;
}

class ChooseHelpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(ChooseHelpTest, LooksBesideTheProgramOnly) {
    const HelpCase& c = GetParam();
    // The predicate answers from the case's own set, so the paths need not exist on the machine
    // that runs the test.
    const THelpChoice choice = ChooseHelp(
        Utf8Text(c.Program), Utf8Text(c.HelpFile), [&](const Utf8Text& path) { return c.Files.count(path) > 0; });
    EXPECT_EQ(choice.Kind, c.Kind);
    EXPECT_EQ(choice.Path, c.Path);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChooseHelpTest,
    ::testing::Values(
        HelpCase{"an old help file beside the program is still asked for",
                 "C:\\Tools\\Mobrey\\Mobrey.exe",
                 "Mobrey2.hlp",
                 {"C:\\Tools\\Mobrey\\Mobrey2.hlp", "C:\\Tools\\Mobrey\\Mobrey.html"},
                 HelpKind::WinHelp,
                 "C:\\Tools\\Mobrey\\Mobrey2.hlp"},
        HelpCase{"without the old file, the page",
                 "C:\\Tools\\Mobrey\\Mobrey.exe",
                 "Mobrey2.hlp",
                 {"C:\\Tools\\Mobrey\\Mobrey.html"},
                 HelpKind::Page,
                 "C:\\Tools\\Mobrey\\Mobrey.html"},
        HelpCase{"neither: the page that was looked for",
                 "C:\\Tools\\Mobrey\\Mobrey.exe",
                 "Mobrey2.hlp",
                 {},
                 HelpKind::Missing,
                 "C:\\Tools\\Mobrey\\Mobrey.html"},
        HelpCase{"files of those names in the current folder do not count",
                 "C:\\Tools\\Mobrey\\Mobrey.exe",
                 "Mobrey2.hlp",
                 {"Mobrey2.hlp", "Mobrey.html", "C:\\Tools\\Mobrey2.hlp"},
                 HelpKind::Missing,
                 "C:\\Tools\\Mobrey\\Mobrey.html"},
        HelpCase{"no help file set: the page, whatever lies there",
                 "C:\\Tools\\Mobrey\\Mobrey.exe",
                 "",
                 {"C:\\Tools\\Mobrey\\", "C:\\Tools\\Mobrey\\Mobrey.html"},
                 HelpKind::Page,
                 "C:\\Tools\\Mobrey\\Mobrey.html"},
        HelpCase{"a program in a drive's root folder",
                 "D:\\Mobrey.exe",
                 "Mobrey2.hlp",
                 {"D:\\Mobrey.html"},
                 HelpKind::Page,
                 "D:\\Mobrey.html"},
        HelpCase{"a program on a network share",
                 "\\\\server\\tools\\Mobrey.exe",
                 "Mobrey2.hlp",
                 {"\\\\server\\tools\\Mobrey2.hlp"},
                 HelpKind::WinHelp,
                 "\\\\server\\tools\\Mobrey2.hlp"},
        // 表 and ソ end in the byte 0x5C in Shift-JIS; in the UTF-8 path they are whole.
        HelpCase{"a folder named with characters that end in a backslash byte in Shift-JIS",
                 "C:\\表ソ\\Mobrey.exe",
                 "Mobrey2.hlp",
                 {"C:\\表ソ\\Mobrey.html"},
                 HelpKind::Page,
                 "C:\\表ソ\\Mobrey.html"},
        HelpCase{"the folder found after the last separator, of either kind",
                 "Z:/home/user/mobrey\\bin/Mobrey.exe",
                 "Mobrey2.hlp",
                 {"Z:/home/user/mobrey\\bin/Mobrey.html"},
                 HelpKind::Page,
                 "Z:/home/user/mobrey\\bin/Mobrey.html"},
        HelpCase{"no path for the program: bare names",
                 "",
                 "Mobrey2.hlp",
                 {"Mobrey.html"},
                 HelpKind::Page,
                 "Mobrey.html"}));

} // namespace
} // namespace mob
