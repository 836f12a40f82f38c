#include "dialogs/detailpage.h"

#include <string>

#include "base/registry.h"
#include "clip/programnames.h"
#include "clip/textlimit.h"
#include "dialogs/numberbox.h"
#include "keys/keycodes.h"

namespace mob {

namespace {

Utf8Text Trimmed(const Utf8Text& text) {
    const std::string& s = text.Bytes();
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return Utf8Text();
    return Utf8Text(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

// The program file a command starts: what its quotes hold, or the command up to its end.
Utf8Text ProgramOfCommand(const Utf8Text& command) {
    const Utf8Text trimmed = Trimmed(command);
    if (trimmed.empty() || trimmed[0] != '"') return trimmed;
    const Utf8Text::size_type close = trimmed.find('"', 1);
    return trimmed.substr(1, close == Utf8Text::npos ? Utf8Text::npos : close - 1);
}

} // namespace

Utf8Text RunCommandOf(const Utf8Text& programPath) {
    return "\"" + programPath + "\"";
}

bool StartsProgram(const Utf8Text& command, const Utf8Text& programPath) {
    if (programPath.empty()) return false;
    const Utf8Text program = ProgramOfCommand(command);
    // A bare path followed by arguments: the path is what it starts with.
    const Utf8Text folded = FoldedName(program), path = FoldedName(programPath);
    return folded == path ||
           (command.Bytes().find('"') == std::string::npos && folded.size() > path.size() &&
            folded.Bytes().compare(0, path.size(), path.Bytes()) == 0 &&
            folded[path.size()] == ' ');
}

TProgramNameCheck CheckProgramName(const std::vector<Utf8Text>& listed, const Utf8Text& typed,
                                   Utf8Text& name, int& row) {
    name = Trimmed(typed);
    if (name.empty()) return TProgramNameCheck::Empty;
    // A path would never match: the owner's program is compared by its file name alone.
    if (name.find_last_of("\\/:*?\"<>|") != Utf8Text::npos || name == "." || name == "..")
        return TProgramNameCheck::NotAFileName;
    // Programs are .exe files; a name typed without its extension means the program.
    if (name.find('.') == Utf8Text::npos) name += ".exe";
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (SameProgramName(listed[i], name)) {
            row = static_cast<int>(i);
            return TProgramNameCheck::Listed;
        }
    return TProgramNameCheck::Taken;
}

TDetailPageControls::TDetailPageControls(TDialogControls& d)
    : Form(d.DialogForm()), PageControl1(d.Control<TPageControl>("PageControl1")),
      chkStartup(d.Control<TCheckable>("chkStartup")), edtExcluded(d.Control<TEdit>("edtExcluded")),
      btnAddExcluded(d.Control<TButton>("btnAddExcluded")),
      lstExcluded(d.Control<TChoiceList>("lstExcluded")),
      btnDeleteExcluded(d.Control<TButton>("btnDeleteExcluded")),
      edtTextLimit(d.Control<TEdit>("edtTextLimit")) {}

TDetailPage::TDetailPage(TDialogControls& dialog, int index, IDialogHost& host)
    : c_(dialog), host_(host), index_(index) {
    c_.btnAddExcluded.OnClick = [this] { btnAddExcludedClick(); };
    c_.btnDeleteExcluded.OnClick = [this] { btnDeleteExcludedClick(); };
    c_.lstExcluded.OnKeyDown = [this](std::uint16_t& key, std::uint8_t shift) {
        lstExcludedKeyDown(key, shift);
    };
}

void TDetailPage::Fill() {
    // Read each time: the user may have changed it in the system's settings meanwhile.
    const std::optional<TRegValue> run = host_.UserRegistry().Read(RunKey, RunValueName);
    const std::optional<std::string> command = run ? TextOf(*run) : std::nullopt;
    startupShown_ = command && StartsProgram(Utf8Text(*command), host_.ProgramPath());
    c_.chkStartup.SetChecked(startupShown_);

    const THistoryOptions& options = host_.HistoryOptions();
    c_.lstExcluded.ClearItems();
    for (const Utf8Text& name : options.ExcludedPrograms)
        c_.lstExcluded.Add(name);
    c_.edtExcluded.SetText("");
    c_.edtTextLimit.SetText(NumberText(options.TextLimit / MiB));
}

std::vector<Utf8Text> TDetailPage::Listed() const {
    std::vector<Utf8Text> names;
    for (int i = 0; i < c_.lstExcluded.Count(); ++i)
        names.push_back(c_.lstExcluded.Item(i));
    return names;
}

void TDetailPage::btnAddExcludedClick() {
    Utf8Text name;
    int row = -1;
    switch (CheckProgramName(Listed(), c_.edtExcluded.Text(), name, row)) {
    case TProgramNameCheck::Empty:
        break;
    case TProgramNameCheck::NotAFileName:
        host_.ShowMessage(c_.Form.Handle(),
                          "プログラムのファイル名だけを入力してください（例 keepass.exe）。"
                          "フォルダーや \\ / : * ? \" < > | は含められません。",
                          "Mobrey");
        break;
    case TProgramNameCheck::Listed:
        // Already there: the user sees where.
        c_.lstExcluded.SetItemIndex(row);
        c_.edtExcluded.SetText("");
        break;
    case TProgramNameCheck::Taken:
        c_.lstExcluded.Add(name);
        c_.lstExcluded.SetItemIndex(c_.lstExcluded.Count() - 1);
        c_.edtExcluded.SetText("");
        break;
    }
    // Ready for the next name.
    c_.edtExcluded.SetFocus();
}

void TDetailPage::btnDeleteExcludedClick() {
    const int row = c_.lstExcluded.ItemIndex();
    if (row < 0) return;
    c_.lstExcluded.DeleteItem(row);
    // The row after it takes its place, or the new last one: a second press goes on deleting.
    const int count = c_.lstExcluded.Count();
    if (count > 0) c_.lstExcluded.SetItemIndex(row < count ? row : count - 1);
}

void TDetailPage::lstExcludedKeyDown(std::uint16_t& key, std::uint8_t shift) {
    if (key != vk::Delete || shift != 0) return;
    key = 0;
    btnDeleteExcludedClick();
}

bool TDetailPage::PressReturn() {
    if (c_.edtExcluded.Focused() || c_.btnAddExcluded.Focused())
        btnAddExcludedClick();
    else if (c_.btnDeleteExcluded.Focused())
        btnDeleteExcludedClick();
    else
        return false;
    return true;
}

bool TDetailPage::Read() {
    if (!ReadNumberBox(host_, c_.edtTextLimit, c_.Form, c_.PageControl1, index_,
                       "テキストの上限には", 1, static_cast<std::int32_t>(MaxTextLimitMB),
                       limitMB_))
        return false;
    const std::size_t limit = static_cast<std::size_t>(limitMB_) * MiB;
    // Lowered below a text the lists hold, their files would be refused whole at the next
    // start: the lowest the lists allow is named instead.
    if (limit >= host_.HistoryOptions().TextLimit) return true;
    const std::size_t longest = host_.LongestText();
    if (longest <= limit) return true;
    const std::size_t lowest = (longest + MiB - 1) / MiB;
    host_.ShowMessage(c_.Form.Handle(),
                      "履歴か保存リストに " + SizeText(longest) +
                          " のテキストがあるため、テキストの上限を " + NumberText(lowest) +
                          " MB より小さくできません",
                      "Mobrey");
    c_.PageControl1.SetActivePage(index_);
    c_.edtTextLimit.SetFocus();
    return false;
}

void TDetailPage::Apply() {
    // Written only when the user changed the box: a value another program put there for
    // another copy of Mobrey stays as it is otherwise.
    const bool wanted = c_.chkStartup.Checked();
    if (wanted != startupShown_) {
        const Utf8Text path = host_.ProgramPath();
        IRegistry& registry = host_.UserRegistry();
        const bool done =
            wanted ? !path.empty() &&
                         registry.Write(RunKey, RunValueName, TextValue(RunCommandOf(path).Bytes()))
                   : registry.Erase(RunKey, RunValueName);
        if (done)
            startupShown_ = wanted;
        else
            host_.ShowMessage(
                c_.Form.Handle(),
                wanted ? Utf8Text("Windowsの起動時に開始するように設定できませんでした。")
                       : Utf8Text("Windowsの起動時に開始しないように設定できませんでした。"),
                "Mobrey");
    }
    host_.HistoryOptions().ExcludedPrograms = Listed();
    host_.SetTextLimit(static_cast<std::size_t>(limitMB_) * MiB);
}

} // namespace mob
