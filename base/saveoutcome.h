// What a save left undone. Every writer of the program's files and stored options returns
// one, so that a failed save is always told to the user: which file and why.
#pragma once

#include <string>
#include <vector>

#include "base/types.h"

namespace mob {

// Why a file could not be written, as far as the system tells.
enum class WriteError {
    None,
    Folder,       // a folder has the file's name
    ReadOnly,     // the file is marked read-only
    Denied,       // no right to write the file or its folder
    DiskFull,     // no room left on the disk
    InUse,        // another program holds the file open
    NotKeptAside, // an unreadable file that could not be moved out of the way first
    NoMemory,     // no room in memory for the file's bytes
    Other,        // anything else; the system's own words say what
};

struct TWriteResult {
    TWriteResult() = default;
    TWriteResult(WriteError error, Utf8Text systemText = {})
        : Error(error), SystemText(std::move(systemText)) {}

    WriteError Error = WriteError::None;
    // The system's description of an Other error; may be empty.
    Utf8Text SystemText;
    // Before this write, the file of that name could not be read and was kept aside under
    // this name (whether the write then went through or not); empty otherwise.
    std::string KeptAsideAs;

    bool Ok() const { return Error == WriteError::None; }
};

// The reason of a failed write, a short Japanese sentence.
Utf8Text ReasonText(const TWriteResult& result);
// What the user is told when a file that could not be read was kept aside before a write.
Utf8Text KeptAsideText(const std::string& name, const std::string& aside);

struct TSaveFailure {
    std::string Name; // the file, or the registry key, that was not written
    Utf8Text Reason;
};

class [[nodiscard]] TSaveOutcome {
  public:
    bool Ok() const { return failures_.empty(); }
    void Fail(std::string name, Utf8Text reason) {
        failures_.push_back({std::move(name), std::move(reason)});
    }
    // Adds the failure of a write, if it failed, and its file kept aside, if it was; true
    // when it did not fail.
    bool Add(const std::string& name, const TWriteResult& result);
    void Add(const TSaveOutcome& other);
    const std::vector<TSaveFailure>& Failures() const { return failures_; }
    // The files kept aside on the way, one notice each, for the caller to tell the user
    // (they are no failures: the save went on).
    const std::vector<Utf8Text>& KeptAside() const { return keptAside_; }
    // One line per failure: 「name」を保存できませんでした。reason
    Utf8Text Text() const;

  private:
    std::vector<TSaveFailure> failures_;
    std::vector<Utf8Text> keptAside_;
};

} // namespace mob
