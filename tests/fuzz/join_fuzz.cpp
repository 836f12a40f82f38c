// The joins over any entries and selection: the size worked out beforehand is the size of
// the join built, and a join beyond the text limit is refused without being built. The
// limit is small here, and libFuzzer's malloc limit (scripts/fuzz.sh) turns any allocation
// of a join that escaped it into a finding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "clip/cliplist.h"
#include "clip/join.h"
#include "support/fakecase.h"
#include "support/memui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mob;
    if (size < 2) return 0;
    // The first byte: the divider (low 3 bits, 0 to 7) and the order; the second: which of
    // the first eight entries are selected (every entry from the ninth on is). The rest:
    // entries separated by 0 bytes.
    const auto divider = static_cast<std::int16_t>(data[0] & 7);
    const bool listOrder = (data[0] & 8) == 0;
    const std::uint8_t chosen = data[1];
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);

    TMemFocus focus;
    TMemListBox box(focus, nullptr);
    TClipList list;
    // Small enough that a join a few kilobytes of tabs and lines can blow up goes past it.
    list.TextLimit = 1 << 16;
    std::size_t start = 0, row = 0;
    for (;;) {
        const std::size_t end = rest.find('\0', start);
        const AnsiText text = rest.substr(start, end == std::string::npos ? end : end - start);
        list.Add(std::make_unique<TClipNode>(text));
        box.Add(text);
        if (row >= 8 || (chosen >> row) & 1) box.SetSelected(static_cast<int>(row), true);
        ++row;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::uint64_t expected = JoinedSizeOf(box, list, divider, listOrder);
    TClipEntry joined("stale");
    test::FakeAnsiCase codePage;
    JoinSelectedOf(codePage, box, list, divider, listOrder, joined);
    if (expected > list.TextLimit) {
        if (!joined.Empty()) std::abort();
    } else if (joined.Ansi.size() != expected) {
        std::abort();
    }
    return 0;
}
