/*
 * Carries out the work of the program object that the forms, dialogs and commands share: showing
 * list rows in portions, freeing the parts, and answering the dialogs' requests. The parts are
 * plain pointers that may be null before start-up and after shut-down, so most methods test them
 * first.
 */
#include "app/program.h"

#include <algorithm>

#include "app/commands.h"
#include "app/hotkeyactions.h"
#include "app/mainform.h"
#include "app/tasktray.h"
#include "base/registry.h"
#include "keys/keylist.h"
#include "keys/usrcmd.h"

namespace mob {

bool TProgram::RowsToCome() const {
    return (ClipList && ClipList->Showing()) || (ReserveList && ReserveList->Showing());
}

// One call serves one list. If the history has fewer rows left than asked for, the remainder is
// not passed on, and the saved list waits for the next call.
bool TProgram::ShowMoreRows(int rows) {
    if (ClipList && ClipList->Showing())
        ClipList->ShowMore(rows);
    else if (ReserveList && ReserveList->Showing())
        ReserveList->ShowMore(rows);
    return RowsToCome();
}

void TProgram::ShowAllRows() {
    if (ClipList) ClipList->ShowAll();
    if (ReserveList) ReserveList->ShowAll();
}

// Each pointer is cleared after its delete, so the destructor can call this again after a
// shut-down and free nothing twice.
void TProgram::DeleteObjects() {
    delete ReserveList;
    ReserveList = nullptr;
    // The viewer leaves the chain as it goes; a notification in between finds no history
    // and records nothing.
    if (ClipVw) ClipVw->History = nullptr;
    delete ClipList;
    ClipList = nullptr;
    delete ClipVw;
    ClipVw = nullptr;
    delete HotkeyList;
    HotkeyList = nullptr;
    delete ClipText;
    ClipText = nullptr;
    delete TaskTray;
    TaskTray = nullptr;
    delete KeyList;
    KeyList = nullptr;
    delete UsrCmdList;
    UsrCmdList = nullptr;
    delete Journal;
    Journal = nullptr;
}

TForm* TProgram::ListWindow() {
    return MainForm ? &MainForm->Form : nullptr;
}

TListBox* TProgram::HistoryBox() {
    return MainForm ? &MainForm->ClipListBox : nullptr;
}

TSmartHotkeyList* TProgram::Hotkeys() {
    return HotkeyList;
}

void TProgram::ShowMessage(Hwnd owner, const Utf8Text& text, const Utf8Text& caption) {
    if (Application) Application->ShowMessage(owner, text, caption);
}

void TProgram::RunCommand(std::int32_t number) {
    DoCommand(*this, number);
}

// Platform.Registry must be set before this is called, as a reference cannot stand for none.
IRegistry& TProgram::UserRegistry() {
    return *Platform.Registry;
}

Utf8Text TProgram::ProgramPath() {
    return Application ? Application->ProgramPath() : Utf8Text();
}

// Takes the larger of the two stored sizes without converting units: an entry with 10 in Ansi and
// 6 in Wide counts as 10. Missing or empty lists give 0.
std::size_t TProgram::LongestText() {
    std::size_t longest = 0;
    for (const TClipList* list :
         {static_cast<const TClipList*>(ClipList), static_cast<const TClipList*>(ReserveList)})
        if (list)
            for (const TBNode* p = list->Head; p; p = p->Next) {
                const TClipEntry& e = static_cast<const TClipNode*>(p)->Entry;
                longest = std::max({longest, e.Ansi.size(), e.Wide.size()});
            }
    return longest;
}

void TProgram::SetTextLimit(std::size_t bytes) {
    // Options keeps the limit even while the parts that hold their own copy do not exist.
    Options.TextLimit = bytes;
    if (ClipList) ClipList->TextLimit = bytes;
    if (ReserveList) ReserveList->TextLimit = bytes;
    if (ClipText) ClipText->Limit = bytes;
}

} // namespace mob
