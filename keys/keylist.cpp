#include "keys/keylist.h"

#include <memory>
#include <string>
#include <vector>

#include "base/datafile.h"
#include "clip/textlimit.h"
#include "keys/keyrecord.h"

namespace mob {

bool TKeyList::SetKey(std::int32_t command, std::uint16_t code, std::uint8_t shift) {
    return Add(std::make_unique<TKeyNode>(command, code, shift));
}

TKeyNode* TKeyList::FindKey(std::uint16_t code, std::uint8_t shift) const {
    for (TBNode* p = Head; p; p = p->Next) {
        auto* node = NodeAt<TKeyNode>(p);
        if (node->KeyCode == code && node->Shift == shift) return node;
    }
    return nullptr;
}

TSaveOutcome TKeyList::Save(IDataFiles& files, const char* fileName) {
    std::vector<TKeyRecord> records;
    records.reserve(static_cast<std::size_t>(Count));
    for (TBNode* p = Head; p; p = p->Next) {
        auto* node = NodeAt<TKeyNode>(p);
        records.push_back({node->Key, node->KeyCode, node->Shift});
    }
    // A failed write leaves the file as it was; the caller tells the user.
    TSaveOutcome outcome;
    outcome.Add(fileName, WriteDataFileIfChanged(files, fileName, EncodeKeyRecords(records)));
    return outcome;
}

void TKeyList::Load(IDataFiles& files, const char* fileName) {
    std::string bytes;
    if (ReadDataFile(files, fileName, bytes) != ReadResult::Ok) return;
    // No file of ours: kept as it is and set aside at the next save, as a damaged one is.
    if (bytes.size() > MaxKeyFileBytes) {
        MarkUnreadable(files, fileName);
        return;
    }
    // Built directly, not through SetKey, which a subclass overrides for new assignments.
    for (const TKeyRecord& r : DecodeKeyRecords(bytes))
        Add(std::make_unique<TKeyNode>(r.Command, r.Code, r.Shift));
}

void LoadKeyBindings(IDataFiles& files, TKeyList& list) {
    list.Load(files, files.Exists(UserKeyFileName) ? UserKeyFileName : DefaultKeyFileName);
}

} // namespace mob
