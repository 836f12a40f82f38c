#include "base/win32/datafile_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "base/win32/wintext.h"

namespace mob::win {

namespace {

class TFileHandle {
  public:
    explicit TFileHandle(HANDLE handle) : handle_(handle) {}
    ~TFileHandle() { Close(); }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    TFileHandle& operator=(TFileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = other.handle_;
            other.handle_ = INVALID_HANDLE_VALUE;
        }
        return *this;
    }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // False when the system reports that the close failed (a write may be lost).
    bool Close() {
        if (!IsOpen()) return true;
        bool ok = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }

  private:
    HANDLE handle_;
};

bool IsNotFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// ReadFile and WriteFile take a DWORD count; bigger buffers go in pieces.
constexpr DWORD MaxPiece = 1u << 30;

// The system's own words for an error, without the line break it ends them with.
Utf8Text SystemText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = n && text ? std::wstring(text, n) : std::wstring();
    if (text) LocalFree(text);
    while (!words.empty() &&
           (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' '))
        words.pop_back();
    if (words.empty()) return "エラー " + NumberText(error);
    return Utf8FromWide(words) + "（エラー " + NumberText(error) + "）";
}

} // namespace

TWriteResult WriteResultOf(unsigned long error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return {WriteError::Denied, {}};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {WriteError::DiskFull, {}};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return {WriteError::InUse, {}};
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return {WriteError::NoMemory, {}};
    default:
        return {WriteError::Other, SystemText(error)};
    }
}

bool TWinDataFiles::Exists(const std::string& name) {
    if (GetFileAttributesW(WideFromAnsi(name).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    // A file whose attributes cannot be read may well be there.
    return !IsNotFound(GetLastError());
}

namespace {

// Another program has the file open without sharing it, or has locked a part of it.
bool IsHeld(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// One attempt at reading the whole file; error says why it was unreadable, when the
// system told.
ReadResult ReadOnce(const std::string& name, std::string& bytes, DWORD& error) {
    bytes.clear();
    error = ERROR_SUCCESS;
    TFileHandle file(CreateFileW(WideFromAnsi(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        error = GetLastError();
        return IsNotFound(error) ? ReadResult::Missing : ReadResult::Unreadable;
    }
    // Pipes and devices are no data files, and a pipe could keep us waiting.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) return ReadResult::Unreadable;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > bytes.max_size())
        return ReadResult::Unreadable;
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return ReadResult::Unreadable;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, MaxPiece));
        DWORD got = 0;
        // A file that shrinks under us is not read whole either.
        const bool read = ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr) != 0;
        if (!read || got == 0) {
            if (!read) error = GetLastError(); // a part locked by another program, say
            bytes.clear();
            return ReadResult::Unreadable;
        }
        done += got;
    }
    return ReadResult::Ok;
}

} // namespace

ReadResult TWinDataFiles::ReadAll(const std::string& name, std::string& bytes) {
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD error = ERROR_SUCCESS;
        const ReadResult result = ReadOnce(name, bytes, error);
        if (result != ReadResult::Unreadable || !startupReads_ || !IsHeld(error) ||
            GetTickCount() - start >= HeldRetryMs)
            return result;
        Sleep(HeldPauseMs);
    }
}

TWriteResult TWinDataFiles::WriteAll(const std::string& name, const std::string& bytes) {
    return WriteAllGated(name, bytes, {});
}

TWriteResult TWinDataFiles::WriteAllGated(const std::string& name, const std::string& bytes,
                                          const std::function<TWriteResult()>& gate) {
    const std::wstring target = WideFromAnsi(name);
    std::wstring temp;
    TFileHandle file(INVALID_HANDLE_VALUE);
    // Created new: a file or folder that already has the name (a user's, say) is passed by,
    // never written over.
    for (int number = 1; !file.IsOpen() && number <= TempNameAttempts; ++number) {
        temp = WideFromAnsi(TempName(name, number));
        file = TFileHandle(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsOpen()) break;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
            GetFileAttributesW(temp.c_str()) == INVALID_FILE_ATTRIBUTES)
            return WriteResultOf(error);
    }
    if (!file.IsOpen()) return {WriteError::Other, "一時ファイルの名前がすべて使われています。"};
    DWORD error = ERROR_SUCCESS;
    std::size_t done = 0;
    while (error == ERROR_SUCCESS && done < bytes.size()) {
        DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, MaxPiece));
        DWORD put = 0;
        if (!WriteFile(file.Get(), bytes.data() + done, want, &put, nullptr))
            error = GetLastError();
        else if (put != want)
            error = ERROR_DISK_FULL;
        done += put;
    }
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file.Get())) error = GetLastError();
    if (!file.Close() && error == ERROR_SUCCESS) error = GetLastError();
    if (error != ERROR_SUCCESS) {
        DeleteFileW(temp.c_str());
        return WriteResultOf(error);
    }
    // Windows refuses to replace a read-only file, Wine does not: asked first, the user's
    // mark holds on both.
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(temp.c_str());
        return {WriteError::ReadOnly, {}};
    }
    if (gate) {
        TWriteResult passed;
        try {
            passed = gate();
        } catch (...) {
            DeleteFileW(temp.c_str());
            throw;
        }
        if (!passed.Ok()) {
            DeleteFileW(temp.c_str());
            return passed;
        }
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
        DeleteFileW(temp.c_str());
        // The system says "access denied" for these; the user can act on each.
        attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {WriteError::Folder, {}};
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return {WriteError::ReadOnly, {}};
        return WriteResultOf(error);
    }
    return {};
}

bool TWinDataFiles::Rename(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing file of the new name is left alone.
    return MoveFileExW(WideFromAnsi(from).c_str(), WideFromAnsi(to).c_str(), 0) != 0;
}

std::vector<std::string> TWinDataFiles::FilesStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    const std::size_t slash = prefix.find_last_of("\\/");
    const std::string folder =
        slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
    const std::string start = prefix.substr(folder.size());
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(WideFromAnsi(prefix + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // The pattern also matches short 8.3 names; only the long name counts.
        const std::string file = AnsiFromWide(data.cFileName);
        if (file.compare(0, start.size(), start) == 0) found.push_back(folder + file);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return found;
}

bool TWinDataFiles::Remove(const std::string& name) {
    const std::wstring path = WideFromAnsi(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return DeleteFileW(path.c_str()) != 0;
}

} // namespace mob::win
