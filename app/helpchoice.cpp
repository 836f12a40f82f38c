#include "app/helpchoice.h"

namespace mob {

namespace {

// A name in the program's folder. The path is UTF-8, so a backslash byte is always a
// separator (in Shift-JIS it can be the second byte of a character). Without a folder the
// name stays bare.
Utf8Text BesideProgram(const Utf8Text& programPath, const Utf8Text& name) {
    const std::size_t separator = programPath.find_last_of("\\/");
    if (separator == Utf8Text::npos) return name;
    return programPath.substr(0, separator + 1) + name;
}

} // namespace

THelpChoice ChooseHelp(const Utf8Text& programPath, const Utf8Text& helpFile,
                       const std::function<bool(const Utf8Text&)>& isFile) {
    if (!helpFile.empty()) {
        Utf8Text old = BesideProgram(programPath, helpFile);
        if (isFile(old)) return {HelpKind::WinHelp, old};
    }
    Utf8Text page = BesideProgram(programPath, HelpPageName);
    if (isFile(page)) return {HelpKind::Page, page};
    return {HelpKind::Missing, page};
}

Utf8Text HelpMissingText(const Utf8Text& page) {
    return "ヘルプファイルが見つかりません: " + page;
}

Utf8Text HelpNotOpenedText(const Utf8Text& page) {
    return "ヘルプを開けませんでした。HTML ファイルを開くブラウザーが設定されているか確かめて"
           "ください: " +
           page;
}

} // namespace mob
