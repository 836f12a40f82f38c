// Writes the default key files into a folder at build time: mkkeyfiles <folder>. It runs on
// the build machine, so it uses the standard library and the record codec only.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "keys/defaultkeys.h"
#include "keys/keylist.h" // the file name only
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
    const std::filesystem::path file = folder / mob::DefaultKeyFileName;
    if (!WriteFile(file, mob::EncodeKeyRecords(mob::DefaultKeyBindings()))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.string().c_str());
        return 1;
    }
    return 0;
}
