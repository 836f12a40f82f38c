// The reader of "UsrHtKey.200" and "DefHtKey.200": any bytes load without reading past
// them, one node per whole 7-byte record; only the first node of each of the six commands
// with a real key code is offered to the system, with no modifier beyond Ctrl, Alt and
// Shift; and saving what was loaded gives back exactly the whole records.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "base/datafile.h"
#include "keys/hotkeys.h"
#include "support/fakefiles.h"
#include "support/fakehotkeys.h"
#include "support/fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mob;
    // The exact bytes, in a block of their own, so that the sanitizer sees any read past them.
    std::string file(reinterpret_cast<const char*>(data), size);
    test::FakeDataFiles files;
    test::FakeHiddenHost host;
    test::FakeHotkeys system;
    files.Files[UserHotkeyFileName] = file;
        {
        TSmartHotkeyList list(host, &system);
        LoadHotkeys(files, list);
        const std::size_t whole = size / 7;
        if (list.Count != static_cast<std::int32_t>(whole)) std::abort();

        std::set<std::int32_t> commands;
        std::size_t offered = 0;
        for (TBNode* p = list.Head; p; p = p->Next) {
            auto* node = NodeAt<TBHotkey>(p);
            const bool first = commands.insert(node->Key).second;
            if (first && IsRegistrableHotkey(node->Key, node->KeyCode)) ++offered;
        }
        const auto registered = system.Registered();
        if (registered.size() != offered) std::abort();
        for (const auto& r : registered)
            if (r.id < FirstHotkeyId || r.id > LastHotkeyId || r.code == 0 || r.code > 254 ||
                (r.modifiers & ~7u) != 0)
                std::abort();

        (void)list.Save(files, "again");
        if (files.Files["again"] != file.substr(0, whole * 7)) std::abort();
    }
    return 0;
}
