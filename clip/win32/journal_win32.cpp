#include "clip/win32/journal_win32.h"

#include <windows.h>

#include <algorithm>

#include "base/win32/datafile_win32.h"
#include "base/win32/wintext.h"

namespace mob::win {

namespace {

class TWinAppendFile : public IAppendFile {
  public:
    explicit TWinAppendFile(HANDLE file) : file_(file) {}
    ~TWinAppendFile() override { CloseHandle(file_); }
    TWinAppendFile(const TWinAppendFile&) = delete;
    TWinAppendFile& operator=(const TWinAppendFile&) = delete;

    TWriteResult Append(const char* data, std::size_t size) override {
        while (size > 0) {
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
            DWORD put = 0;
            if (!WriteFile(file_, data, want, &put, nullptr)) return WriteResultOf(GetLastError());
            if (put == 0) return {WriteError::DiskFull, {}};
            data += put;
            size -= put;
        }
        if (!FlushFileBuffers(file_)) return WriteResultOf(GetLastError());
        return {};
    }

  private:
    HANDLE file_;
};

} // namespace

std::unique_ptr<IAppendFile> TWinJournalFiles::OpenAppend(const std::string& name,
                                                          TWriteResult& why) {
    // Write access, which the flush needs, and no other writer: after one move to the end
    // every write goes there. Others may read the file meanwhile, and a full save may
    // replace it once it is closed.
    const std::wstring path = WideFromAnsi(name);
    // Windows refuses to write a read-only file, Wine does not: asked first, the user's mark
    // holds on both.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        why = {WriteError::ReadOnly, {}};
        return nullptr;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = WriteResultOf(GetLastError());
        return nullptr;
    }
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(file, end, nullptr, FILE_END)) {
        why = WriteResultOf(GetLastError());
        CloseHandle(file);
        return nullptr;
    }
    return std::make_unique<TWinAppendFile>(file);
}

} // namespace mob::win
