/*
 * End-to-end tests of the move search. A SolverFixture holds a word list, a board and a bag of
 * results; a test places tiles, calls Solve with a rack, then reads the stored records, m_nStored
 * of them, beside the m_nFound count. The tests cover the empty board, blanks, bonus squares,
 * cross words, the colour rule, the progress and per-word callbacks, re-entrant calls made from
 * those callbacks, and a check of every move against the board on a full word list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SolverFixture.h"
#include "dictionary/WordForms.h"
#include "solver/GameRules.h"

namespace {

// A record flattened for comparison with the defaulted == and printing through operator<< in
// failure messages.
struct Move
{
    std::string word;
    int row;
    int col;
    int vertical;
    int total;
    bool operator==(const Move&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Move& m)
{
    return out << m.word << "@" << m.row << "," << m.col << (m.vertical ? "v" : "h") << "=" << m.total;
}

// Records in the order the bag stores them.
std::vector<Move> Moves(const SolverFixture& f)
{
    std::vector<Move> moves;
    for (int i = 0; i < f.bag->m_nStored; ++i) {
        const CBoardCombination& r = f.Record(i);
        moves.push_back({r.m_szWord, r.m_nRow, r.m_nCol, r.m_bVertical, r.Total()});
    }
    return moves;
}

// The first record with exactly this word, position and direction, so a blank's upper-case letter
// must match; nullptr if there is none.
const CBoardCombination* FindRecord(const SolverFixture& f, const char* word, int row, int col, int vertical)
{
    for (int i = 0; i < f.bag->m_nStored; ++i) {
        const CBoardCombination& r = f.Record(i);
        if (std::strcmp(r.m_szWord, word) == 0 && r.m_nRow == row && r.m_nCol == col && r.m_bVertical == vertical)
            return &r;
    }
    return nullptr;
}

TEST(Search, EmptyBoardTriesOnlyRackLengthsAlongBothStartLines)
{
    SolverFixture f({"scatter", "cast", "cat", "at", "ta"});
    int wordsExamined = 0;
    // The second callback counts words examined. With three tiles on an empty board, only the 3-
    // and 2-letter words "cat", "at" and "ta" are tried, while "scatter" and "cast" are skipped.
    f.Solve("cat", {nullptr, [&] { ++wordsExamined; }});
    EXPECT_EQ(wordsExamined, 3) << "only the words of 3 and 2 letters";
    // Each word lies across row 14 from column 0 and down column 0 ending at row 14, so a 3-letter
    // word starts at row 12 and a 2-letter one at row 13.
    const std::vector<Move> expected = {
        {"cat", 14, 0, 0, 30}, {"cat", 12, 0, 1, 30}, {"at", 14, 0, 0, 20},
        {"at", 13, 0, 1, 20},  {"ta", 14, 0, 0, 20},  {"ta", 13, 0, 1, 20},
    };
    EXPECT_EQ(Moves(f), expected);
    EXPECT_EQ(f.bag->m_nFound, 6);

    // Record 1 is "cat" down: no board letters, so the line is all spaces and all three letters
    // are placed, with the cell pointers running from (12, 0) to (14, 0).
    const CBoardCombination& cat = f.Record(1);
    EXPECT_STREQ(cat.m_szLine, "   ");
    EXPECT_STREQ(cat.m_szPlaced, "cat");
    EXPECT_EQ(cat.m_nPlaced, 3);
    EXPECT_EQ(cat.m_apCell[0], &f.board->m_aLetter[CQwertyBoard::CellIndex(12, 0)]);
    EXPECT_EQ(cat.m_apCell[2], &f.board->m_aLetter[CQwertyBoard::CellIndex(14, 0)]);
    EXPECT_STREQ(cat.m_szSubwords, "");
}

TEST(Search, NothingToFind)
{
    struct Case { const char* name; std::vector<std::string> words; const char* rack; };
    // A single tile on an empty board makes no move, not even "a".
    const std::vector<Case> cases = {
        {"one tile on an empty board", {"a", "at"}, "a"},
        {"empty rack", {"at"}, ""},
        {"empty word list", {}, "cat"},
    };
    for (const Case& c : cases) {
        SolverFixture f(c.words);
        f.Solve(c.rack);
        EXPECT_EQ(f.bag->m_nFound, 0) << c.name;
        EXPECT_EQ(f.bag->m_nStored, 0) << c.name;
    }
}

TEST(Search, BlankTilesPlayUpperCaseLettersAtFullValue)
{
    SolverFixture f({"cab"});
    f.Solve("ca?");
    // The blank plays B and is stored upper case; the score of 30 counts it at full value.
    const CBoardCombination* cab = FindRecord(f, "caB", 14, 0, 0);
    ASSERT_NE(cab, nullptr);
    EXPECT_STREQ(cab->m_szPlaced, "caB");
    EXPECT_EQ(cab->m_nScore, 30);
}

TEST(Search, TwoBlanksLetAWordPassWithHalfItsLetters)
{
    // Two blanks fill C and D alongside the rack's "a" and "b"; "cdef" shares no letter with the
    // rack and would need four.
    SolverFixture f({"abcd", "cdab", "cdef"});
    f.Solve("ab??");
    EXPECT_NE(FindRecord(f, "abCD", 14, 0, 0), nullptr);
    EXPECT_NE(FindRecord(f, "CDab", 14, 0, 0), nullptr);
    EXPECT_EQ(FindRecord(f, "CDEF", 14, 0, 0), nullptr) << "four letters need four blanks";

    SolverFixture oneBlank({"abcd"});
    oneBlank.Solve("ab?");
    EXPECT_EQ(oneBlank.bag->m_nFound, 0);
}

TEST(Search, BonusSquaresAndLengthBonusScoreTheWordOnly)
{
    SolverFixture f({"planet"});
    // The bonus square at (14, 2) lies on the across move from (14, 0) to (14, 5) but not on the
    // down move through rows 9 to 14 of column 0. Only the across score gains 50, and both gain
    // the 15 length bonus for six letters.
    f.board->m_aBonus[CQwertyBoard::CellIndex(14, 2)] = 1;
    f.Solve("planet");
    const CBoardCombination* across = FindRecord(f, "planet", 14, 0, 0);
    const CBoardCombination* down = FindRecord(f, "planet", 9, 0, 1);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(across->m_nScore, 60 + 50 + 15);
    EXPECT_EQ(down->m_nScore, 60 + 15);
}

// A board whose start cell holds a tile, with "a" and "c" above row 7, columns 5 and 6.
SolverFixture CrossWordBoard(const std::vector<std::string>& words)
{
    SolverFixture f(words);
    // A tile on the start cell makes the board non-empty, and the "ac" on row 6 gives row 7,
    // columns 5 and 6, a letter above each.
    f.Place(14, 0, false, "o");
    f.Place(6, 5, false, "ac");
    return f;
}

TEST(Search, CrossWordsAreCheckedScoredAndListedWithTheirBlanks)
{
    SolverFixture f = CrossWordBoard({"ab", "cd", "bd"});
    f.Solve("b?");
    // "b" under the "a" makes "ab" and the blank D under the "c" makes "cD". Both cells are new,
    // so the line is two spaces; the subscore adds the letters of both cross words.
    const CBoardCombination* move = FindRecord(f, "bD", 7, 5, 0);
    ASSERT_NE(move, nullptr);
    EXPECT_STREQ(move->m_szSubwords, "ab + cD (D)");
    EXPECT_STREQ(move->m_szLine, "  ");
    EXPECT_EQ(move->m_nScore, 20);
    EXPECT_EQ(move->m_nSubScore, (10 + 10) + (10 + 10));

    // Without "cd" in the list, the second cross word fails and the whole move is dropped.
    SolverFixture missing = CrossWordBoard({"ab", "bd"});
    missing.Solve("b?");
    EXPECT_EQ(FindRecord(missing, "bD", 7, 5, 0), nullptr) << "cd is no word, so the move is not kept";
}

TEST(Search, UpperCaseWordsNeedBlanksForEveryLetter)
{
    SolverFixture f({"AT", "ATE", "ate", "CAT"});
    f.Place(14, 0, false, "at");
    // The "a" and "t" already on the board are lower case, so only the lower-case "ate" can pass
    // through them.
    f.Solve("e?");
    EXPECT_NE(FindRecord(f, "ate", 14, 0, 0), nullptr);
    for (int i = 0; i < f.bag->m_nStored; ++i)
        EXPECT_STRNE(f.Record(i).m_szWord, "ATE") << "board letters are compared in lower case";

    SolverFixture empty({"CAT"});
    // An upper-case list word needs a blank for each letter: plain tiles find nothing, three
    // blanks find "CAT".
    empty.Solve("cat");
    EXPECT_EQ(empty.bag->m_nFound, 0);
    empty.Solve("???");
    EXPECT_NE(FindRecord(empty, "CAT", 14, 0, 0), nullptr);
}

TEST(Search, DuplicateWordsAreFoundTwiceAndQuIsOneTile)
{
    SolverFixture f({"cat", "cat", "queen"});
    f.Solve("cat");
    // The repeated "cat" yields its across and down moves twice, giving 4.
    EXPECT_EQ(f.bag->m_nFound, 4);

    f.Solve("qeen");
    const CBoardCombination* queen = FindRecord(f, "qeen", 14, 0, 0);
    ASSERT_NE(queen, nullptr);
    // The rack's q plays the word stored as "qeen" as one tile worth 30, plus three letters at 10.
    EXPECT_EQ(queen->m_nScore, 30 + 10 + 10 + 10);
}

TEST(Search, ColourRuleAndTheBonusForTouchingBothColours)
{
    // The blue player's moves: touching only red tiles is refused, touching only blue ones is
    // plain, touching both earns 75 while the board is not joined.
    SolverFixture f({"no", "ox", "ax"});
    f.board->m_nPlayerColour = TileColour::Blue;
    f.Place(14, 0, false, "o", TileColour::Blue);
    f.Place(13, 1, false, "a", TileColour::Red);
    f.Place(10, 5, false, "n", TileColour::Blue);
    f.Solve("xo");
    // "ax" reuses the red "a" at (13, 1) and adds x at (13, 2), touching only red, so it is
    // refused.
    EXPECT_EQ(FindRecord(f, "ax", 13, 1, 0), nullptr) << "touches only the other colour";
    const CBoardCombination* own = FindRecord(f, "no", 10, 5, 0);
    ASSERT_NE(own, nullptr) << "touches only its own colour";
    EXPECT_EQ(own->m_nScore, 10 + 10);
    const CBoardCombination* both = FindRecord(f, "ox", 14, 0, 0);
    ASSERT_NE(both, nullptr) << "touches both colours";
    // The x at (14, 1) joins the blue "o" and sits under the red "a", making the cross word "ax";
    // touching both colours adds 75 to the letters' 10 + 20.
    EXPECT_EQ(both->m_nScore, 75 + 10 + 20);
    EXPECT_STREQ(both->m_szSubwords, "ax");
    EXPECT_EQ(both->m_nSubScore, 10 + 20);
}

TEST(Search, ProgressOncePerFiftiethOfTheList)
{
    // Two-letter words from 25 letters: the first letter is i / 25 and the second i % 25.
    auto wordsOf = [](int count) {
        // No q: a q without its u is no word of a list.
        const std::string letters = "abcdefghijklmnoprstuvwxyz";
        std::vector<std::string> words;
        for (int i = 0; i < count; ++i)
            words.push_back(std::string{letters[static_cast<std::size_t>(i) / 25], letters[static_cast<std::size_t>(i) % 25]});
        return words;
    };
    struct Case { int words; int progress; };
    // The first callback fires once per step of count / 50 words: 49 gives a step of 0 and no
    // calls, 50 and 100 give 50 calls, and 149 gives a step of 2 and 74 calls.
    for (const Case& c : std::vector<Case>{{49, 0}, {50, 50}, {100, 50}, {149, 74}}) {
        SolverFixture f(wordsOf(c.words));
        f.Place(14, 0, false, "z");  // a board that is not empty walks every length
        int progress = 0;
        f.Solve("ab", {[&] { ++progress; }, nullptr});
        EXPECT_EQ(progress, c.progress) << c.words << " words";
    }
}

TEST(Search, ReentrantRequestsFromPumpedEventsAreRefused)
{
    SolverFixture f({"cat", "at", "ta", "act"});
    int pumps = 0;
    bool innerSearch = true;
    bool innerReset = true;
    bool innerLoad = true;
    f.bag->Reset();
    // Search is called directly after Reset. From inside its per-word callback, a nested Search,
    // Reset and Load each return false, and LoadFromText leaves the list in use untouched.
    // Afterwards the search flag and the dictionary lock are both clear, and the 4 words give 8
    // moves.
    f.bag->Search(f.Snapshot(), "cat", {nullptr, [&] {
        ++pumps;
        EXPECT_TRUE(f.bag->IsSearching());
        innerSearch = f.bag->Search(f.Snapshot(), "cat");
        innerReset = f.bag->Reset();
        innerLoad = f.dictionary->Load();
        f.dictionary->LoadFromText("zz\n");
    }});
    EXPECT_GT(pumps, 0);
    EXPECT_FALSE(innerSearch);
    EXPECT_FALSE(innerReset);
    EXPECT_FALSE(innerLoad);
    EXPECT_FALSE(f.bag->IsSearching());
    EXPECT_FALSE(f.dictionary->IsLocked());
    EXPECT_EQ(f.bag->m_nFound, 8) << "cat, act, at, ta along both start lines";
    EXPECT_TRUE(f.dictionary->Contains("cat")) << "the word list was not replaced under the search";
}

// Every kept move on a real position, checked against the board from scratch: its line and
// word agree, its tiles come from the rack, every cross word is a word, and both scores add up.
TEST(Search, EveryMoveOfAMidGameIsConsistentWithTheBoard)
{
    SolverFixture f;
    // The full list is loaded from the build folder and its buckets sorted before the search, as
    // the other tests' fixture setup does not.
    ASSERT_TRUE(f.dictionary->LoadFile(TP_BIN_DIR "/dictionary.dat"));
    f.dictionary->SortBuckets();
    f.Place(14, 0, false, "quarter", TileColour::Blue);
    f.Place(8, 6, true, "stone", TileColour::Blue);
    f.Place(12, 6, false, "engine", TileColour::Red);
    f.Place(6, 10, true, "parish", TileColour::Red);
    f.board->m_aBonus[CQwertyBoard::CellIndex(13, 3)] = 1;
    f.board->m_aBonus[CQwertyBoard::CellIndex(9, 11)] = 1;
    const char* rack = "lerdo?s";
    f.Solve(rack);
    ASSERT_GT(f.bag->m_nStored, 100);
    // m_nFound counts every move found, so it is never below the number stored.
    EXPECT_GE(f.bag->m_nFound, f.bag->m_nStored);

    for (int i = 0; i < f.bag->m_nStored; ++i) {
        const CBoardCombination& r = f.Record(i);
        const int n = static_cast<int>(std::strlen(r.m_szWord));
        ASSERT_EQ(static_cast<int>(std::strlen(r.m_szLine)), n);
        // Room for 15 letters and the terminator.
        char lowered[16] = {};
        for (int k = 0; k < n; ++k)
            lowered[k] = AsciiLower(r.m_szWord[k]);
        ASSERT_TRUE(f.dictionary->Contains(lowered)) << r.m_szWord;

        std::string rackLeft = rack;
        int score = 0;
        int subScore = 0;
        int placed = 0;
        // The expected score adds every letter of the word, board letters included. A board letter
        // must equal the word's letter. Each placed letter must match, in order, its cell pointer
        // and m_szPlaced, and it uses up a rack tile: its own letter when lower case, a '?' when
        // upper case.
        for (int k = 0; k < n; ++k) {
            const int row = r.m_nRow + (r.m_bVertical ? k : 0);
            const int col = r.m_nCol + (r.m_bVertical ? 0 : k);
            const int cell = CQwertyBoard::CellIndex(row, col);
            const char ch = r.m_szWord[k];
            score += LetterValue(ch);
            if (r.m_szLine[k] != ' ') {
                ASSERT_EQ(r.m_szLine[k], ch) << r.m_szWord;
                continue;
            }
            ASSERT_EQ(r.m_apCell[placed], &f.board->m_aLetter[static_cast<std::size_t>(cell)]);
            ASSERT_EQ(r.m_szPlaced[placed++], ch);
            const auto taken = rackLeft.find(ch >= 'a' ? ch : '?');
            ASSERT_NE(taken, std::string::npos) << r.m_szWord << " uses a tile the rack lacks";
            // Blanking the used tile stops one tile from serving twice.
            rackLeft[taken] = ' ';
            // A bonus square adds 50 only under a newly placed letter.
            score += f.board->m_aBonus[static_cast<std::size_t>(cell)] ? 50 : 0;
            // The cross word through this cell, read off the board.
            const int dr = r.m_bVertical ? 0 : 1;
            const int dc = r.m_bVertical ? 1 : 0;
            int r0 = row;
            int c0 = col;
            // Walk back to the first letter before this cell, then read forward until an empty
            // cell or the edge, using the new letter at this cell.
            while (r0 - dr >= 0 && c0 - dc >= 0 && IsAsciiLetter(f.board->m_aLetter[CQwertyBoard::CellIndex(r0 - dr, c0 - dc)])) {
                r0 -= dr;
                c0 -= dc;
            }
            std::string cross;
            int crossValue = 0;
            for (int rr = r0, cc = c0; rr < 15 && cc < 15; rr += dr, cc += dc) {
                const int ch2 = (rr == row && cc == col) ? ch : f.board->m_aLetter[CQwertyBoard::CellIndex(rr, cc)];
                if (!IsAsciiLetter(ch2))
                    break;
                cross += AsciiLower(static_cast<char>(ch2));
                crossValue += LetterValue(ch2);
            }
            // A lone letter makes no cross word and adds no subscore.
            if (cross.size() > 1) {
                ASSERT_TRUE(f.dictionary->Contains(cross.c_str())) << r.m_szWord << " makes " << cross;
                subScore += crossValue;
            }
        }
        ASSERT_EQ(placed, r.m_nPlaced);
        // The board is not joined and the player is blue: moves touching red and blue earn 75.
        const int bonus = r.m_nScore - score - LengthBonus(n);
        ASSERT_TRUE(bonus == 0 || bonus == 75) << r.m_szWord << " score " << r.m_nScore;
        ASSERT_EQ(r.m_nSubScore, subScore) << r.m_szWord;
    }
}

}  // namespace
