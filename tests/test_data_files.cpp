/*
 * Checks how data files are found. DataFolders turns a program folder and an XDG_DATA_DIRS-style
 * list into an ordered list of folders. FindDataFile returns the named file's path in the first of
 * those folders where it is a regular file. The fixture builds a real prefix and system folder
 * under the test temporary folder and removes them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/DataFiles.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

TEST(DataFiles, FoldersInSearchOrder)
{
    struct Case { DataSearch search; Strings folders; };
#ifdef _WIN32  // no XDG_DATA_DIRS there
    // On Windows the XDG list is ignored. The sibling share folder is written with forward
    // slashes, while the program folder is kept as given.
    const std::vector<Case> cases = {
        {{"/opt/tp/bin", "/x"}, {"/opt/tp/bin", "/opt/tp/share/tavrin-pello"}},
        {{"C:\\Program Files\\tp\\bin", ""}, {"C:\\Program Files\\tp\\bin", "C:/Program Files/tp/share/tavrin-pello"}},
    };
#else
    // The order is: the program folder, then share/tavrin-pello beside its parent, then each
    // absolute XDG entry with tavrin-pello appended. Relative and empty entries are dropped, and a
    // trailing slash is not doubled. An empty list stands for /usr/local/share and /usr/share. The
    // parent of "/" is "/" itself.
    const std::vector<Case> cases = {
        {{"/opt/tp/bin", ""},
         {"/opt/tp/bin", "/opt/tp/share/tavrin-pello", "/usr/local/share/tavrin-pello", "/usr/share/tavrin-pello"}},
        {{"/usr/bin", "/a:relative/b::/c/"},
         {"/usr/bin", "/usr/share/tavrin-pello", "/a/tavrin-pello", "/c/tavrin-pello"}},
        {{"/", "/x"}, {"/", "/share/tavrin-pello", "/x/tavrin-pello"}},
    };
#endif
    for (const Case& c : cases)
        EXPECT_EQ(DataFolders(c.search), c.folders) << c.search.programFolder << " " << c.search.xdgDataDirs;
}

// A prefix with bin/ and share/tavrin-pello/, and a system folder from XDG_DATA_DIRS.
class DataFilesTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps concurrent test runs from sharing one tree.
        m_root = fs::path(::testing::TempDir()) / ("tp-data-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "prefix/bin");
        fs::create_directories(m_root / "prefix/share/tavrin-pello/help");
        fs::create_directories(m_root / "system/tavrin-pello/help/index.html");  // a folder, not a file
        Touch("prefix/bin/beside.dat");
        Touch("prefix/share/tavrin-pello/beside.dat");
        Touch("prefix/share/tavrin-pello/help/index.html");
        Touch("prefix/share/tavrin-pello/shared.dat");
        Touch("system/tavrin-pello/shared.dat");
        Touch("system/tavrin-pello/system.dat");
    }
    void TearDown() override { fs::remove_all(m_root); }
    void Touch(const std::string& name) { std::ofstream(m_root / name) << name; }
    std::string At(const std::string& name) const { return (m_root / name).string(); }

    fs::path m_root;
};

TEST_F(DataFilesTree, FirstFolderThatHoldsTheFileWins)
{
    const DataSearch search{At("prefix/bin"), At("system")};
    struct Case { std::string name; std::string found; };
    // A file found nowhere still gets a path, in the first folder, which is the program folder. On
    // Windows the system folder is not searched, so system.dat falls back there too.
    const std::vector<Case> cases = {
        {"beside.dat", At("prefix/bin/beside.dat")},
        {"help/index.html", At("prefix/share/tavrin-pello/help/index.html")},
        {"shared.dat", At("prefix/share/tavrin-pello/shared.dat")},
#ifdef _WIN32
        {"system.dat", At("prefix/bin/system.dat")},
#else
        {"system.dat", At("system/tavrin-pello/system.dat")},
#endif
        {"absent.dat", At("prefix/bin/absent.dat")},
    };
    // Comparing as fs::path keeps separator spelling from failing the check. The final check shows
    // the same fallback when the only candidate with that name is a directory.
    for (const Case& c : cases)
        EXPECT_EQ(fs::path(FindDataFile(search, c.name)), fs::path(c.found)) << c.name;
    // A folder by the file's name is passed over.
    EXPECT_EQ(fs::path(FindDataFile({At("system"), At("system")}, "help/index.html")),
              fs::path(At("system/help/index.html")));
}

}  // namespace
