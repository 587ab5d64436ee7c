// The results of a solve and the board files, as the window's commands drive them.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "board/BoardCombination.h"
#include "board/BoardFile.h"
#include "control/BoardFiles.h"
#include "control/ResultsController.h"
#include "solver/ResultText.h"
#include "tests/SolverFixture.h"

namespace {

// The sample board every test starts from; the string literal is joined to TP_SAMPLES_DIR at
// compile time.
const std::string kSample = TP_SAMPLES_DIR "/sample.qwr";

class ResultsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh fixture: a small word list, the sample board loaded and solved for
    // the rack "tearg".
    void SetUp() override
    {
        fixture.SetWords({"tea", "eat", "ate", "tear", "rate", "great", "grate", "gear", "age", "tag", "rag", "art"});
        ASSERT_TRUE(LoadBoardFile(*fixture.board, kSample));
        fixture.Solve("tearg");
        // The tests below preview slots up to 2, so more than three records must exist before any
        // test body runs.
        ASSERT_GT(fixture.bag->m_nStored, 3);
    }

    // Files that tests write, or expect to be absent, live in gtest's temporary directory rather
    // than beside the sources.
    std::string Path(const std::string& name) const
    {
        return (std::filesystem::path(::testing::TempDir()) / name).string();
    }

    // Declared first so it is built before the reference and the two controllers that bind to its
    // board and bag; files also gets results so that opening a board can drop them.
    SolverFixture fixture;
    CQwertyBoard& board = *fixture.board;
    CResultsController results{*fixture.board, *fixture.bag};
    CBoardFiles files{*fixture.board, results};
};

TEST_F(ResultsTest, RowsAreTheRecordsTheFiltersLetThrough)
{
    // Neither filter excludes anything here, so the row count must match the bag's stored count.
    const auto all = results.Rows(kAllCells, kAllLengths);
    ASSERT_EQ(static_cast<int>(all.size()), fixture.bag->m_nStored);
    for (const ResultRow& row : all) {
        const CBoardCombination& record = fixture.Record(row.slot);
        EXPECT_EQ(row.word, DisplayWord(record));
        EXPECT_EQ(row.total, record.Total());
    }
    // "4 letters words" is the third item after 2 and 3.
    for (const ResultRow& row : results.Rows(kAllCells, 2))
        EXPECT_EQ(std::strlen(fixture.Record(row.slot).m_szWord), 4u) << row.word;

    // The cell filter counts the board's selected cell from 1, the filter from 0.
    const CBoardCombination& first = fixture.Record(all.front().slot);
    board.m_nSelRow = first.m_nRow + 1;
    board.m_nSelCol = first.m_nCol + 1;
    // The first record must start in the selected cell, and the strict less-than needs the sample
    // solve to hold records starting elsewhere.
    const auto starting = results.Rows(kStartInCell, kAllLengths);
    EXPECT_TRUE(std::any_of(starting.begin(), starting.end(), [&](const ResultRow& r) { return r.slot == all.front().slot; }));
    EXPECT_LT(starting.size(), all.size());
    EXPECT_TRUE(results.FollowsSelectedCell(kStartInCell));
    EXPECT_FALSE(results.FollowsSelectedCell(kAllCells));
}

TEST_F(ResultsTest, APreviewTakesThePlaceOfTheOneBeforeAndHidingRestoresTheBoard)
{
    // A copy of the letters before any preview, used later to show that hiding and dropping put
    // the board back.
    const auto before = board.m_aLetter;
    ASSERT_TRUE(results.Preview(0));
    const auto firstShown = board.m_aLetter;
    EXPECT_NE(firstShown, before);
    ASSERT_TRUE(results.Preview(1));
    EXPECT_EQ(results.SelectedSlot(), 1);
    EXPECT_EQ(results.Selected(), &fixture.Record(1));
    // Only the second record's tiles lie on the board.
    results.HidePreview();
    EXPECT_EQ(board.m_aLetter, before);
    EXPECT_EQ(results.SelectedSlot(), 1) << "hiding keeps the choice";

    // A slot that holds no record changes nothing.
    ASSERT_TRUE(results.Preview(1));
    const auto shown = board.m_aLetter;
    // Below zero, one past the last stored record, and the bag's capacity.
    for (int slot : {-1, fixture.bag->m_nStored, CBoardCombinationBag::kCapacity})
        EXPECT_FALSE(results.Preview(slot)) << slot;
    EXPECT_EQ(board.m_aLetter, shown);
    EXPECT_EQ(results.SelectedSlot(), 1);

    // Dropping empties the bag and also takes the shown preview off the board.
    results.Drop();
    EXPECT_EQ(board.m_aLetter, before);
    EXPECT_EQ(results.Selected(), nullptr);
    EXPECT_EQ(fixture.bag->m_nStored, 0);
    EXPECT_TRUE(results.Rows(kAllCells, kAllLengths).empty());
}

