/*
 * Checks that ReadInput takes no more bytes than its limit, whether the name "-" selects the given
 * stream or a path names a file, and how TooLargeInputText words the refusal. The exact-size case
 * reads in full, one byte over is refused and empties the output, and an input that never ends
 * must still stop near the limit.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/InputFile.h"

namespace fs = std::filesystem;

namespace {

// A standard input that never ends, counting what it gave.
class EndlessInput : public std::streambuf
{
public:
    std::size_t served = 0;

protected:
    int_type underflow() override
    {
        // Counts the bytes handed out before each refill, so the test can see how far the reader
        // went.
        served += sizeof m_block;
        setg(m_block, m_block, m_block + sizeof m_block);
        // The block is all zero bytes, so the first character is never end-of-file and the stream
        // never ends.
        return traits_type::to_int_type(m_block[0]);
    }

private:
    char m_block[4096] = {};
};

TEST(ReadInput, TakesNoMoreThanTheLimitFromStandardInputOrAFile)
{
    const std::string ten = "0123456789";
    std::string content = "untouched";
    std::istringstream exact(ten);
    EXPECT_EQ(ReadInput("-", exact, 10, content), InputRead::Read);
    EXPECT_EQ(content, ten);
    std::istringstream over(ten + "!");
    EXPECT_EQ(ReadInput("-", over, 10, content), InputRead::TooLarge);
    EXPECT_EQ(content, "");

    EndlessInput endless;
    std::istream stream(&endless);
    const std::size_t limit = std::size_t{3} << 20;
    EXPECT_EQ(ReadInput("-", stream, limit, content), InputRead::TooLarge);
    // Allows up to two 4096-byte blocks past the limit.
    EXPECT_LE(endless.served, limit + 8192) << "stops at the limit";

    // The process id keeps concurrent test runs from sharing one file.
    const fs::path file = fs::temp_directory_path() / ("tp-input-" + std::to_string(::getpid()));
    { std::ofstream(file, std::ios::binary) << ten << '!'; }
    std::istringstream unused;
    EXPECT_EQ(ReadInput(file.string(), unused, 10, content), InputRead::TooLarge);
    EXPECT_EQ(ReadInput(file.string(), unused, 11, content), InputRead::Read);
    EXPECT_EQ(content, ten + "!");
    // A path beneath a regular file cannot be opened, so it reports Unreadable rather than
    // TooLarge.
    EXPECT_EQ(ReadInput((file / "missing").string(), unused, 11, content), InputRead::Unreadable);
    fs::remove(file);

    // A limit of 1 << 20 bytes is written as "1 MiB" and "-" as "standard input", while 10 stays
    // "10 bytes".
    EXPECT_EQ(TooLargeInputText("-", std::size_t{1} << 20, "board file"),
              "standard input: more than 1 MiB, the largest board file this tool reads");
    EXPECT_EQ(TooLargeInputText("shot.bmp", 10, "picture"), "shot.bmp: more than 10 bytes, the largest picture this tool reads");
}

}  // namespace
