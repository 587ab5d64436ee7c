#include "common/DataFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/ProgramFolder.h"

namespace {

constexpr std::string_view kDataFolderName = "tavrin-pello";
constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

}  // namespace

std::vector<std::string> DataFolders(const DataSearch& search)
{
    namespace fs = std::filesystem;
    std::vector<std::string> folders{search.programFolder,
                                     (fs::path(search.programFolder).parent_path() / "share" / kDataFolderName)
                                         .lexically_normal()
                                         .string()};
    std::string_view dirs = search.xdgDataDirs.empty() ? kDefaultDataDirs : std::string_view(search.xdgDataDirs);
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view entry = dirs.substr(0, colon);
        if (!entry.empty() && entry.front() == '/')
            folders.push_back((fs::path(entry) / kDataFolderName).lexically_normal().string());
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    return folders;
}

std::string FindDataFile(const DataSearch& search, std::string_view name)
{
    namespace fs = std::filesystem;
    const std::vector<std::string> folders = DataFolders(search);
    for (const std::string& folder : folders) {
        const fs::path candidate = fs::path(folder) / name;
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return (fs::path(folders.front()) / name).string();
}

DataSearch ProgramDataSearch()
{
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    return {ProgramFolder(), dirs ? dirs : ""};
}
