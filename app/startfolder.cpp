/*
 * Decides whether two folder names mean the same place by comparing them folded and without
 * trailing separators, and cuts a path down to its folder.
 */
#include "app/startfolder.h"

#include "clip/programnames.h"

namespace mob {

namespace {
Utf8Text Comparable(const Utf8Text& folder) {
    Utf8Text f = FoldedName(folder);
    while (!f.empty() && (f.back() == '\\' || f.back() == '/'))
        f = f.substr(0, f.size() - 1);
    return f;
}
} // namespace

bool IsSystemFolder(const Utf8Text& folder, const std::vector<Utf8Text>& systemFolders) {
    const Utf8Text f = Comparable(folder);
    // A folder of separators alone, such as "\", is empty by now and matches nothing.
    if (f.empty()) return false;
    for (const Utf8Text& system : systemFolders)
        if (!system.empty() && Comparable(system) == f) return true;
    return false;
}

Utf8Text FolderOf(const Utf8Text& path) {
    const Utf8Text::size_type slash = path.find_last_of("\\/");
    // For "C:\a.exe" slash is 2, giving "C:" without the root's backslash.
    return slash == Utf8Text::npos ? Utf8Text() : path.substr(0, slash);
}

} // namespace mob
