#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/DataFiles.h"
#include "common/MappedFile.h"
#include "common/ProgramFolder.h"
#include "common/Utf8Path.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, named in UTF-8 beyond ASCII, as a user's folder may be.
class SystemFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::path(::testing::TempDir())
            / PathFromUtf8("tp-système-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string At(const std::string& name) const { return Utf8FromPath(m_dir / PathFromUtf8(name)); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(Utf8FromPath(entry.path().filename()));
        return names;
    }

    fs::path m_dir;
};

TEST_F(SystemFile, AnAtomicWriteReplacesAnExistingFileAndLeavesNothingElse)
{
    const std::string path = At("board.qwr");
    ASSERT_TRUE(WriteFileAtomically(path, "old\n"));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new\r\nlines\n", &error)) << error;
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, "new\r\nlines\n");  // bytes as given, on every system
    EXPECT_EQ(Names(), std::vector<std::string>{"board.qwr"});
}

// Each name is the UTF-8 text it was given, on disk and back: not its bytes read in another
// code page.
TEST_F(SystemFile, UtfEightNamesAreWrittenReadAndMappedAsThemselves)
{
    for (const std::string name : {"été.txt", "доска.qwr", "盤面.dic"}) {
        const std::string path = At(name);
        ASSERT_TRUE(WriteFileAtomically(path, "cat\n")) << name;
        std::string content;
        EXPECT_TRUE(ReadWholeFile(path, content)) << name;
        EXPECT_EQ(content, "cat\n") << name;
        const auto mapped = MappedFile::Open(path);
        ASSERT_TRUE(mapped) << name;
        EXPECT_EQ(mapped->Bytes().size(), 4u) << name;
        EXPECT_TRUE(fs::exists(PathFromUtf8(path))) << name;
    }
    std::vector<std::string> names = Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"été.txt", "доска.qwr", "盤面.dic"}));
}

// The shipped word list is found beside the program from any working folder.
TEST_F(SystemFile, TheProgramFolderIsTheExecutablesWhereverItRuns)
{
    const fs::path before = fs::current_path();
    fs::current_path(m_dir);
    const std::string folder = ProgramFolder();
    const std::string wordList = FindDataFile(ProgramDataSearch(), "dictionary.dat");
    fs::current_path(before);
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(PathFromUtf8(folder), fs::path(TP_BIN_DIR), error)) << folder;
    EXPECT_TRUE(fs::is_regular_file(PathFromUtf8(wordList))) << wordList;
}

}  // namespace
