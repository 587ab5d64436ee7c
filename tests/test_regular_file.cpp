#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "common/RegularFile.h"

namespace fs = std::filesystem;

namespace {

// Only a regular file is read; a FIFO with no writer, which an ordinary open waits on for
// ever, is refused at once like a folder or a device.
TEST(RegularFile, ReadsRegularFilesAndRefusesEverythingElseAtOnce)
{
    const fs::path dir = fs::temp_directory_path() / ("tp-regular-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    { std::ofstream(dir / "words.dic", std::ios::binary) << "cat\ndog\n"; }
    fs::create_directory(dir / "folder.dic");
#ifndef _WIN32  // no FIFOs there, and symbolic links need a privilege
    fs::create_symlink(dir / "words.dic", dir / "link.dic");
    ASSERT_EQ(::mkfifo((dir / "fifo.dic").c_str(), 0600), 0);
#endif

    struct Case
    {
        std::string path;
        bool read;
        std::string error;
    };
    const Case cases[] = {
        {(dir / "words.dic").string(), true, ""},
        {(dir / "folder.dic").string(), false, "not a regular file"},
#ifndef _WIN32
        {(dir / "link.dic").string(), true, ""},
        {(dir / "fifo.dic").string(), false, "not a regular file"},
        {"/dev/null", false, "not a regular file"},
#endif
        {(dir / "missing.dic").string(), false, "No such file or directory"},
        {"", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string content = "untouched", error;
        EXPECT_EQ(ReadRegularFile(c.path, content, error), c.read) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_EQ(content, c.read ? "cat\ndog\n" : "untouched") << c.path;
        std::string whole;
        EXPECT_EQ(ReadWholeFile(c.path, whole), c.read) << c.path;
    }
    fs::remove_all(dir);
}

TEST(AtomicFile, AFailedWriteSaysWhy)
{
    std::string error;
    EXPECT_FALSE(WriteFileAtomically("/nonexistent-folder/words.dic", "cat\n", &error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
