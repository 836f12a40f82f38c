// Without libFuzzer: runs the target once on every file given, or in a folder given.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The whole file is read in binary, so 0 bytes and line breaks reach the target as stored. A
    // file that cannot be opened gives an empty string, and the target still runs, with size 0.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            std::vector<std::filesystem::path> files;
            // Only the regular files directly in the folder are taken; subfolders are not entered.
            for (const auto& e : std::filesystem::directory_iterator(arg))
                if (e.is_regular_file()) files.push_back(e.path());
            for (const auto& f : files) {
                RunFile(f);
                ++runs;
            }
        } else {
            RunFile(arg);
            ++runs;
        }
    }
    std::printf("%d inputs replayed\n", runs);
    // A run that found no input fails, so an empty folder does not pass for a replayed corpus.
    return runs > 0 ? 0 : 1;
}
