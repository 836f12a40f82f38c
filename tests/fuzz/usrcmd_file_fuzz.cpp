// The reader of "UsrCmd.200": any bytes load without reading past them; what is loaded is
// only what the bytes hold (saving it gives back a prefix of them, with the closing 0 of a
// cut last command added at most); and loading what was saved gives the same list again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/datafile.h"
#include "keys/usrcmd.h"
#include "support/fakefiles.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mob;
    // The exact bytes, in a block of their own, so that the sanitizer sees any read past them.
    std::string file(reinterpret_cast<const char*>(data), size);
    test::FakeDataFiles files;
    files.Files[UserCommandFileName] = file;
        {
        TUsrCmdList list;
        list.Load(files, UserCommandFileName);
        std::size_t commands = 0, strokes = 0;
        for (TBNode* p = list.Head; p; p = p->Next) {
            ++commands;
            const auto* command = NodeAt<TUsrCmdNode>(p);
            Check(command->KeyCode < 0x100);
            // Every loaded command is found by its key (maybe as an earlier one of that key).
            Check(list.FindCommand(command->KeyCode, command->Shift) != nullptr);
            for (TBNode* s = command->StrokeList.Head; s; s = s->Next) {
                ++strokes;
                const std::uint16_t code = NodeAt<TKeyNode>(s)->KeyCode;
                Check(code != 0 && code < 0x100);
            }
        }
        Check(commands == static_cast<std::size_t>(list.Count));

        (void)list.Save(files, UserCommandFileName);
        const std::string saved = files.Files[UserCommandFileName];
        Check(saved.size() == 3 * commands + 2 * strokes);
        const bool closedHere = saved.size() <= size && file.compare(0, saved.size(), saved) == 0;
        const bool closedByUs = !saved.empty() && saved.back() == '\0' &&
                                saved.size() - 1 <= size &&
                                file.compare(0, saved.size() - 1, saved, 0, saved.size() - 1) == 0;
        Check(closedHere || closedByUs);

        TUsrCmdList again;
        again.Load(files, UserCommandFileName);
        Check(again.Count == list.Count);
        Check(again.SaveBytes() == saved);
    }
    return 0;
}
