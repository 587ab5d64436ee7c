/*
 * Tests the text shown for found moves: how a stored word and its subwords are displayed, blank
 * marks in a bounded buffer, the list's cell and length filters, and the status line. Each record
 * comes from Record with only its word, position and direction set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/BoardCombination.h"
#include "solver/ResultText.h"

namespace {

// Clear first so the fields not set here are in their cleared state; the word must fit m_szWord.
CBoardCombination Record(const char* word, int row, int col, int vertical)
{
    CBoardCombination record;
    record.Clear();
    std::strcpy(record.m_szWord, word);
    record.m_nRow = row;
    record.m_nCol = col;
    record.m_bVertical = vertical;
    return record;
}

TEST(ResultText, WordsAndSubwordsAsTheListShowsThem)
{
    struct Case { const char* word; const char* display; };
    // A lower-case q is shown as "qu" and an upper-case Q stays Q. Upper-case letters are blanks
    // and are listed in order in parentheses, so "QeXq" shows as "QeXqu (QX)".
    for (const Case& c : std::vector<Case>{{"cat", "cat"}, {"caB", "caB (B)"}, {"qeen", "queen"},
                                           {"QeXq", "QeXqu (QX)"}, {"qUit", "quUit (U)"}})
        EXPECT_EQ(DisplayWord(Record(c.word, 0, 0, 0)), c.display) << c.word;
    // Subwords lower-case their blanks and expand q, even inside the parentheses: "(Q)" becomes
    // "(qu)".
    EXPECT_EQ(DisplaySubwords("ab + cD (D)"), "ab + cd (d)");
    EXPECT_EQ(DisplaySubwords("qi + Qat (Q)"), "qui + quat (qu)");
    EXPECT_EQ(DisplaySubwords(""), "");

    char small[6];
    // The result stops at five characters so the terminator fits in six bytes, and the count
    // returned excludes the terminator.
    EXPECT_EQ(FormatWithBlankMarks("abCD", small, sizeof small), 5u) << "bounded by the buffer";
    EXPECT_STREQ(small, "abCD ");
}

TEST(ResultText, CellFilterFollowsTheWordsCells)
{
    const CBoardCombination across = Record("word", 3, 4, 0);  // (3,4) .. (3,7)
    const CBoardCombination down = Record("word", 3, 4, 1);    // (3,4) .. (6,4)
    struct Case { const CBoardCombination* record; int filter; int row, col; bool listed; };
    // "across" covers (3,4) to (3,7) and "down" covers (3,4) to (6,4); the start filter matches
    // the first cell, the end filter the last, the use filter any of them, the all filter every
    // cell, and an unknown filter none.
    const std::vector<Case> cases = {
        {&across, kStartInCell, 3, 4, true},  {&across, kStartInCell, 3, 5, false},
        {&across, kEndInCell, 3, 7, true},    {&down, kEndInCell, 6, 4, true},
        {&down, kEndInCell, 3, 7, false},     {&across, kUseCell, 3, 6, true},
        {&across, kUseCell, 4, 6, false},     {&down, kUseCell, 5, 4, true},
        {&down, kUseCell, 7, 4, false},       {&across, kAllCells, 14, 14, true},
        {&across, -1, 3, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesCellFilter(*c.record, c.filter, c.row, c.col), c.listed)
            << "filter " << c.filter << " cell " << c.row << "," << c.col << " vertical " << c.record->m_bVertical;
}

TEST(ResultText, LengthFilterCountsStoredLetters)
{
    struct Case { const char* word; int filter; bool listed; };
    // Filter k lists words of k + 2 stored letters, and filter 7 lists 9 or more. The q of "qeen"
    // counts as one letter, so that 4-letter word passes filter 2 but not 3.
    const std::vector<Case> cases = {
        {"at", 0, true},         {"qeen", 2, true},      {"qeen", 3, false},  {"abcdefgh", 6, true},
        {"abcdefghi", 6, false}, {"abcdefghi", 7, true}, {"abcdefghijklmno", 7, true},
        {"abcdefgh", 7, false},  {"at", kAllLengths, true}, {"at", -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesLengthFilter(Record(c.word, 0, 0, 0), c.filter), c.listed) << c.word << " " << c.filter;
}

TEST(ResultText, FoundStatusLine)
{
    // Milliseconds print with three decimals: 1050 becomes 1.050 and 7 becomes 0.007.
    EXPECT_EQ(FoundStatusText(37, 1250), "Found 37 words in 1.250 seconds");
    EXPECT_EQ(FoundStatusText(37, 1050), "Found 37 words in 1.050 seconds");
    EXPECT_EQ(FoundStatusText(0, 7), "Found 0 words in 0.007 seconds");
    EXPECT_EQ(FoundStatusText(4321, 61000), "Found 4321 words in 61.000 seconds");
}

}  // namespace
