/*
 * Drives the qwerty-table and tavrin-scan programs as a user would. qwerty-table draws a seeded
 * game to a PNG and can write its true state as JSON. tavrin-scan reads the picture, prints JSON
 * and can write a board file, and the tests compare the two. Field pulls single values out of the
 * JSON text without a parser, and CellRecord builds the JSON record expected for a board-file
 * line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "common/AtomicFile.h"
#include "screen/ImageFiles.h"
#include "screen/ImagePixels.h"

namespace {

const std::string kBin = TP_BIN_DIR;

int RunCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    // A process ended by a signal gives -1, which matches no expected exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Field(const std::string& json, const std::string& key)
{
    // Matches only the key in quotes followed by a colon and exactly one space.
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos)
        return "<missing " + key + ">";
    // The 4 skips the two quotes, the colon and the space. A non-string value runs up to the next
    // comma or closing brace, so for "origin": [20, 100] the result is "[20".
    const std::size_t start = at + key.size() + 4;
    if (json[start] != '"')
        return json.substr(start, json.find_first_of(",}", start) - start);
    std::size_t end = start + 1;
    while (end < json.size() && json[end] != '"')
        end += json[end] == '\\' ? 2 : 1;
    return json.substr(start, end + 1 - start);
}

TEST(ScanCli, ReadsTheTablesScreenshotAsItsTrueState)
{
    const std::string dir = testing::TempDir();
    for (const int seed : {4, 11, 23}) {
        const std::string png = dir + "/table" + std::to_string(seed) + ".png";
        const std::string state = dir + "/state" + std::to_string(seed) + ".json";
        const std::string scan = dir + "/scan" + std::to_string(seed) + ".json";
        const std::string qwr = dir + "/scan" + std::to_string(seed) + ".qwr";
        ASSERT_EQ(RunCommand(kBin + "/qwerty-table --screenshot " + png + " --seed " + std::to_string(seed)
                      + " --moves 6 --state-out " + state),
                  0);
        ASSERT_EQ(RunCommand(kBin + "/tavrin-scan " + png + " --format json --out " + qwr + " > " + scan), 0);
        std::string truth;
        std::string read;
        std::string board;
        ASSERT_TRUE(ReadWholeFile(state, truth));
        ASSERT_TRUE(ReadWholeFile(scan, read));
        ASSERT_TRUE(ReadWholeFile(qwr, board));
        for (const char* key : {"board", "colour", "rack"})
            EXPECT_EQ(Field(read, key), Field(truth, key)) << seed << " " << key;
        EXPECT_EQ(Field(read, "origin"), "[20");
        // The first 11 characters are one line of the "RRR,CCC,l,C" form, and that line must
        // appear in the true state's board text.
        EXPECT_NE(Field(truth, "board").find(board.substr(0, 11)), std::string::npos);
    }
}

// Each board-file line "RRR,CCC,l,C" as the record the JSON gives for that cell.
std::string CellRecord(const std::string& line)
{
    // A '$' in the letter place marks a bonus cell with no letter. B gives colour 0, R gives 1 and
    // any other letter gives 2. For "007,009,A,R" the record is {"row": 7, "column": 9, "letter":
    // "A", "colour": 1, "bonus": false}.
    const std::string letter = line[8] == '$' ? "" : line.substr(8, 1);
    const int colour = line[10] == 'B' ? 0 : line[10] == 'R' ? 1 : 2;
    return "{\"row\": " + std::to_string(std::stoi(line.substr(0, 3))) + ", \"column\": "
        + std::to_string(std::stoi(line.substr(4, 3))) + ", \"letter\": \"" + letter + "\", \"colour\": "
        + std::to_string(colour) + ", \"bonus\": " + (line[8] == '$' ? "true" : "false") + "}";
}

TEST(ScanCli, JsonGivesTheCellsAsRecordsAndReadsStandardInput)
{
    const std::string dir = testing::TempDir();
    const std::string png = dir + "/stdin-table.png";
    ASSERT_EQ(RunCommand(kBin + "/qwerty-table --screenshot " + png + " --seed 5 --moves 4"), 0);
    // Uses the --format=json spelling and the -- separator. The run below reads the same picture
    // from standard input through "-" and must print identical JSON.
    ASSERT_EQ(RunCommand(kBin + "/tavrin-scan --format=json -- " + png + " > " + dir + "/file.json"), 0);
    ASSERT_EQ(RunCommand(kBin + "/tavrin-scan --format json --out " + dir + "/stdin.qwr - < " + png + " > " + dir
                         + "/stdin.json"),
              0);
    std::string fromFile, fromInput, board;
    ASSERT_TRUE(ReadWholeFile(dir + "/file.json", fromFile));
    ASSERT_TRUE(ReadWholeFile(dir + "/stdin.json", fromInput));
    ASSERT_TRUE(ReadWholeFile(dir + "/stdin.qwr", board));
    EXPECT_EQ(fromInput, fromFile);

    // The records, one a line, in the board file's order, then the board file itself.
    std::string records = "\"cells\": [";
    std::size_t lines = 0;
    // Each step takes the text up to the next newline and moves past it. lines counts the records,
    // so only the first one gets no leading comma.
    for (std::size_t at = 0; at < board.size(); at = board.find('\n', at) + 1, ++lines)
        records += std::string(lines ? "," : "") + "\n  " + CellRecord(board.substr(at, board.find('\n', at) - at));
    records += "\n], \"board\": ";
    EXPECT_GT(lines, 10u);
    EXPECT_NE(fromFile.find(records), std::string::npos) << fromFile;
    EXPECT_EQ(fromFile.rfind("{\"origin\": [20, ", 0), 0u) << fromFile;
    // Each newline, escaped as two characters, adds one per line, and the quotes kept by Field add
    // two.
    EXPECT_EQ(Field(fromFile, "board").size(), board.size() + lines + 2) << "each newline escaped, quotes around";
}

// The table drawn zoomed by qwerty-table reads as its state; covered, it is refused with the
// places named and an exit code of its own.
TEST(ScanCli, ZoomedTableReadsAndCoveredCellsAreNamed)
{
    const std::string dir = testing::TempDir();
    const std::string png = dir + "/zoomed.png", state = dir + "/zoomed.json", scan = dir + "/zoomed-scan.json";
    ASSERT_EQ(RunCommand(kBin + "/qwerty-table --screenshot " + png + " --seed 9 --moves 5 --scale 1.25 --state-out " + state), 0);
    ASSERT_EQ(RunCommand(kBin + "/tavrin-scan " + png + " --format json > " + scan), 0);
    std::string truth, read;
    ASSERT_TRUE(ReadWholeFile(state, truth));
    ASSERT_TRUE(ReadWholeFile(scan, read));
    for (const char* key : {"board", "colour", "rack"})
        EXPECT_EQ(Field(read, key), Field(truth, key)) << key;
    EXPECT_EQ(Field(truth, "scale"), "1.25");
    // At 1.25 the reported origin x is 25, that is 1.25 times the 20 of an unzoomed table.
    EXPECT_EQ(Field(truth, "origin"), "[25");

    CxImage picture;
    std::string error;
    ASSERT_TRUE(LoadImageFile(png, picture, error)) << error;
    // A grey window corner over the first two cells of the top row (board origin 25,100 at 125%).
    FillRect(picture, 0, 0, 25 + 60, 100 + 30, {200, 200, 200});
    ASSERT_TRUE(SavePngFile(picture, png, error)) << error;
    // Exit code 3 marks a board that was found but has cells it cannot read. The JSON, with its
    // list of unreadable places, still goes to standard output.
    EXPECT_EQ(RunCommand(kBin + "/tavrin-scan " + png + " --format json > " + scan + " 2> " + scan + ".err"), 3);
    ASSERT_TRUE(ReadWholeFile(scan, read));
    EXPECT_NE(read.find("\"unreadable\": [\"row 1 col 1\", \"row 1 col 2\""), std::string::npos) << read;
    std::string message;
    ASSERT_TRUE(ReadWholeFile(scan + ".err", message));
    EXPECT_EQ(message.rfind("The board was found at 125% but ", 0), 0u) << message;
}

TEST(ScanCli, NoLabelAndBadFiles)
{
    const std::string dir = testing::TempDir();
    ASSERT_TRUE(WriteFileAtomically(dir + "/tiny.bmp", std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0"
                                                                    "\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
                                                                    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\0",
                                                                    58)));
    // A picture that loads but holds no board gives exit code 1 and exactly this one-line message.
    EXPECT_EQ(RunCommand(kBin + "/tavrin-scan " + dir + "/tiny.bmp 2> " + dir + "/tiny.err"), 1);
    std::string message;
    ASSERT_TRUE(ReadWholeFile(dir + "/tiny.err", message));
    EXPECT_EQ(message, "The selected game has no qwerty board\n");

    ASSERT_TRUE(WriteFileAtomically(dir + "/cut.bmp", "BM\x10"));
    // A three-byte file, a file that does not exist and no argument at all each give exit code 2.
    EXPECT_EQ(RunCommand(kBin + "/tavrin-scan " + dir + "/cut.bmp 2> /dev/null"), 2);
    EXPECT_EQ(RunCommand(kBin + "/tavrin-scan " + dir + "/absent.png 2> /dev/null"), 2);
    EXPECT_EQ(RunCommand(kBin + "/tavrin-scan 2> /dev/null"), 2);
}

}  // namespace
