/*
 * Reads and writes whole files so that a failed read or a broken save does not cost the user the
 * old contents. ReadDataFile records unreadable names in the set CouldNotRead, and WriteDataFile
 * looks there first and renames such a file before it writes. The write itself fills a numbered
 * temporary file and renames it over the target as its last step. A read therefore has to come
 * before the save for the protection to work.
 */
#include "base/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <system_error>

namespace mob {

namespace fs = std::filesystem;

namespace {

// TempName builds names with this mark and RemoveOwnTemporaries searches for it, so leftovers made
// with a different mark would no longer be found.
constexpr const char* TempMark = ".mobrey-tmp.";

// Enough numbered names for any folder a user keeps; past that we give up rather than loop.
constexpr int KeepAsideAttempts = 100;

// Moves the unreadable file out of the way; false when it stays where it is.
bool KeepAside(IDataFiles& files, const std::string& name, std::string& aside) {
    // Attempt 0 tries name.unreadable, attempts 1 to 99 try name.unreadable.1 to
    // name.unreadable.99.
    for (int attempt = 0; attempt < KeepAsideAttempts; ++attempt) {
        aside = KeepAsideName(name, attempt);
        if (files.Exists(aside)) continue;
        // Only a taken name leads to the next number; a rename that fails ends the search, and the
        // file stays where it is.
        return files.Rename(name, aside);
    }
    return false;
}

} // namespace

std::string KeepAsideName(const std::string& name, int attempt) {
    std::string aside(name);
    aside.append(".unreadable");
    if (attempt > 0) aside.append(".").append(std::to_string(attempt));
    return aside;
}

ReadResult ReadDataFile(IDataFiles& files, const std::string& name, std::string& bytes) {
    bytes.clear();
    ReadResult result = files.ReadAll(name, bytes);
    if (result == ReadResult::Unreadable) {
        bytes.clear();
        files.CouldNotRead.insert(name);
    } else {
        // A missing file clears the mark as well as a good read does, and so does a good read
        // after MarkUnreadable: a caller that still cannot use the bytes has to mark the name
        // again.
        files.CouldNotRead.erase(name);
    }
    return result;
}

void MarkUnreadable(IDataFiles& files, const std::string& name) {
    files.CouldNotRead.insert(name);
}

bool IsMarkedUnreadable(const IDataFiles& files, const std::string& name) {
    return files.CouldNotRead.count(name) != 0;
}

bool DataFileHolds(IDataFiles& files, const std::string& name, const std::string& bytes) {
    // Answering false for a marked name sends WriteDataFileIfChanged on to WriteDataFile, which
    // keeps the file aside first.
    if (IsMarkedUnreadable(files, name)) return false;
    std::string onDisk;
    // Asks ReadAll directly, so this comparison leaves the marks as they are.
    return files.ReadAll(name, onDisk) == ReadResult::Ok && onDisk == bytes;
}

TWriteResult WriteDataFileIfChanged(IDataFiles& files, const std::string& name,
                                    const std::string& bytes) {
    if (DataFileHolds(files, name, bytes)) return {};
    return WriteDataFile(files, name, bytes);
}

TWriteResult WriteDataFile(IDataFiles& files, const std::string& name, const std::string& bytes,
                           const std::function<TWriteResult()>& gate) {
    std::string aside;
    auto it = files.CouldNotRead.find(name);
    if (it != files.CouldNotRead.end()) {
        // A marked file may have gone since it was read; then there is nothing to keep aside and
        // the save goes ahead.
        if (files.Exists(name)) {
            // Writing now would destroy what the user had; the file stays as it is, and the
            // save says so like any other failed save.
            if (!KeepAside(files, name, aside)) return TWriteResult{WriteError::NotKeptAside, {}};
        }
        // Reached only when the old file is out of the way. After a failed KeepAside the mark
        // remains, so the next save tries again instead of overwriting.
        files.CouldNotRead.erase(it);
    }
    // An empty gate means a plain write; calling an empty std::function would throw.
    TWriteResult result =
        gate ? files.WriteAllGated(name, bytes, gate) : files.WriteAll(name, bytes);
    // The caller tells the user where the old file went.
    result.KeptAsideAs = std::move(aside);
    return result;
}

TWriteResult WriteDataFile(IDataFiles& files, const std::string& name, const std::string& bytes) {
    return WriteDataFile(files, name, bytes, {});
}

std::string TempName(const std::string& name, int number) {
    return name + TempMark + std::to_string(number);
}

bool IsTempNameOf(const std::string& candidate, const std::string& name) {
    const std::string prefix = name + TempMark;
    // A candidate that ends right after the mark is refused here, so number has at least one
    // character below.
    if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string number = candidate.substr(prefix.size());
    // Digits only, as TempName writes them: no sign, no leading zero, no more than it makes.
    if (number.size() > 3 || number[0] == '0') return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    // One to three digits cannot make stoi throw. With the limit at 100, "100" is accepted and
    // "101" is not.
    return std::stoi(number) <= TempNameAttempts;
}

// The search matches beginnings only and would also return name.mobrey-tmp.1.bak; IsTempNameOf
// keeps such files from being removed.
void RemoveOwnTemporaries(IDataFiles& files, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        for (const std::string& found : files.FilesStartingWith(name + TempMark))
            if (IsTempNameOf(found, name)) files.Remove(found);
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
    // Asked before ec, because status may set ec for a missing file too, and that must not count
    // as Unreadable.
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
        // A file that got shorter after its size was taken ends here. An empty file passes with 0
        // of 0 bytes and is Ok.
        if (static_cast<std::uintmax_t>(in.gcount()) != size) {
            bytes.clear();
            return ReadResult::Unreadable;
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        // clear alone may keep the buffer, and memory has just run out.
        bytes.shrink_to_fit();
        return ReadResult::Unreadable;
    }
    return ReadResult::Ok;
}

namespace {

#ifdef _WIN32
// Without it the Windows runtime would write each line feed byte as two bytes and change the data.
constexpr int BinaryFlag = O_BINARY;
#else
constexpr int BinaryFlag = 0;
#endif

// A file descriptor closed by its destructor.
class TFd {
  public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        // Reset even when close failed, so that the destructor does not close a number that may by
        // then belong to another file.
        fd_ = -1;
        return ok;
    }

