#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the programs' shipped data (word lists, help page, sounds, samples) is looked for, in
// order: beside the program (the build tree), ../share/tavrin-pello relative to the program
// (an installed copy under any prefix), then tavrin-pello in each folder of XDG_DATA_DIRS
// (/usr/local/share:/usr/share when unset or empty; not on Windows). Paths are UTF-8 with "/"
// between the names below the program's folder.
struct DataSearch
{
    std::string programFolder;
    std::string xdgDataDirs;  // the variable's value as the environment has it
};

// The folders in the order they are searched; relative entries of XDG_DATA_DIRS are ignored,
// as the base directory rules say.
std::vector<std::string> DataFolders(const DataSearch& search);

// The first folder's copy of name (a relative path such as "help/index.html") that exists as a
// regular file. When none does, the path beside the program, so that a message names a place.
std::string FindDataFile(const DataSearch& search, std::string_view name);

// The running program's search: its own folder and the process's XDG_DATA_DIRS.
DataSearch ProgramDataSearch();
