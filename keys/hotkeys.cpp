#include "keys/hotkeys.h"

#include <string>

#include "base/datafile.h"
#include "clip/textlimit.h"
#include "keys/hotkeyreg.h"
#include "keys/keycodes.h"
#include "keys/keyrecord.h"

namespace mob {

bool IsRegistrableHotkey(std::int32_t command, std::uint16_t code) {
    // 0 is no key and 255 is no key code either; nothing above a byte is a key.
    return command >= FirstHotkeyId && command <= LastHotkeyId && code >= 1 && code <= 254;
}

LResult THotkeyWnd::WndProc(Hwnd, UInt message, WParam wParam, LParam, bool& handled) {
    handled = false;
    switch (message) {
    case msg::Destroy:
        // The window is going; its registrations go with it.
        Handle = nullptr;
        break;
    case msg::Hotkey:
        list_.OnHotkey(static_cast<std::int32_t>(wParam));
        break;
    default:
        break;
    }
    return 0;
}

THotkeyList::THotkeyList(IHiddenWindowHost& host, IHotkeyRegistrar* registrar)
    : registrar_(registrar), wnd_(std::make_unique<THotkeyWnd>(host, *this)) {}

// The window goes first: no hotkey reaches a list that is going.
THotkeyList::~THotkeyList() {
    wnd_.reset();
}

bool THotkeyList::MayRegister(const TBHotkey& node) const {
    // Of two nodes of one command only the first counts: the system would keep both
    // registrations under one identifier, and the second could never be given back alone.
    return IsRegistrableHotkey(node.Key, node.KeyCode) && Find(node.Key) == &node;
}

bool THotkeyList::Register(TBHotkey& node) {
    node.Registered = false;
    if (!MayRegister(node)) return false;
    // Without the hidden window there is nothing the system could deliver the key to.
    Hwnd wnd = wnd_ ? wnd_->Handle : nullptr;
    if (!wnd || !registrar_) return false;
    const auto flags = static_cast<std::uint8_t>(node.Shift & (ssShift | ssAlt | ssCtrl));
    node.Registered = registrar_->Register(wnd, node.Key, HotkeyModifiers(flags), node.KeyCode);
    return node.Registered;
}

bool THotkeyList::AddHotKey(std::unique_ptr<TBHotkey> node) {
    TBHotkey& added = *node;
    Add(std::move(node));
    return Register(added);
}

namespace {
void GiveBack(IHotkeyRegistrar* registrar, TBHotkey& node, Hwnd wnd) {
    // The system unregisters by identifier: asked for a node that never got its key, it
    // would take the key of another node of the same command.
    if (node.Registered && wnd && registrar) registrar->Unregister(wnd, node.Key);
    node.Registered = false;
}
} // namespace

void THotkeyList::DeleteHotKey(TBHotkey* node) {
    if (!node) return;
    const std::int32_t command = node->Key;
    const bool counted = Find(command) == node;
    GiveBack(registrar_, *node, wnd_ ? wnd_->Handle : nullptr);
    Remove(node);
    // The next node of the command now counts; it gets the key a restart would give it.
    if (counted)
        if (auto* next = static_cast<TBHotkey*>(Find(command)); next && !next->Registered)
            Register(*next);
}

std::vector<const TBHotkey*> THotkeyList::UnregisteredHotkeys() const {
    std::vector<const TBHotkey*> out;
    for (TBNode* p = Head; p; p = p->Next) {
        const auto* node = NodeAt<TBHotkey>(p);
        if (!node->Registered && MayRegister(*node)) out.push_back(node);
    }
    return out;
}

bool TSmartHotkeyList::SetHotKey(std::int32_t command, std::uint16_t code, std::uint8_t shift) {
    auto node = std::make_unique<TBHotkey>(command, code, shift);
    std::int32_t position = -1, at = 0;
    for (TBNode* p = Head; p; p = p->Next, ++at) {
        auto* older = NodeAt<TBHotkey>(p);
        if (older->Key != command) continue;
        if (position < 0) position = at;
        GiveBack(Registrar(), *older, HotkeyWnd() ? HotkeyWnd()->Handle : nullptr);
    }
    if (position < 0) return AddHotKey(std::move(node));
    TBHotkey& added = *node;
    Insert(std::move(node), position);
    return Register(added);
}

TSaveOutcome TSmartHotkeyList::Save(IDataFiles& files, const char* fileName) {
    std::vector<TKeyRecord> records;
    records.reserve(static_cast<std::size_t>(Count));
    for (TBNode* p = Head; p; p = p->Next) {
        auto* node = NodeAt<TBHotkey>(p);
        records.push_back({node->Key, node->KeyCode, node->Shift});
    }
    // A failed write leaves the file as it was; the caller tells the user.
    TSaveOutcome outcome;
    outcome.Add(fileName, WriteDataFileIfChanged(files, fileName, EncodeKeyRecords(records)));
    return outcome;
}

void TSmartHotkeyList::Load(IDataFiles& files, const char* fileName) {
    std::string bytes;
    if (ReadDataFile(files, fileName, bytes) != ReadResult::Ok) return;
    // No file of ours: kept as it is and set aside at the next save, as a damaged one is.
    if (bytes.size() > MaxKeyFileBytes) {
        MarkUnreadable(files, fileName);
        return;
    }
    // A refused key does not stop the loading: the node stays and is saved again.
    for (const TKeyRecord& r : DecodeKeyRecords(bytes))
        AddHotKey(std::make_unique<TBHotkey>(r.Command, r.Code, r.Shift));
}

void LoadHotkeys(IDataFiles& files, TSmartHotkeyList& list) {
    list.Load(files,
              files.Exists(UserHotkeyFileName) ? UserHotkeyFileName : DefaultHotkeyFileName);
}

} // namespace mob
