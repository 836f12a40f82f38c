// The data files on Win32: bare ANSI names relative to the current directory.
#pragma once

#include "base/datafile.h"

namespace mob::win {

// What a failed write's system error (GetLastError) means to the user.
TWriteResult WriteResultOf(unsigned long error);

class TWinDataFiles : public IDataFiles {
  public:
    bool Exists(const std::string& name) override;
    // With start-up reads on, a file that another program holds for a moment (a virus
    // scanner, a sync tool) is tried again for up to HeldRetryMs before it counts as
    // unreadable. Later reads never wait: the program's one thread must keep answering.
    ReadResult ReadAll(const std::string& name, std::string& bytes) override;
    // Writes a new temporary file (CREATE_NEW, the first free TempName), flushes it to the
    // disk and moves it over the target in one step (MoveFileEx, MOVEFILE_REPLACE_EXISTING),
    // so the target is never cut or empty. A read-only target is left as the user marked it.
    TWriteResult WriteAll(const std::string& name, const std::string& bytes) override;
    // The gate runs after the flush, before the move.
    TWriteResult WriteAllGated(const std::string& name, const std::string& bytes,
                               const std::function<TWriteResult()>& gate) override;
    bool Rename(const std::string& from, const std::string& to) override;
    std::vector<std::string> FilesStartingWith(const std::string& prefix) override;
    bool Remove(const std::string& name) override;
    // Every call works on its own handles and names.
    bool Concurrent() const override { return true; }

    // On while the program starts: before its window is shown and its hook installed,
    // nobody waits for it yet.
    void SetStartupReads(bool on) { startupReads_ = on; }
    static constexpr unsigned HeldRetryMs = 1000;
    static constexpr unsigned HeldPauseMs = 50;

  private:
    bool startupReads_ = false;
};

} // namespace mob::win
