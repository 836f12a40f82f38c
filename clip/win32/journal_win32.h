// The journal's file on Win32: kept open for appending, each append flushed to the disk.
#pragma once

#include "clip/journal.h"

namespace mob::win {

class TWinJournalFiles : public IJournalFiles {
  public:
    std::unique_ptr<IAppendFile> OpenAppend(const std::string& name, TWriteResult& why) override;
};

} // namespace mob::win