  private:
    int fd_;
};

} // namespace

TWriteResult WriteResultOfErrno(int error) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return {WriteError::DiskFull, {}};
    case EACCES:
    case EPERM:
    case EROFS:
        return {WriteError::Denied, {}};
    case EISDIR:
        return {WriteError::Folder, {}};
    case EBUSY:
    case ETXTBSY:
        return {WriteError::InUse, {}};
    default:
        return {WriteError::Other, Utf8Text(std::strerror(error))};
    }
}

TWriteResult TStdDataFiles::WriteAll(const std::string& name, const std::string& bytes) {
    std::error_code ec;
    // Created new: whatever already has a temporary name (a user's folder, say) is passed by.
    std::string temp;
    int fd = -1;
    for (int number = 1; fd < 0 && number <= TempNameAttempts; ++number) {
        temp = TempName(name, number);
        // O_EXCL makes the open fail when the name exists, so picking the name and creating the
        // file are one step and two saves cannot share a temporary file.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | BinaryFlag, 0666);
        if (fd < 0 && errno != EEXIST && !Exists(temp)) return WriteResultOfErrno(errno);
    }
    if (fd < 0) return {WriteError::Other, "一時ファイルの名前がすべて使われています。"};
    TFd file(fd);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    int error = 0;
    while (left > 0 && error == 0) {
        // One write may take less than asked, and a count above INT_MAX is not for every
        // system's write.
        const unsigned int piece = static_cast<unsigned int>(std::min<std::size_t>(left, 1u << 30));
        const auto put = ::write(file.Get(), data, piece);
        if (put <= 0) {
            // A write that takes nothing sets no errno; it counts as a full disk, and leaving the
            // loop keeps it from spinning.
            error = put < 0 ? errno : ENOSPC;
            break;
        }
        data += put;
        left -= static_cast<std::size_t>(put);
    }
    // Some systems report a failed write only on close. An earlier error is kept, as it is the
    // cause. Windows would also refuse to rename a file that is still open.
    if (!file.Close() && error == 0) error = errno;
    if (error != 0) {
        fs::remove(fs::path(temp), ec);
        return WriteResultOfErrno(error);
    }
    fs::rename(fs::path(temp), fs::path(name), ec);
    if (ec) {
        // A second code, so that the cleanup does not overwrite the reason in ec, which is still
        // needed below.
        std::error_code ignored;
        fs::remove(fs::path(temp), ignored);
        if (fs::is_directory(fs::path(name), ignored)) return {WriteError::Folder, {}};
        // On Windows ec holds a system error number; this maps it to the matching errno value
        // where there is one, so that both platforms share WriteResultOfErrno.
        const std::error_condition why = ec.default_error_condition();
        if (why.category() == std::generic_category()) return WriteResultOfErrno(why.value());
        return {WriteError::Other, Utf8Text(ec.message())};
    }
    return {};
}

bool TStdDataFiles::Rename(const std::string& from, const std::string& to) {
    // fs::rename would replace an existing file, so the target is checked first.
    if (Exists(to)) return false;
    std::error_code ec;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
}

// For "data/Text" this lists the folder data and compares names with "Text". A bare prefix lists
// the current folder and gives bare names back.
std::vector<std::string> TStdDataFiles::FilesStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    const fs::path whole(prefix);
    const std::string start = whole.filename().string();
    fs::path folder = whole.parent_path();
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
    // An error, on opening the folder or on the way, ends the loop; the names found so far are
    // returned.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::error_code ignored;
        if (file.compare(0, start.size(), start) != 0 || !it->is_regular_file(ignored)) continue;
        found.push_back(folder.empty() ? file : (folder / file).string());
    }
    return found;
}

bool TStdDataFiles::Remove(const std::string& name) {
    std::error_code ec;
    // fs::remove would take an empty folder as well.
    if (!fs::is_regular_file(fs::path(name), ec)) return false;
    return fs::remove(fs::path(name), ec) && !ec;
}

} // namespace mob
