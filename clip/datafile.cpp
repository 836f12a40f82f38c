#include "clip/datafile.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <new>

#include "app/globals.h"
#include "app/mainform.h"

namespace mob {

namespace fs = std::filesystem;

namespace {

IDataFiles* g_files = nullptr;

// Names whose file existed but could not be read; each is told about at most once for
// each outcome.
struct Unreadable {
    bool failureTold = false;
};
std::map<std::string, Unreadable> g_unreadable;

// Enough numbered names for any folder a user keeps; past that we give up rather than loop.
constexpr int KeepAsideAttempts = 100;

void Tell(const Utf8Text& text) {
    if (Application)
        Application->ShowMessage(MainForm ? MainForm->Form.Handle() : nullptr, text, "Mobrey");
}

Utf8Text Quoted(const std::string& name) {
    Utf8Text text("「");
    text.append(name).append("」");
    return text;
}

// Moves the unreadable file out of the way; false when it stays where it is.
bool KeepAside(const std::string& name, std::string& aside) {
    IDataFiles& files = DataFiles();
    for (int attempt = 0; attempt < KeepAsideAttempts; ++attempt) {
        aside = KeepAsideName(name, attempt);
        if (files.Exists(aside)) continue;
        return files.Rename(name, aside);
    }
    return false;
}

} // namespace

void SetDataFiles(IDataFiles* files) {
    g_files = files;
    g_unreadable.clear();
}

IDataFiles& DataFiles() {
    static TStdDataFiles portable;
    return g_files ? *g_files : portable;
}

std::string KeepAsideName(const std::string& name, int attempt) {
    std::string aside(name);
    aside.append(".unreadable");
    if (attempt > 0) aside.append(".").append(std::to_string(attempt));
    return aside;
}

ReadResult ReadDataFile(const std::string& name, std::string& bytes) {
    bytes.clear();
    ReadResult result = DataFiles().ReadAll(name, bytes);
    if (result == ReadResult::Unreadable) {
        bytes.clear();
        g_unreadable.try_emplace(name);
    } else {
        g_unreadable.erase(name);
    }
    return result;
}

bool WriteDataFile(const std::string& name, const std::string& bytes) {
    auto it = g_unreadable.find(name);
    if (it != g_unreadable.end()) {
        if (DataFiles().Exists(name)) {
            std::string aside;
            if (!KeepAside(name, aside)) {
                // Writing now would destroy what the user had; the file stays as it is.
                if (!it->second.failureTold) {
                    it->second.failureTold = true;
                    Tell(Quoted(name).append(
                        "を読み込めず、別名で残すこともできなかったため、保存しませんでした。"));
                }
                return false;
            }
            Tell(Quoted(name)
                     .append("を読み込めなかったため、")
                     .append(Quoted(aside))
                     .append("として残しました。"));
        }
        g_unreadable.erase(it);
    }
    return DataFiles().WriteAll(name, bytes);
}

bool TStdDataFiles::Exists(const std::string& name) {
    std::error_code ec;
    fs::file_status st = fs::status(fs::path(name), ec);
    // A file whose state cannot be asked for may well be there.
    return st.type() != fs::file_type::not_found;
}

ReadResult TStdDataFiles::ReadAll(const std::string& name, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    fs::file_status st = fs::status(fs::path(name), ec);
    if (st.type() == fs::file_type::not_found) return ReadResult::Missing;
    // Folders, pipes and devices are no data files, and a pipe could keep us waiting.
    if (ec || st.type() != fs::file_type::regular) return ReadResult::Unreadable;
    try {
        std::uintmax_t size = fs::file_size(fs::path(name), ec);
        if (ec || size > bytes.max_size()) return ReadResult::Unreadable;
        std::ifstream in(name, std::ios::binary);
        if (!in) return ReadResult::Unreadable;
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        if (static_cast<std::uintmax_t>(in.gcount()) != size) {
            bytes.clear();
            return ReadResult::Unreadable;
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        bytes.shrink_to_fit();
        return ReadResult::Unreadable;
    }
    return ReadResult::Ok;
}

bool TStdDataFiles::WriteAll(const std::string& name, const std::string& bytes) {
    const std::string temp = name + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        bool written = static_cast<bool>(out);
        out.close();
        if (!written || out.fail()) {
            fs::remove(fs::path(temp), ec);
            return false;
        }
    }
    fs::rename(fs::path(temp), fs::path(name), ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(fs::path(temp), ignored);
        return false;
    }
    return true;
}

bool TStdDataFiles::Rename(const std::string& from, const std::string& to) {
    if (Exists(to)) return false;
    std::error_code ec;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
}

} // namespace mob
