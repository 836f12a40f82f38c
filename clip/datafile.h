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
    // Ok with every byte of the file; Missing when there is no such file; Unreadable when
    // it exists but could not be read whole (bytes then says nothing).
    virtual ReadResult ReadAll(const std::string& name, std::string& bytes) = 0;
    // The whole buffer to a temporary file beside the target, flushed, then moved over the
    // target. False when the target could not be replaced; it is then as it was.
    virtual bool WriteAll(const std::string& name, const std::string& bytes) = 0;
    // Renames a file (used to keep an unreadable file aside); never replaces an existing
    // file; false when it fails.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
};
// Installs the files the program works on; none for the portable default. A new set of
// files also forgets which names could not be read.
void SetDataFiles(IDataFiles* files);
IDataFiles& DataFiles();

// The portable files: std::filesystem and fstream, names relative to the current folder.
class TStdDataFiles : public IDataFiles {
  public:
    bool Exists(const std::string& name) override;
    ReadResult ReadAll(const std::string& name, std::string& bytes) override;
    bool WriteAll(const std::string& name, const std::string& bytes) override;
    bool Rename(const std::string& from, const std::string& to) override;
};

// The readers' and writers' way to their files. A file that exists but cannot be read is
// remembered, so that it is never silently replaced by what the program then has (an
// empty or shorter list): before the first write to that name the file is kept aside
// under a new name and the user is told once. If it cannot be kept aside, nothing is
// written to that name. WriteDataFile is false when nothing was written.
ReadResult ReadDataFile(const std::string& name, std::string& bytes);
bool WriteDataFile(const std::string& name, const std::string& bytes);

// Where an unreadable file is kept: name.unreadable, or name.unreadable.N when that is taken.
std::string KeepAsideName(const std::string& name, int attempt);

} // namespace mob
