// Whole-file reads and writes of the data files (bare names in the current directory).
// Saving never leaves a cut or empty file behind: the bytes go to a temporary file beside
// the target, which then replaces it.
#pragma once

#include <string>

#include "ui/types.h"

namespace mob {

enum class ReadResult { Ok, Missing, Unreadable };

class IDataFiles {
  public:
    virtual ~IDataFiles() = default;
    virtual bool Exists(const std::string& name) = 0;
    virtual ReadResult ReadAll(const std::string& name, std::string& bytes) = 0;
    virtual bool WriteAll(const std::string& name, const std::string& bytes) = 0;
    // Renames a file (used to keep an unreadable file aside); false when it fails.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
};
void SetDataFiles(IDataFiles* files);
IDataFiles& DataFiles();

} // namespace mob
