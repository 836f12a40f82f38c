// The data files on Win32: bare ANSI names relative to the current directory.
#pragma once

#include "clip/datafile.h"

namespace mob::win {

class TWinDataFiles : public IDataFiles {
  public:
    bool Exists(const std::string& name) override;
    ReadResult ReadAll(const std::string& name, std::string& bytes) override;
    // Writes name.tmp, flushes it to the disk and moves it over the target in one step
    // (MoveFileEx, MOVEFILE_REPLACE_EXISTING), so the target is never cut or empty.
    bool WriteAll(const std::string& name, const std::string& bytes) override;
    bool Rename(const std::string& from, const std::string& to) override;
};

} // namespace mob::win
