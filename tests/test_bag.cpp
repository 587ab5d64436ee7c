/*
 * Checks CBoardCombinationBag, a fixed-capacity store of found records, and the preview of a
 * CBoardCombination. The bag counts every Add in m_nFound and keeps at most kCapacity records in
 * arrival order. m_nLowest is the index of the first record with the smallest score. A new record
 * replaces that one only if it scores strictly higher. The last test solves a one-word board
 * through SolverFixture and shows, hides and clears the first record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "SolverFixture.h"

namespace {

CBoardCombination RecordWithTotal(int score, int tag)
{
    // Cleared first, so records differ only in score and the m_nRow tag.
    CBoardCombination record;
    record.Clear();
    record.m_nScore = score;
    record.m_nRow = tag;  // tells records apart
    return record;
}

TEST(CBoardCombinationBag, StartsEmptyAndResets)
{
    // -1 in m_nLowest marks a bag holding no record, both when new and after Reset.
    auto bag = std::make_unique<CBoardCombinationBag>();
    EXPECT_EQ(bag->m_nFound, 0);
    EXPECT_EQ(bag->m_nStored, 0);
    EXPECT_EQ(bag->m_nLowest, -1);
    bag->Add(RecordWithTotal(5, 1));
    EXPECT_TRUE(bag->Reset());
    EXPECT_EQ(bag->m_nFound, 0);
    EXPECT_EQ(bag->m_nStored, 0);
    EXPECT_EQ(bag->m_nLowest, -1);
}

TEST(CBoardCombinationBag, KeepsTheBestInArrivalOrderAndReplacesTheFirstLowest)
{
    auto bag = std::make_unique<CBoardCombinationBag>();
    // Totals 100, 101, ..., with two equal lowest totals at slots 7 and 1500.
    for (int i = 0; i < CBoardCombinationBag::kCapacity; ++i)
        bag->Add(RecordWithTotal(i == 7 || i == 1500 ? 50 : 100 + i, i));
    EXPECT_EQ(bag->m_nStored, 2000);
    EXPECT_EQ(bag->m_nLowest, 7) << "the first record with the smallest total";
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(bag->m_aRecords[static_cast<std::size_t>(i)].m_nRow, i) << "arrival order";

    bag->Add(RecordWithTotal(50, 9001));  // equal to the lowest: counted, not kept
    EXPECT_EQ(bag->m_nFound, 2001);
    EXPECT_EQ(bag->m_aRecords[7].m_nRow, 7);

    // 51 beats the 50 in slot 7, so it takes that slot. The lowest then moves on to the other 50,
    // at slot 1500.
    bag->Add(RecordWithTotal(51, 9002));  // takes slot 7, the next lowest is slot 1500
    EXPECT_EQ(bag->m_nFound, 2002);
    EXPECT_EQ(bag->m_aRecords[7].m_nRow, 9002);
    EXPECT_EQ(bag->m_nLowest, 1500);

    bag->Add(RecordWithTotal(40, 9003));  // below everything held: dropped
    EXPECT_EQ(bag->m_nFound, 2003);
    // Dropped records still count in m_nFound, while m_nStored stays at capacity.
    EXPECT_EQ(bag->m_nLowest, 1500);
    EXPECT_EQ(bag->m_nStored, 2000);
}

TEST(CBoardCombinationBag, LowestFollowsTheSmallestWhileFilling)
{
    auto bag = std::make_unique<CBoardCombinationBag>();
    const int totals[] = {30, 20, 20, 10, 40};
    // The lowest moves only to a strictly smaller score. The second 20 at index 2 leaves it at 1,
    // 10 moves it to 3, and 40 leaves it there.
    const int expectedLowest[] = {0, 1, 1, 3, 3};
    for (int i = 0; i < 5; ++i) {
        bag->Add(RecordWithTotal(totals[i], i));
        EXPECT_EQ(bag->m_nLowest, expectedLowest[i]) << "after adding total " << totals[i];
    }
}

TEST(CBoardCombination, ClearAndPreviewThroughTheBoard)
{
    // Solving "cat" on an empty board places it from row 14, column 0.
    SolverFixture f({"cat"});
    f.Solve("cat");
    ASSERT_GE(f.bag->m_nStored, 1);
    CBoardCombination record = f.Record(0);
    EXPECT_EQ(record.m_pBoard, f.board.get());

    // ShowPreview writes the record's letters into the board and counts three preview cells.
    // HidePreview blanks them again and resets the count.
    record.ShowPreview();
    EXPECT_EQ(f.board->m_aLetter[CQwertyBoard::CellIndex(14, 0)], 'c');
    EXPECT_EQ(f.board->m_aLetter[CQwertyBoard::CellIndex(14, 2)], 't');
    EXPECT_EQ(f.board->m_nPreviewCount, 3);
    record.HidePreview();
    EXPECT_EQ(f.board->m_aLetter[CQwertyBoard::CellIndex(14, 0)], ' ');
    EXPECT_EQ(f.board->m_nPreviewCount, 0);

    // Clear drops the board pointer, the placed count, all three strings and the total.
    record.Clear();
    EXPECT_EQ(record.m_nPlaced, 0);
    EXPECT_EQ(record.m_pBoard, nullptr);
    EXPECT_STREQ(record.m_szWord, "");
    EXPECT_STREQ(record.m_szLine, "");
    EXPECT_STREQ(record.m_szSubwords, "");
    EXPECT_EQ(record.Total(), 0);
}

}  // namespace
