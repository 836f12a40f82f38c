#include "clip/win32/datafile_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "ui/win32/wintext.h"

namespace mob::win {

namespace {

class TFileHandle {
  public:
    explicit TFileHandle(HANDLE handle) : handle_(handle) {}
    ~TFileHandle() { Close(); }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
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

} // namespace

bool TWinDataFiles::Exists(const std::string& name) {
    if (GetFileAttributesW(WideFromAnsi(name).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    // A file whose attributes cannot be read may well be there.
    return !IsNotFound(GetLastError());
}

ReadResult TWinDataFiles::ReadAll(const std::string& name, std::string& bytes) {
    bytes.clear();
    TFileHandle file(CreateFileW(WideFromAnsi(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return IsNotFound(GetLastError()) ? ReadResult::Missing : ReadResult::Unreadable;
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
        if (!ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr) || got == 0) {
            bytes.clear();
            return ReadResult::Unreadable;
        }
        done += got;
    }
    return ReadResult::Ok;
}

bool TWinDataFiles::WriteAll(const std::string& name, const std::string& bytes) {
    const std::wstring target = WideFromAnsi(name);
    const std::wstring temp = target + L".tmp";
    {
        TFileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) return false;
        bool ok = true;
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, MaxPiece));
            DWORD put = 0;
            ok = WriteFile(file.Get(), bytes.data() + done, want, &put, nullptr) && put == want;
            done += put;
        }
        ok = ok && FlushFileBuffers(file.Get());
        ok = file.Close() && ok;
        if (!ok) {
            DeleteFileW(temp.c_str());
            return false;
        }
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

bool TWinDataFiles::Rename(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing file of the new name is left alone.
    return MoveFileExW(WideFromAnsi(from).c_str(), WideFromAnsi(to).c_str(), 0) != 0;
}

} // namespace mob::win
