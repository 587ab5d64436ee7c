/*
 * Builds the ordered list of folders where shipped data is looked for, and picks the first
 * existing copy of a named file from them. DataFolders puts the program's folder and its ../share
 * sibling first, then, off Windows, one folder per absolute entry of XDG_DATA_DIRS. FindDataFile
 * walks that list in order, and ProgramDataSearch fills the search from the running process.
 */
#include "common/DataFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/ProgramFolder.h"
#include "common/Utf8Path.h"

namespace {

constexpr std::string_view kDataFolderName = "tavrin-pello";
constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

}  // namespace

std::vector<std::string> DataFolders(const DataSearch& search)
{
    namespace fs = std::filesystem;
    // For a program folder "/opt/app/bin", parent_path gives "/opt/app", so the second entry is
    // "/opt/app/share/tavrin-pello".
    std::vector<std::string> folders{search.programFolder,
                                     GenericUtf8FromPath((PathFromUtf8(search.programFolder).parent_path() / "share" / kDataFolderName)
                                                      .lexically_normal())};
#ifndef _WIN32  // the freedesktop.org base directories; on Windows ':' is part of a path
    // ProgramDataSearch passes "" for an unset variable, so unset and empty both fall back to the
    // default list.
    std::string_view dirs = search.xdgDataDirs.empty() ? kDefaultDataDirs : std::string_view(search.xdgDataDirs);
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view entry = dirs.substr(0, colon);
        if (!entry.empty() && entry.front() == '/')
            folders.push_back(GenericUtf8FromPath((PathFromUtf8(entry) / kDataFolderName).lexically_normal()));
        // For "/a::b:/c" the entries are "/a", "", "b" and "/c"; the empty and relative ones are
        // skipped, and npos ends the loop after the last.
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
#endif
    return folders;
}

std::string FindDataFile(const DataSearch& search, std::string_view name)
{
    namespace fs = std::filesystem;
    const std::vector<std::string> folders = DataFolders(search);
    for (const std::string& folder : folders) {
        const fs::path candidate = PathFromUtf8(folder) / PathFromUtf8(name);
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return GenericUtf8FromPath(candidate);
    }
    // The list always holds the two program entries, so front() is valid and names the program's
    // own folder.
    return GenericUtf8FromPath(PathFromUtf8(folders.front()) / PathFromUtf8(name));
}

DataSearch ProgramDataSearch()
{
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    return {ProgramFolder(), dirs ? dirs : ""};
}
