// The reader of "Text.200" and "ResvText.200": any bytes load without reading past them,
// and saving what was loaded gives the same bytes back (with the final 0 of a cut file).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "clip/cliplist.h"
#include "base/datafile.h"
#include "support/fakefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mob;
    // The exact bytes, in a block of their own, so that the sanitizer sees any read past them.
    std::string file(reinterpret_cast<const char*>(data), size);
    test::FakeDataFiles files;
    files.Files[HistoryFileName] = file;
        {
        TClipList list;
        list.Load(files, HistoryFileName);
        std::size_t total = 0;
        std::int32_t count = 0;
        for (TBNode* p = list.Head; p; p = p->Next, ++count) {
            const AnsiText& text = NodeAt<TClipNode>(p)->Entry.Ansi;
            if (text.find('\0') != AnsiText::npos) std::abort();
            total += text.size() + 1;
        }
        if (count != list.Count) std::abort();
        const bool cut = !file.empty() && file.back() != '\0';
        if (total != file.size() + (cut ? 1 : 0)) std::abort();

        (void)list.Save(files, "again");
        std::string expected = file;
        if (cut) expected.push_back('\0');
        if (files.Files["again"] != expected) std::abort();
    }
    return 0;
}
