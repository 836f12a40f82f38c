// Writes the seed corpus of one fuzz target: make_seeds <target> <folder>. The seeds live
// here as source, so no binary file is kept in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

const std::map<std::string, std::vector<std::string>>& Seeds() {
    static const std::map<std::string, std::vector<std::string>> seeds = {
        {"history_file",
         {
             ""s,
             "ab\0\0c\0"s,
             "ab\0cd"s, // cut: the last entry has no 0 byte
             "\0"s,
             "\0\0\0"s,
             // Shift-JIS text with CR LF, a lone LF and a tab.
             "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\r\n\x90\xa2\x8a\x45\0line\nnext\tcell\0"s,
             Repeat("entry\r\n\0"s, 64),
         }},
        // Mode, the list file's length (2 bytes), the list file, then the side file; with
        // mode 1 only its count and records, framed by the target.
        {"side_file",
         {
             "\x00\x00\x00"s,
             "\x00\x04\x00"
             "e\0?\0"s,
             // Entry 0 is "é" and entry 1 an emoji.
             "\x01\x04\x00"
             "e\0?\0"
             "\x02\x00\x00\x00"
             "\x00\x00\x00\x00\x01\x00\x00\x00\xe9\x00"
             "\x01\x00\x00\x00\x02\x00\x00\x00\x3d\xd8\x00\xde"s,
             // Records out of order, past the entries, empty, with a 0 unit.
             "\x01\x04\x00"
             "e\0?\0"
             "\x02\x00\x00\x00"
             "\x01\x00\x00\x00\x01\x00\x00\x00\xe9\x00"
             "\x00\x00\x00\x00\x01\x00\x00\x00\xe9\x00"s,
             "\x01\x02\x00"
             "e\0"
             "\x01\x00\x00\x00\x05\x00\x00\x00\xe9\x00"s,
             "\x01\x02\x00"
             "e\0"
             "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"s,
             "\x01\x02\x00"
             "e\0"
             "\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00"s,
             // A side file as it lies on disk, for a list file it does not belong to.
             "\x00\x02\x00"
             "x\0"
             "MobreyW1"s +
                 std::string(20, '\x01'),
         }},
        {"key_file",
         {
             ""s,
             "\x01\x00\x00\x00\x43\x00\x04"s, // Ctrl+C copies
             // Enter and Shift+Enter, then a cut record of three bytes.
             "\x04\x00\x00\x00\x0d\x00\x00\x05\x00\x00\x00\x0d\x00\x01\x09\x00\x00"s,
             // A negative command, a code outside the key table, every shift bit.
             "\xff\xff\xff\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00\x00"s, "\x01\x00\x00"s,
             Repeat("\x09\x00\x00\x00\x1b\x00\x00"s, 64), // one key bound 64 times
         }},
        {"usrcmd_file",
         {
             ""s,
             "\x51\x04\x28\x00\x56\x04\x00"s, // Ctrl+Q: Down, Ctrl+V
             // A command without strokes, then Ctrl+Alt+Z: Home.
             "\x71\x00\x00\x5a\x06\x24\x00\x00"s,
             "\x51\x04\x28"s,                                  // cut inside a stroke
             "\x51\x04\x28\x00\x56\x04"s,                      // the last command without its 0
             "\x51\x04\x00\x41"s,                              // a lone key code byte at the end
             "\x00\x00\x00\xff\xff\x00"s,                      // key code 0, every shift bit
             "\x51\x04"s + Repeat("\x41\x00"s, 200) + "\x00"s, // a long macro
             Repeat("\x51\x04\x00"s, 64),                      // one key for 64 commands
         }},
        {"hotkey_file",
         {
             ""s,
             // 1001 Ctrl+Alt+Z and 1002 Ctrl+Alt+Shift+Z.
             "\xe9\x03\x00\x00\x5a\x00\x06\xea\x03\x00\x00\x5a\x00\x07"s,
             // 1003 Ctrl+Alt+Page Up, then a cut record of four bytes.
             "\xeb\x03\x00\x00\x21\x00\x06\xec\x03\x00\x00"s,
             // Outside the six, key codes 0 and 255, every shift bit.
             "\xef\x03\x00\x00\x41\x00\x06\xe9\x03\x00\x00\x00\x00\x06"
             "\xea\x03\x00\x00\xff\x00\xff"s,
             Repeat("\xe9\x03\x00\x00\x5a\x00\x06"s, 32), // one command 32 times
         }},
        // Divider and order, the selection of the first eight entries, then the entries
        // separated by 0 bytes.
        {"join",
         {
             "\x03\xff"s,
             "\x01\xff"s + "a\0b\0c"s,
             "\x0a\xff"s + "a\0b\0c"s,
             "\x03\xff"s + "A1\r\nA2\0B1\0C1\tC2\r\nC3\r\n"s,
             "\x03\x05"s + "\0x\0a\tb\0y\r\n"s,
             // Tabs beside line breaks: a column join far beyond the limit.
             "\x03\xff"s + Repeat("x\t"s, 300) + "\0"s + Repeat("y\r\n"s, 300),
             "\x0b\xff"s + Repeat("\r\n"s, 200) + "\0"s + Repeat("\t"s, 200) + "\0z"s,
         }},
        // Mode, then the journal; with mode 1 only the payloads, each with a length byte
        // in front, framed by the target.
        {"journal",
         {
             "\x00"s,
             "\x00MobreyJ1"s, // a header cut short
             // An insert at the top, an append to the saved list, a delete, a cut.
             "\x01"
             "\x10\x01\x00\x00\x00\x00\x00\x02\x00\x00\x00xy\x00\x00\x00\x00"
             "\x0c\x02\x01\x01\x00\x00\x00z\x01\x00\x00\x00\xe9\x00"
             "\x0e\x03\x00\x02\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00"
             "\x06\x04\x00\x01\x00\x00\x00"s,
             // Positions past the list, rows out of order, a 0 byte in a text.
             "\x01"
             "\x0e\x01\x00\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
             "\x0e\x03\x00\x02\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00"
             "\x0c\x02\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00"s,
             // A rebase, and a kind that is none.
             "\x01"
             "\x12\x05\x00\x06\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
             "\x02\x09\x00"s,
         }},
    };
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <target> <folder>\n", argv[0]);
        return 2;
    }
    auto it = Seeds().find(argv[1]);
    if (it == Seeds().end()) {
        std::fprintf(stderr, "no seeds for %s\n", argv[1]);
        return 2;
    }
    std::filesystem::create_directories(argv[2]);
    int n = 0;
    for (const auto& seed : it->second) {
        std::ofstream out(std::filesystem::path(argv[2]) / ("seed-" + std::to_string(n++)),
                          std::ios::binary);
        out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
        if (!out) return 1;
    }
    return 0;
}