TEST_F(ResultsTest, APlayedWordStaysOnTheBoardAndNothingIsChosen)
{
    ASSERT_TRUE(results.Preview(2));
    const auto shown = board.m_aLetter;
    // The previewed tiles become board letters: the preview count drops to zero, so neither
    // HidePreview nor Drop removes them.
    results.KeepPlayedWord();
    EXPECT_EQ(results.Selected(), nullptr);
    EXPECT_EQ(board.m_nPreviewCount, 0);
    // Nothing to hide any more: the word is the board's.
    results.HidePreview();
    results.Drop();
    EXPECT_EQ(board.m_aLetter, shown);
}

TEST_F(ResultsTest, RankingByLeaveNeedsReadableLeaveValues)
{
    std::string error;
    // The return value follows the new ranking state: true after switching on with the shipped
    // leaves file, false after switching off.
    CResultsController shipped(board, *fixture.bag, TP_SOURCE_DIR "/resources/leaves.dat");
    EXPECT_TRUE(shipped.RankByEquity(true, error)) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(fixture.bag->RanksByEquity());
    EXPECT_FALSE(shipped.RankByEquity(false, error));
    EXPECT_FALSE(fixture.bag->RanksByEquity());

    // A leaves file that does not exist fails with a message and leaves the bag unranked.
    CResultsController missing(board, *fixture.bag, Path("no-leaves.dat"));
    EXPECT_FALSE(missing.RankByEquity(true, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fixture.bag->RanksByEquity());
}

TEST_F(ResultsTest, AFileThatCannotBeOpenedLeavesBoardAndResultsAsTheyWere)
{
    ASSERT_TRUE(results.Preview(0));
    const auto shown = board.m_aLetter;
    const BoardOpening opening = files.Open(Path("missing.qwr"));
    EXPECT_FALSE(opening.opened);
    EXPECT_FALSE(opening.error.empty());
    EXPECT_EQ(board.m_aLetter, shown);
    EXPECT_EQ(results.SelectedSlot(), 0);
    EXPECT_GT(fixture.bag->m_nStored, 0);
}

TEST_F(ResultsTest, AnOpenedFileReplacesBoardAndResultsAndCountsItsUnreadableLines)
{
    ASSERT_TRUE(results.Preview(0));
    const std::string path = Path("two-bad-lines.qwr");
    {
        std::ofstream out(path);
        // One good line placing 'a' at row 7, column 7, one line without fields, and one whose
        // letter '!' is not taken, giving two skipped lines and one filled cell.
        out << "007,007,a,B\nbad line\n007,008,!,B\n";
    }
    const BoardOpening opening = files.Open(path);
    ASSERT_TRUE(opening.opened) << opening.error;
    EXPECT_EQ(opening.linesSkipped, 2);
    EXPECT_EQ(results.Selected(), nullptr);
    EXPECT_EQ(fixture.bag->m_nStored, 0);
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(7, 7)], 'a');
    // Every other cell is blank, so the sample board and the preview are both gone.
    EXPECT_EQ(std::count(board.m_aLetter.begin(), board.m_aLetter.end(), ' '), CQwertyBoard::kCells - 1);
}

TEST_F(ResultsTest, ASavedFileHoldsTheBoardWithoutThePreviewWhichStaysShown)
{
    // The saved file must match this text byte for byte; it is read back in binary so line endings
    // are compared as written.
    const std::string unpreviewed = BoardFileText(board);
    ASSERT_TRUE(results.Preview(0));
    const auto shown = board.m_aLetter;
    const std::string path = Path("saved.qwr");
    ASSERT_TRUE(files.Save(path));
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, unpreviewed);
    EXPECT_EQ(board.m_aLetter, shown);
    // Saving into a folder that does not exist reports failure.
    EXPECT_FALSE(files.Save(Path("no-such-folder/saved.qwr")));
}

}  // namespace
