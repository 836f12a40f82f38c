// The reader of "UsrKey.200" and "DefKey.200": any bytes load without reading past them,
// one binding per whole 7-byte record, and saving what was loaded gives back exactly the
// whole records (a cut tail is dropped).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/datafile.h"
#include "keys/keylist.h"
#include "support/fakefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mob;
    // The exact bytes, in a block of their own, so that the sanitizer sees any read past them.
    std::string file(reinterpret_cast<const char*>(data), size);
    test::FakeDataFiles files;
    files.Files[UserKeyFileName] = file;
        {
        TKeyList list;
        LoadKeyBindings(files, list);
        const std::size_t whole = size / 7;
        if (list.Count != static_cast<std::int32_t>(whole)) std::abort();
        std::int32_t walked = 0;
        for (TBNode* p = list.Head; p; p = p->Next)
            ++walked;
        if (walked != list.Count) std::abort();
        // Every loaded binding is found by its own key (the first of its kind may be an
        // earlier one with the same key).
        for (TBNode* p = list.Head; p; p = p->Next) {
            auto* node = NodeAt<TKeyNode>(p);
            TKeyNode* found = list.FindKey(node->KeyCode, node->Shift);
            if (!found || found->KeyCode != node->KeyCode || found->Shift != node->Shift)
                std::abort();
        }

        (void)list.Save(files, "again");
        if (files.Files["again"] != file.substr(0, whole * 7)) std::abort();
    }
    return 0;
}
