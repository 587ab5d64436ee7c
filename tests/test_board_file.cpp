/*
 * Checks the text board format: one "row,col,letter,colour" line per cell holding a tile or a
 * bonus, with $ for a bonus and B, R or P for the colour. Saving writes cells in board order and
 * folds letters to lower case. A bonus under a tile is not recorded. Loading parses like a C line
 * reader with a 99-character buffer and atoi. It reports skipped lines by reason, takes the player
 * colour from the start-cell line, repaints the board once and leaves the board untouched when the
 * file cannot be opened. The disk tests work in a TempDir under the system temp folder that is
 * removed afterwards, even after a test locks it.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "board/BoardFile.h"
#include "board/BoardView.h"
#include "board/QwertyBoard.h"
#include "tests/OrdinaryUser.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Board index for a row and column.
int Cell(int row, int col) { return CQwertyBoard::CellIndex(row, col); }

// What the Open command does before reading: the clear-board command empties the board.
BoardFileReport LoadCleared(CQwertyBoard& board, std::string_view text)
{
    board.Clear();
    return LoadBoardText(board, text);
}

// Compares letters, colours, bonus marks and the player colour.
void ExpectSameBoard(const CQwertyBoard& a, const CQwertyBoard& b)
{
    EXPECT_EQ(a.m_aLetter, b.m_aLetter);
    EXPECT_EQ(a.m_aColour, b.m_aColour);
    EXPECT_EQ(a.m_aBonus, b.m_aBonus);
    EXPECT_EQ(a.m_nPlayerColour, b.m_nPlayerColour);
}

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps CR LF bytes as written, so file text compares byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class TempDir
{
public:
    TempDir()
    {
        std::random_device random;
        // The folder name ends in a random_device number, so each TempDir gets its own folder.
        path_ = fs::temp_directory_path() / ("tp-board-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code error;
        // Owner permissions are added back before removal, so a folder a test made read-only can
        // still be deleted. The error_code overloads keep the destructor from throwing.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(BoardFileSave, WritesOneLinePerRecordedCellInBoardOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(CQwertyBoard&)> setup;
        std::string expected;
    };
    const Case cases[] = {
        {"empty board", [](CQwertyBoard&) {}, ""},
        {"two bonus squares",
         [](CQwertyBoard& b) {
             b.m_aBonus[Cell(0, 14)] = 1;
             b.m_aBonus[Cell(7, 3)] = 1;
             // An empty bonus cell's colour is still written, so Red gives R and the default
             // colour gives B.
             b.m_aColour[Cell(7, 3)] = TileColour::Red;
         },
         "000,014,$,B\n007,003,$,R\n"},
        {"tile on a bonus square is its letter only, folded to lower case",
         [](CQwertyBoard& b) {
             b.m_aLetter[Cell(14, 0)] = 'Q';
             b.m_aColour[Cell(14, 0)] = TileColour::Red;
             b.m_aBonus[Cell(14, 0)] = 1;
         },
         "014,000,q,R\n"},
        {"board order and colour letters",
         [](CQwertyBoard& b) {
             b.m_aLetter[Cell(10, 2)] = 'z';
             b.m_aColour[Cell(10, 2)] = TileColour::Pink;
             b.m_aLetter[Cell(1, 11)] = 'm';
             b.m_aLetter[Cell(1, 3)] = 'K';
             b.m_aColour[Cell(1, 3)] = TileColour::Red;
         },
         "001,003,k,R\n001,011,m,B\n010,002,z,P\n"},
        {"other characters unchanged, a bonus under one becomes $",
         [](CQwertyBoard& b) {
             // Characters other than letters are written as they are, 0xC4 included. A bonus under
             // one becomes $ and is not written as a tile.
             b.m_aLetter[Cell(0, 0)] = '#';
             b.m_aLetter[Cell(0, 1)] = 0xC4;
             b.m_aLetter[Cell(0, 2)] = '#';
             b.m_aBonus[Cell(0, 2)] = 1;
         },
         "000,000,#,B\n000,001,\xC4,B\n000,002,$,B\n"},
    };
    for (const Case& c : cases) {
        CQwertyBoard board;
        c.setup(board);
        EXPECT_EQ(BoardFileText(board), c.expected) << c.name;
    }
}

TEST(BoardFileLoad, SkippedLinesAreReportedByTheirReason)
{
    // The report gives the total skipped, then each reason's count in a fixed order.
    const struct
    {
        std::string text;
        std::string reported;
    } cases[] = {
        {"2,5,k,B\n", ""},
        {"2,5\n", "1 line(s) skipped (1 with too few fields)"},
        {"15,0,a,B\n", "1 line(s) skipped (1 with a cell off the board)"},
        {"2,5,K,B\n", "1 line(s) skipped (1 with a letter other than a-z or $)"},
        {"2\n15,0,a\n2,5,7\n2,6,?,B\n2,7,k\n",
         "4 line(s) skipped (1 with too few fields, 1 with a cell off the board, 2 with a letter other than a-z or $)"},
    };
    for (const auto& c : cases) {
        CQwertyBoard board;
        EXPECT_EQ(SkippedBoardLinesText(LoadCleared(board, c.text)), c.reported) << c.text;
    }
}

TEST(BoardFileLoad, LinesAreParsedLikeTheCReader)
{
    struct Case
    {
        const char* name;
        std::string text;
        // The board is cleared in Red, which reads as colour number 1.
        int row, col;  // the cell that must receive the letter
        int letter, colour;
        int linesRead, linesSkipped;
        // Cells expected to hold a tile after loading, 1 unless a case names more.
        int filledCells = 1;
    };
    // The board is cleared with player colour 1, so "kept colour" shows as 1.
    const Case cases[] = {
        {"saved form", "003,004,x,P\n", 3, 4, 'x', 2, 1, 0},
        {"no leading zeros", "3,4,x,R\n", 3, 4, 'x', 1, 1, 0},
        {"blanks and signs as atoi reads them", " +3,\t4,x,B\n", 3, 4, 'x', 0, 1, 0},
        {"empty fields are skipped", ",,3,,4,,x,,B,,\n", 3, 4, 'x', 0, 1, 0},
        {"three fields keep the cleared colour", "002,005,k\n", 2, 5, 'k', 1, 1, 0},
        {"unknown colour letter keeps the cleared colour", "002,005,k,b\n", 2, 5, 'k', 1, 1, 0},
        {"only the first character of a field counts", "2,5,kite,Red\n", 2, 5, 'k', 1, 1, 0},
        {"CR LF line ends", "2,5,k,B\r\n", 2, 5, 'k', 0, 1, 0},
        {"last line without line end", "1,1,a,R\n2,5,k,B", 2, 5, 'k', 0, 2, 0, 2},
        {"letters outside a-z are skipped",
         "2,5,K,B\n2,6,{,B\n2,7,|,B\n2,8,~,B\n2,9,?,B\n3,1,7,B\n3,2,\xE9,P\n3,3, ,B\n2,5,k,B\n", 2, 5, 'k', 0, 9,
         8},
        {"later line for a cell wins", "2,5,a,R\n2,5,k,B\n", 2, 5, 'k', 0, 2, 0},
        {"lines off the board are skipped",
         "015,000,a,B\n000,015,a,B\n-1,3,a,B\n3,-1,a,B\n99999999999999999999,1,a,B\n2,5,k,B\n", 2, 5, 'k', 0,
         6, 5},
        {"too few fields are skipped", "\n2\n2,5\n2,5,\n2,5,\r\n,,,\n2,5,k,B\n", 2, 5, 'k', 0, 7, 6},
        {"text after a NUL byte is not seen", "2,5,k,B\n2,5\0,a,R\n"s, 2, 5, 'k', 0, 2, 1},
        // A fixed 99-character buffer reads an over-long line as two lines.
        {"long line read in pieces", "1,1,a,B" + std::string(92, ',') + "2,5,k,B\n", 2, 5, 'k', 0, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQwertyBoard board;
        // The player colour is Red before loading, and it must still be Red after, since no case
        // has a start-cell line.
        board.m_nPlayerColour = TileColour::Red;
        const BoardFileReport report = LoadCleared(board, c.text);
        EXPECT_EQ(board.m_aLetter[Cell(c.row, c.col)], c.letter);
        EXPECT_EQ(ColourNumber(board.m_aColour[Cell(c.row, c.col)]), c.colour);
        EXPECT_EQ(report.linesRead, c.linesRead);
        EXPECT_EQ(report.linesSkipped, c.linesSkipped);
        EXPECT_EQ(board.m_nPlayerColour, TileColour::Red);
        int filled = 0;
        // Every cell is checked: no line-end character may land as a letter, no bonus may appear,
        // and the filled count must match the case.
        for (int index = 0; index < CQwertyBoard::kCells; ++index) {
            EXPECT_NE(board.m_aLetter[index], '\n') << index;
            EXPECT_NE(board.m_aLetter[index], '\r') << index;
            filled += board.m_aLetter[index] != ' ';
            EXPECT_EQ(board.m_aBonus[index], 0) << index;
        }
        EXPECT_EQ(filled, c.filledCells);
    }
}

TEST(BoardFileLoad, BonusLinesMarkEmptyCellsInThePlayersColour)
{
    CQwertyBoard board;
    board.m_nPlayerColour = TileColour::Pink;
    // Bonus lines ignore their colour letter. Empty cells keep the player's Pink, and saving
    // writes P for both.
    LoadCleared(board, "000,014,$,B\n007,003,$,R\n");
    for (int index = 0; index < CQwertyBoard::kCells; ++index) {
        EXPECT_EQ(board.m_aLetter[index], ' ') << index;
        EXPECT_EQ(board.m_aColour[index], TileColour::Pink) << index;
        EXPECT_EQ(board.m_aBonus[index], index == Cell(0, 14) || index == Cell(7, 3)) << index;
    }
    EXPECT_EQ(BoardFileText(board), "000,014,$,P\n007,003,$,P\n");
}

TEST(BoardFileLoad, StartCellSetsThePlayersColour)
{
    struct Case
    {
        std::string text;
        TileColour playerColour;
    };
    // The board is cleared with the player's colour red each time.
    const Case cases[] = {
        {"014,000,a,B\n", TileColour::Blue},
        {"014,000,a,P\n", TileColour::Pink},
        {"014,000,$,B\n007,007,e,P\n", TileColour::Blue},
        {"014,000,a\n", TileColour::Red},    // no colour field: the cleared colour
        {"007,007,e,P\n", TileColour::Red},  // no start-cell line: the colour before loading
        {"", TileColour::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CQwertyBoard board;
        board.m_nPlayerColour = TileColour::Red;
        LoadCleared(board, c.text);
        EXPECT_EQ(board.m_nPlayerColour, c.playerColour);
        for (int index = 0; index < CQwertyBoard::kCells; ++index) {
            if (board.m_aLetter[index] == ' ') {
                EXPECT_EQ(board.m_aColour[index], c.playerColour) << index;
            }
        }
        if (board.m_aLetter[Cell(7, 7)] == 'e') {
            EXPECT_EQ(board.m_aColour[Cell(7, 7)], TileColour::Pink);
        }
    }
}

TEST(BoardFileLoad, RepaintsTheWholeBoard)
{
    // Counts InvalidateAll calls. A load must repaint the whole board exactly once.
    struct CountingView final : IBoardView
    {
        void InvalidateCells(int, int, int, int) override {}
        void InvalidateAll() override { ++allRepaints; }
        void SelectionChanged() override {}
        int allRepaints = 0;
    } view;
    CQwertyBoard board;
    board.SetView(&view);
    LoadBoardText(board, "1,1,a,B\n");
    EXPECT_EQ(view.allRepaints, 1);
}

// Every cell filled: letters of both cases, all colours, bonus marks under some tiles.
void FillBoard(CQwertyBoard& board)
{
    for (int index = 0; index < CQwertyBoard::kCells; ++index) {
        // Odd indexes take upper case, so index 27 gives 'A'+1 = 'B'. Colours cycle through all
        // three, and every fifth cell gets a bonus.
        board.m_aLetter[index] = (index % 2 ? 'A' : 'a') + index % 26;
        board.m_aColour[index] = kAllTileColours[index % 3];
        board.m_aBonus[index] = index % 5 == 0;
    }
}

class BoardFileDiskTest : public ::testing::Test
{
protected:
    TempDir dir;
};

TEST_F(BoardFileDiskTest, FullBoardRoundTrips)
{
    CQwertyBoard board;
    FillBoard(board);
    const fs::path path = dir.path() / "full.qwr";
    // The saved file must equal BoardFileText byte for byte. Reading it back gives one line per
    // cell with none skipped and letters folded to lower case. The player colour comes from the
    // start cell.
    ASSERT_TRUE(SaveBoardFile(board, path.string()));
    EXPECT_EQ(ReadText(path), BoardFileText(board));

    CQwertyBoard loaded;
    loaded.Clear();
    BoardFileReport report;
    ASSERT_TRUE(LoadBoardFile(loaded, path.string(), &report));
    EXPECT_EQ(report.linesRead, CQwertyBoard::kCells);
    EXPECT_EQ(report.linesSkipped, 0);
    for (int index = 0; index < CQwertyBoard::kCells; ++index) {
        EXPECT_EQ(loaded.m_aLetter[index], 'a' + index % 26) << index;
        EXPECT_EQ(loaded.m_aColour[index], board.m_aColour[index]) << index;
        EXPECT_EQ(loaded.m_aBonus[index], 0) << index;  // a bonus under a tile is not recorded
    }
    EXPECT_EQ(loaded.m_nPlayerColour, board.m_aColour[CQwertyBoard::kStartCell]);
    EXPECT_EQ(BoardFileText(loaded), BoardFileText(board));
}

TEST_F(BoardFileDiskTest, MixedBoardRoundTripsThroughAFile)
{
    CQwertyBoard board;
    board.m_nPlayerColour = TileColour::Red;
    board.Clear();
    LoadBoardText(board, "000,003,$,R\n006,006,$,R\n013,000,c,B\n014,000,a,R\n014,001,t,P\n");
    const fs::path path = dir.path() / "mixed.qwr";
    ASSERT_TRUE(SaveBoardFile(board, path.string()));

    CQwertyBoard loaded;
    loaded.Clear();
    ASSERT_TRUE(LoadBoardFile(loaded, path.string()));
    ExpectSameBoard(loaded, board);
}

TEST_F(BoardFileDiskTest, UnreadableFileLeavesTheBoardUntouched)
{
    CQwertyBoard board;
    FillBoard(board);
    board.m_nPlayerColour = TileColour::Pink;
    CQwertyBoard before;
    FillBoard(before);
    before.m_nPlayerColour = TileColour::Pink;

    BoardFileReport report;
    // -7 is a marker: a failed open must not write to the report.
    report.linesRead = -7;
    // A missing file, a folder, a named pipe (except on Windows) and an empty path must all fail
    // and leave the board as it was.
    EXPECT_FALSE(LoadBoardFile(board, (dir.path() / "missing.qwr").string(), &report));
    EXPECT_FALSE(LoadBoardFile(board, dir.path().string(), &report));
#ifndef _WIN32
    // mkfifo makes a named pipe with no writer. The load must return false without blocking on it.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.qwr").c_str(), 0600), 0);
    EXPECT_FALSE(LoadBoardFile(board, (dir.path() / "fifo.qwr").string(), &report));  // not waited on
#endif
    EXPECT_FALSE(LoadBoardFile(board, "", &report));
    ExpectSameBoard(board, before);
    EXPECT_EQ(report.linesRead, -7);
}

TEST_F(BoardFileDiskTest, CrLfFileLoads)
{
    const fs::path path = dir.path() / "windows.qwr";
    // The CRs are dropped on load. The start-cell line sets Pink, and saving writes plain LF line
    // ends.
    WriteText(path, "001,002,a,R\r\n014,000,b,P\r\n");
    CQwertyBoard board;
    board.Clear();
    ASSERT_TRUE(LoadBoardFile(board, path.string()));
    EXPECT_EQ(board.m_aLetter[Cell(1, 2)], 'a');
    EXPECT_EQ(board.m_aColour[Cell(1, 2)], TileColour::Red);
    EXPECT_EQ(board.m_aLetter[Cell(14, 0)], 'b');
    EXPECT_EQ(board.m_nPlayerColour, TileColour::Pink);
    EXPECT_EQ(BoardFileText(board), "001,002,a,R\n014,000,b,P\n");
}

// Nothing but the expected entries may be left in a folder after a failed save.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, so the comparison does not depend on directory iteration order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(BoardFileDiskTest, FailedSaveOverAFolderLeavesItWhole)
{
    CQwertyBoard board;
    FillBoard(board);
    const fs::path target = dir.path() / "folder.qwr";
    fs::create_directory(target);
    WriteText(target / "inside", "007,007,e,B\n");

    // A save onto an existing folder fails, and the folder, its file and the parent's single entry
    // must survive.
    EXPECT_FALSE(SaveBoardFile(board, target.string()));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadText(target / "inside"), "007,007,e,B\n");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"folder.qwr"});
}

TEST_F(BoardFileDiskTest, FailedSaveInALockedFolderLeavesTheOldFileWhole)
{
    CQwertyBoard board;
    FillBoard(board);
    const fs::path target = dir.path() / "board.qwr";
    WriteText(target, "007,007,e,B\n");
    ordinary_user::Run(dir.path(), [&] {
        // The parent is read and execute only, so no file in it can be created, replaced or
        // removed. The save fails with the old text and the single entry intact, and the
        // permissions are restored before checking.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(SaveBoardFile(board, target.string()));
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(ReadText(target), "007,007,e,B\n");
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"board.qwr"});
    });
}

TEST(BoardFileSample, ShippedSampleLoadsCleanlyAndRoundTrips)
{
    // TP_SOURCE_DIR gives the source tree. The sample must load more than 20 lines with none
    // skipped, set Blue from its start cell and save back to identical text.
    const fs::path path = fs::path(TP_SOURCE_DIR) / "resources" / "samples" / "sample.qwr";
    CQwertyBoard board;
    board.m_nPlayerColour = TileColour::Red;
    board.Clear();
    BoardFileReport report;
    ASSERT_TRUE(LoadBoardFile(board, path.string(), &report));
    EXPECT_GT(report.linesRead, 20);
    EXPECT_EQ(report.linesSkipped, 0);
    EXPECT_EQ(board.m_nPlayerColour, TileColour::Blue);
    EXPECT_EQ(BoardFileText(board), ReadText(path));
}

}  // namespace
