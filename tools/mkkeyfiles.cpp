// Writes the default key files into a folder at build time: mkkeyfiles <folder>. It runs on
// the build machine, so it uses the standard library and the record codec only.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "keys/defaulthotkeys.h"
#include "keys/defaultkeys.h"
// These two for the file names only.
#include "keys/hotkeys.h"
#include "keys/keylist.h"
#include "keys/keyrecord.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {mob::DefaultKeyFileName, mob::EncodeKeyRecords(mob::DefaultKeyBindings())},
        {mob::DefaultHotkeyFileName, mob::EncodeKeyRecords(mob::DefaultHotkeys())},
    };
    for (const auto& f : files) {
        const std::filesystem::path file = folder / f.name;
        if (!WriteFile(file, f.bytes)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.string().c_str());
            return 1;
        }
    }
    return 0;
}
