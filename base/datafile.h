// Whole-file reads and writes of the data files (bare names in the current directory).
// Saving never leaves a cut or empty file behind: the bytes go to a temporary file beside
// the target, which then replaces it. The temporary file is created new under a name of our
// own ("Text.200.mobrey-tmp.1", or the next number when that is taken), so that nothing a
// user keeps beside the files can stand in the way of a save, and nothing of the user's is
// ever written over or removed.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/saveoutcome.h"
#include "base/types.h"

namespace mob {

enum class ReadResult { Ok, Missing, Unreadable };

class IDataFiles {
  public:
    virtual ~IDataFiles() = default;
    virtual bool Exists(const std::string& name) = 0;
    // Ok with every byte of the file; Missing when there is no such file; Unreadable when
    // it exists but could not be read whole (bytes then says nothing).
    virtual ReadResult ReadAll(const std::string& name, std::string& bytes) = 0;
    // The whole buffer to a new temporary file beside the target (TempName, the first
    // number free), flushed, then moved over the target. On failure the target is as it was,
    // the temporary file is gone again, and the result says why.
    virtual TWriteResult WriteAll(const std::string& name, const std::string& bytes) = 0;
    // The same with a gate: it runs once the new bytes are on the disk and before they
    // replace the target, so that what it does (a record of what the file is about to hold)
    // overlaps the write. A gate that fails leaves the target as it was. Without a file of
    // its own to write first, the gate runs before the write.
    virtual TWriteResult WriteAllGated(const std::string& name, const std::string& bytes,
                                       const std::function<TWriteResult()>& gate) {
        if (TWriteResult passed = gate(); !passed.Ok()) return passed;
        return WriteAll(name, bytes);
    }
    // Renames a file (used to keep an unreadable file aside); never replaces an existing
    // file; false when it fails.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // The plain files (no folders) whose names begin with prefix, in prefix's folder, each
    // named as prefix is (with that folder in front).
    virtual std::vector<std::string> FilesStartingWith(const std::string& prefix) = 0;
    // Removes a plain file; false when it is not removed.
    virtual bool Remove(const std::string& name) = 0;
    // Whether writes of different files may run on threads at once (the real files, whose
    // flushes then overlap), or must come one after the other.
    virtual bool Concurrent() const { return false; }

    // Kept by ReadDataFile and WriteDataFile: the names whose file existed but could not be
    // read (or whose bytes could not be used), to be kept aside before the first write.
    std::set<std::string> CouldNotRead;
};
// The portable files: std::filesystem and fstream, names relative to the current folder.
class TStdDataFiles : public IDataFiles {
  public:
    bool Exists(const std::string& name) override;
    ReadResult ReadAll(const std::string& name, std::string& bytes) override;
    TWriteResult WriteAll(const std::string& name, const std::string& bytes) override;
    bool Rename(const std::string& from, const std::string& to) override;
    std::vector<std::string> FilesStartingWith(const std::string& prefix) override;
    bool Remove(const std::string& name) override;
};

// The readers' and writers' way to their files, in the set of files given. A file that exists but cannot be read is
// remembered, so that it is never silently replaced by what the program then has (an
// empty or shorter list): before the first write to that name the file is kept aside
// under a new name and the user is told once. If it cannot be kept aside, nothing is
// written to that name (NotKeptAside). WriteDataFile says why nothing was written, and
// where a file was kept aside (KeptAsideAs), for the caller to tell the user.
ReadResult ReadDataFile(IDataFiles& files, const std::string& name, std::string& bytes);
TWriteResult WriteDataFile(IDataFiles& files, const std::string& name, const std::string& bytes);
// With a gate before the target is replaced (IDataFiles::WriteAllGated).
TWriteResult WriteDataFile(IDataFiles& files, const std::string& name, const std::string& bytes,
                           const std::function<TWriteResult()>& gate);
// The same, for a file that may already hold these bytes: then it is not written again,
// and keeps its time.
TWriteResult WriteDataFileIfChanged(IDataFiles& files, const std::string& name,
                                    const std::string& bytes);
// Whether the file holds exactly these bytes (and was not found unreadable).
bool DataFileHolds(IDataFiles& files, const std::string& name, const std::string& bytes);
// A file that was read but whose bytes cannot be used: kept aside and told, as one that
// could not be read, before the first write to its name.
void MarkUnreadable(IDataFiles& files, const std::string& name);
// Whether its next write first keeps the file aside (and tells the user).
bool IsMarkedUnreadable(const IDataFiles& files, const std::string& name);

// What a failed write's errno means to the user.
TWriteResult WriteResultOfErrno(int error);

// The temporary file of a save of name: name.mobrey-tmp.N, N from 1.
std::string TempName(const std::string& name, int number);
// Enough numbers for any folder; past that a save gives up rather than loop.
inline constexpr int TempNameAttempts = 100;
// Whether candidate is exactly a temporary name of name, as TempName makes them.
bool IsTempNameOf(const std::string& candidate, const std::string& name);
// Removes the temporary files that saves of these files left when they were cut short (the
// program or the system ended in the middle); no other file.
void RemoveOwnTemporaries(IDataFiles& files, const std::vector<std::string>& names);

// Where an unreadable file is kept: name.unreadable, or name.unreadable.N when that is taken.
std::string KeepAsideName(const std::string& name, int attempt);

} // namespace mob
