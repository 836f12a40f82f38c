// In-memory data files: what is on "disk", files that exist but cannot be read, writes and
// renames that fail. A failing write leaves the target as it was, as the real files do.
#pragma once

#include <algorithm>
#include <map>
#include <new>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/datafile.h"
#include "clip/journal.h"

namespace mob::test {

class FakeDataFiles : public IDataFiles {
  public:
    bool Exists(const std::string& name) override { return Files.count(name) != 0; }
    ReadResult ReadAll(const std::string& name, std::string& bytes) override {
        bytes.clear();
        auto it = Files.find(name);
        if (it == Files.end()) return ReadResult::Missing;
        if (Unreadable.count(name)) return ReadResult::Unreadable;
        bytes = it->second;
        return ReadResult::Ok;
    }
    TWriteResult WriteAll(const std::string& name, const std::string& bytes) override {
        if (OutOfMemory.count(name)) throw std::bad_alloc();
        if (auto it = FailWrites.find(name); it != FailWrites.end()) return {it->second, {}};
        Files[name] = bytes;
        Unreadable.erase(name);
        Written.push_back(name);
        return {};
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (FailRename || !Files.count(from) || Files.count(to)) return false;
        Files[to] = Files[from];
        Files.erase(from);
        if (Unreadable.erase(from)) Unreadable.insert(to);
        Renamed.push_back({from, to});
        return true;
    }

    std::vector<std::string> FilesStartingWith(const std::string& prefix) override {
        std::vector<std::string> found;
        for (const auto& [name, bytes] : Files)
            if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(name);
        return found;
    }
    bool Remove(const std::string& name) override {
        if (!Files.erase(name)) return false;
        Unreadable.erase(name);
        Removed.push_back(name);
        return true;
    }

    // Puts a file on "disk" that exists but cannot be read.
    void PutUnreadable(const std::string& name, const std::string& bytes) {
        Files[name] = bytes;
        Unreadable.insert(name);
    }

    std::map<std::string, std::string> Files;
    std::set<std::string> Unreadable;
    // Names whose writes fail, and why; the target stays as it was.
    std::map<std::string, WriteError> FailWrites;
    // Names whose writes run out of memory (the buffer, the temporary name) before a byte
    // reaches the disk.
    std::set<std::string> OutOfMemory;
    bool FailRename = false;
    std::vector<std::string> Written;
    std::vector<std::pair<std::string, std::string>> Renamed;
    std::vector<std::string> Removed;
};

// The journal's appends into the same in-memory "disk", at once on the caller's thread.
// An append may be made to fail, after so many bytes of it have gone to the file (a full
// disk in the middle of a record).
class FakeJournalFiles : public IJournalFiles {
  public:
    explicit FakeJournalFiles(FakeDataFiles& files) : files_(files) {}
    std::unique_ptr<IAppendFile> OpenAppend(const std::string& name, TWriteResult& why) override {
        if (FailOpen) {
            why = {WriteError::Denied, {}};
            return nullptr;
        }
        return std::make_unique<TFile>(*this, name);
    }
    bool Background() const override { return false; }

    bool FailOpen = false;
    bool FailAppends = false;
    std::size_t BytesBeforeFailure = 0;
    int Appends = 0;

  private:
    class TFile : public IAppendFile {
      public:
        TFile(FakeJournalFiles& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
        TWriteResult Append(const char* data, std::size_t size) override {
            std::string& file = owner_.files_.Files[name_];
            if (owner_.FailAppends) {
                file.append(data, std::min(size, owner_.BytesBeforeFailure));
                return {WriteError::DiskFull, {}};
            }
            file.append(data, size);
            ++owner_.Appends;
            return {};
        }

      private:
        FakeJournalFiles& owner_;
        std::string name_;
    };
    FakeDataFiles& files_;
};

} // namespace mob::test
