// The folder whose files the program reads and writes: the one it was started in, which a
// shortcut's working folder sets; but Windows starts the programs of the current user's Run
// key (the page 詳細's start with Windows) in its own system folder, where no user's files
// belong and which a user may not write to. Started there, the program keeps its files in
// its own folder, where they are when it is started from there by hand.
#pragma once

#include <vector>

#include "base/types.h"

namespace mob {

// Whether the folder is one of these, in whatever case, with or without a last backslash.
bool IsSystemFolder(const Utf8Text& folder, const std::vector<Utf8Text>& systemFolders);
// The folder of a file's path, without its last backslash; empty for a bare name.
Utf8Text FolderOf(const Utf8Text& path);

} // namespace mob
