#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "solver/BoardCombinationBag.h"
#include "solver/LeaveValues.h"

// The fast engine against the reference on generated positions: the same counts, the same
// lowest slot and the same record in every slot, and as many progress reports.

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Positions per test; the sanitised Debug build runs the reference many times slower.
constexpr int kSmallListGames = kSanitized ? 40 : 160;
constexpr int kRandomBoards = kSanitized ? 300 : 1500;
constexpr int kShippedListGames = kSanitized ? 1 : 8;

constexpr int kSize = CQwertyBoard::kSize;

// splitmix64: the same numbers with any standard library.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    bool OneIn(int n) { return Below(n) == 0; }
    char LetterOf(const char* weighted) { return weighted[Below(static_cast<int>(std::strlen(weighted)))]; }

private:
    std::uint64_t m_state;
};

// Roughly English letter frequencies, with q present.
constexpr char kLetters[] = "eeeeeeeeeeeeaaaaaaaaaiiiiiiiiioooooooonnnnnnrrrrrrttttttllllssssuuuuddddgggbbccmmppffhhvvwwyykjxqz";

// A small list of many short words over common letters, so positions have plenty of moves:
// duplicates, words in upper and mixed case, and "qu" words that fold to "q".
std::string SmallWordList(Random& random)
{
    std::vector<std::string> words;
    const int count = 150 + random.Below(300);
    for (int i = 0; i < count; ++i) {
        std::string word;
        const int length = 2 + random.Below(random.OneIn(4) ? 9 : 4);
        for (int k = 0; k < length; ++k)
            word += random.LetterOf(kLetters);
        if (random.OneIn(10))
            word.replace(static_cast<std::size_t>(random.Below(length - 1)), 1, "qu");
        if (random.OneIn(15))
            for (char& ch : word)
                ch = static_cast<char>(ch - 'a' + 'A');
        else if (random.OneIn(20))
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        words.push_back(word);
        if (random.OneIn(8))
            words.push_back(word);
    }
    std::string text;
    for (const std::string& word : words)
        text += word + "\n";
    return text;
}

std::string RandomRack(Random& random)
{
    const int length = random.Below(9);
    const int blanks = std::min(length, random.Below(3));
    std::string rack;
    for (int i = 0; i < length; ++i)
        rack += i < blanks ? '?' : random.LetterOf(kLetters);
    // Blanks anywhere in the rack, not only in front.
    for (int i = length - 1; i > 0; --i)
        std::swap(rack[static_cast<std::size_t>(i)], rack[static_cast<std::size_t>(random.Below(i + 1))]);
    return rack;
}

void ScatterBonusSquares(CQwertyBoard& board, Random& random)
{
    const int count = random.Below(12);
    for (int i = 0; i < count; ++i)
        board.m_aBonus[static_cast<std::size_t>(random.Below(CQwertyBoard::kCells))] = 1;
}

struct Outcome
{
    int progress = 0;
};

// Both engines on one board (so the records point into the same grid) and one word list.
class EngineDuel
{
public:
    EngineDuel() : m_dictionary(std::make_unique<CDictionary>("/nonexistent/dictionary.dat"))
    {
        for (auto* bag : {m_reference.get(), m_fast.get()}) {
            bag->m_pDictionary = m_dictionary.get();
            bag->m_pBoard = m_board.get();
        }
        m_reference->SetSearchEngine(SearchEngine::Reference);
        m_fast->SetSearchEngine(SearchEngine::Fast);
    }

    // Both rank by equity with these values from now on (null: by score).
    void RankBy(const LeaveValues* values)
    {
        for (auto* bag : {m_reference.get(), m_fast.get()})
            bag->SetLeaveRanking(values);
    }

    CDictionary& Dictionary() { return *m_dictionary; }
    CQwertyBoard& Board() { return *m_board; }
    const CBoardCombinationBag& Fast() const { return *m_fast; }

    // Empty: the same; otherwise what differs first.
    std::string Compare(const std::string& rack)
    {
        const BoardSnapshot snapshot = BoardSnapshot::FromBoard(*m_board);
        int progress[2] = {0, 0};
        CBoardCombinationBag* bags[2] = {m_reference.get(), m_fast.get()};
        for (int i = 0; i < 2; ++i) {
            bags[i]->Reset();
            if (!bags[i]->Search(snapshot, rack.c_str(), {[&progress, i] { ++progress[i]; }, nullptr}))
                return "search refused";
        }
        ++m_nCompared;
        if (m_fast->m_nFound > CBoardCombinationBag::kCapacity)
            ++m_nOverflowing;
        if (progress[0] != progress[1])
            return "progress " + std::to_string(progress[0]) + " vs " + std::to_string(progress[1]);
        return Difference(*m_reference, *m_fast);
    }

    int Compared() const { return m_nCompared; }
    int Overflowing() const { return m_nOverflowing; }

    // Plays one of the found moves (the best, or any) in the given colour.
    bool PlayFoundMove(Random& random, TileColour colour)
    {
        const CBoardCombinationBag& bag = *m_fast;
        if (bag.m_nStored == 0)
            return false;
        int slot = 0;
        if (random.OneIn(3)) {
            slot = random.Below(bag.m_nStored);
        } else {
            for (int i = 1; i < bag.m_nStored; ++i)
                if (bag.m_aRecords[static_cast<std::size_t>(i)].Total() > bag.m_aRecords[static_cast<std::size_t>(slot)].Total())
                    slot = i;
        }
        const CBoardCombination& move = bag.m_aRecords[static_cast<std::size_t>(slot)];
        for (int i = 0; i < move.m_nPlaced; ++i) {
            *move.m_apCell[i] = move.m_szPlaced[i];
            m_board->m_aColour[static_cast<std::size_t>(move.m_apCell[i] - m_board->m_aLetter.data())] = colour;
        }
        return true;
    }

private:
    static std::string Difference(const CBoardCombinationBag& a, const CBoardCombinationBag& b)
    {
        if (a.m_nFound != b.m_nFound || a.m_nStored != b.m_nStored || a.m_nLowest != b.m_nLowest)
            return "found/stored/lowest " + std::to_string(a.m_nFound) + "/" + std::to_string(a.m_nStored) + "/"
                + std::to_string(a.m_nLowest) + " vs " + std::to_string(b.m_nFound) + "/" + std::to_string(b.m_nStored)
                + "/" + std::to_string(b.m_nLowest);
        for (int slot = 0; slot < a.m_nStored; ++slot) {
            const CBoardCombination& x = a.m_aRecords[static_cast<std::size_t>(slot)];
            const CBoardCombination& y = b.m_aRecords[static_cast<std::size_t>(slot)];
            bool same = x.m_nPlaced == y.m_nPlaced && x.m_pBoard == y.m_pBoard && x.m_bVertical == y.m_bVertical
                && x.m_nRow == y.m_nRow && x.m_nCol == y.m_nCol && std::strcmp(x.m_szPlaced, y.m_szPlaced) == 0
                && std::strcmp(x.m_szLine, y.m_szLine) == 0 && std::strcmp(x.m_szWord, y.m_szWord) == 0
                && std::strcmp(x.m_szSubwords, y.m_szSubwords) == 0 && x.m_nScore == y.m_nScore
                && x.m_nSubScore == y.m_nSubScore && x.m_nLeave == y.m_nLeave;
            for (int i = 0; same && i < x.m_nPlaced && i < CBoardCombination::kMaxPlaced; ++i)
                same = x.m_apCell[i] == y.m_apCell[i];
            if (!same)
                return "slot " + std::to_string(slot) + ": " + x.m_szWord + "@" + std::to_string(x.m_nRow) + ","
                    + std::to_string(x.m_nCol) + (x.m_bVertical ? "v" : "h") + " [" + x.m_szSubwords + "] "
                    + std::to_string(x.m_nScore) + "+" + std::to_string(x.m_nSubScore) + "+" + std::to_string(x.m_nLeave)
                    + " vs " + y.m_szWord + "@" + std::to_string(y.m_nRow) + "," + std::to_string(y.m_nCol)
                    + (y.m_bVertical ? "v" : "h") + " [" + y.m_szSubwords + "] " + std::to_string(y.m_nScore) + "+"
                    + std::to_string(y.m_nSubScore) + "+" + std::to_string(y.m_nLeave);
        }
        return {};
    }

    std::unique_ptr<CDictionary> m_dictionary;
    std::unique_ptr<CQwertyBoard> m_board = std::make_unique<CQwertyBoard>();
    std::unique_ptr<CBoardCombinationBag> m_reference = std::make_unique<CBoardCombinationBag>();
    std::unique_ptr<CBoardCombinationBag> m_fast = std::make_unique<CBoardCombinationBag>();
    int m_nCompared = 0;
    int m_nOverflowing = 0;
};

// Self-play from an empty board: every turn compared, in a random colour, until nobody finds
// a move or the game is long enough.
void PlayGame(EngineDuel& duel, Random& random, int turns)
{
    duel.Board().Clear();
    ScatterBonusSquares(duel.Board(), random);
    int idle = 0;
    for (int turn = 0; turn < turns && idle < 4; ++turn) {
        const TileColour colour = kAllTileColours[random.Below(3)];
        duel.Board().m_nPlayerColour = colour;
        std::string rack = RandomRack(random);
        if (turn == 0 && rack.size() < 2)
            rack = "?" + std::string(1, random.LetterOf(kLetters)) + rack;
        const std::string difference = duel.Compare(rack);
        ASSERT_EQ(difference, "") << "turn " << turn << ", colour " << ColourNumber(colour) << ", rack \"" << rack << "\"";
        idle = duel.PlayFoundMove(random, colour) ? 0 : idle + 1;
    }
}

// Letters in runs along rows and columns, clashing where they cross, sometimes with a chain of
// tiles from the start cell to the goal cell so the board is joined.
void RandomBoard(CQwertyBoard& board, Random& random)
{
    board.Clear();
    ScatterBonusSquares(board, random);
    auto put = [&](int row, int col) {
        const std::size_t cell = static_cast<std::size_t>(CQwertyBoard::CellIndex(row, col));
        board.m_aLetter[cell] = random.OneIn(12) ? random.LetterOf(kLetters) - 'a' + 'A' : random.LetterOf(kLetters);
        board.m_aColour[cell] = kAllTileColours[random.Below(3)];
    };
    if (random.OneIn(3)) {
        int row = kSize - 1;
        int col = 0;
        put(row, col);
        while (row > 0 || col < kSize - 1) {
            if (col == kSize - 1 || (row > 0 && random.OneIn(2)))
                --row;
            else
                ++col;
            put(row, col);
        }
    } else if (!random.OneIn(6)) {
        put(kSize - 1, 0);  // a board that is not empty
    }
    const int runs = random.Below(14);
    for (int i = 0; i < runs; ++i) {
        const bool vertical = random.OneIn(2);
        const int length = 1 + random.Below(6);
        const int row = random.Below(vertical ? kSize - length + 1 : kSize);
        const int col = random.Below(vertical ? kSize : kSize - length + 1);
        for (int k = 0; k < length; ++k)
            put(row + (vertical ? k : 0), col + (vertical ? 0 : k));
    }
    board.m_nPlayerColour = kAllTileColours[random.Below(3)];
}

TEST(FastSearch, SelfPlayWithSmallWordLists)
{
    EngineDuel duel;
    Random random(20240917);
    for (int game = 0; game < kSmallListGames; ++game) {
        duel.Dictionary().LoadFromText(SmallWordList(random));
        duel.Dictionary().SortBuckets();
        PlayGame(duel, random, 20);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(duel.Compared(), kSmallListGames * 5);
}

TEST(FastSearch, RandomBoardsJoinedOrNotWithSmallWordLists)
{
    EngineDuel duel;
    Random random(77);
    for (int i = 0; i < kRandomBoards; ++i) {
        if (i % 50 == 0) {
            duel.Dictionary().LoadFromText(SmallWordList(random));
            duel.Dictionary().SortBuckets();
        }
        RandomBoard(duel.Board(), random);
        const std::string rack = RandomRack(random);
        ASSERT_EQ(duel.Compare(rack), "") << "board " << i << ", rack \"" << rack << "\"";
    }
}

TEST(FastSearch, SelfPlayWithTheShippedWordList)
{
    EngineDuel duel;
    ASSERT_TRUE(duel.Dictionary().LoadFile(TP_BIN_DIR "/dictionary.dat"));
    duel.Dictionary().SortBuckets();
    Random random(5);
    for (int game = 0; game < kShippedListGames; ++game) {
        PlayGame(duel, random, kSanitized ? 6 : 18);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(duel.Overflowing(), 0) << "some position should fill the collection and replace records";
}

// 3000 words of 2 to `longest` of a few letters, many of them repeated, and a random board
// played by colour 2: more moves than the collection holds.
void CrowdedPosition(EngineDuel& duel, Random& random, std::string_view letters, int longest)
{
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        const int length = 2 + random.Below(longest - 1);
        for (int k = 0; k < length; ++k)
            word += letters[static_cast<std::size_t>(random.Below(static_cast<int>(letters.size())))];
        text += word + "\n";
    }
    duel.Dictionary().LoadFromText(text);
    duel.Dictionary().SortBuckets();
    RandomBoard(duel.Board(), random);
    duel.Board().m_nPlayerColour = TileColour::Pink;
}

// More than 2000 moves from a small list: replacements, ties and the lowest slot must follow
// the same order.
TEST(FastSearch, FullCollectionReplacesInTheSameOrder)
{
    EngineDuel duel;
    Random random(3);
    CrowdedPosition(duel, random, "aeinrst", 6);
    ASSERT_EQ(duel.Compare("aeint??s"), "");
    EXPECT_GT(duel.Fast().m_nFound, 2 * CBoardCombinationBag::kCapacity);
    EXPECT_EQ(duel.Fast().m_nStored, CBoardCombinationBag::kCapacity);
}

// A list changed between solves is indexed anew, and a list left unsorted (which the index
// cannot answer for) still gives the reference's results.
TEST(FastSearch, FollowsTheWordListWhenItChanges)
{
    EngineDuel duel;
    duel.Board().m_aLetter[CQwertyBoard::kStartCell] = 'a';
    duel.Dictionary().LoadFromText("at\nta\nant\n");
    duel.Dictionary().SortBuckets();
    ASSERT_EQ(duel.Compare("nt"), "");
    EXPECT_EQ(duel.Fast().m_nFound, 3) << "at, ant along row 14; ta up column 0";

    struct Case { const char* text; bool sort; };
    const Case cases[] = {{"tan\nan\nna\nat\n", true}, {"tan\nna\nan\nTA\nat\nAN\n", false}, {"", true}};
    for (const Case& c : cases) {
        duel.Dictionary().LoadFromText(c.text);
        if (c.sort)
            duel.Dictionary().SortBuckets();
        EXPECT_EQ(duel.Compare("nt?"), "") << c.text;
    }
    duel.Dictionary().m_pendingAdditions = {"an", "na"};
    ASSERT_TRUE(duel.Dictionary().ApplyPendingChanges());
    EXPECT_EQ(duel.Compare("nt"), "");
    EXPECT_EQ(duel.Fast().m_nFound, 2);
}

}  // namespace

// Leave values in hundredths of a point, of either sign and for every feature, so that leaves
// outweigh score differences, tie with one another and sum to exactly half a point.
LeaveValues RandomLeaveValues(Random& random)
{
    LeaveValues values;
    for (double& weight : values.Weights(LeaveValues::kDrawing))
        weight = (random.Below(6001) - 3000) / 100.0;
    return values;
}

// Ranked by equity, the engines still keep, count and replace alike; the leave of every kept
// move agrees too.
TEST(FastSearch, RandomBoardsRankedByEquity)
{
    EngineDuel duel;
    Random random(404);
    LeaveValues values;
    duel.RankBy(&values);
    for (int i = 0; i < kRandomBoards / 3; ++i) {
        if (i % 50 == 0) {
            duel.Dictionary().LoadFromText(SmallWordList(random));
            duel.Dictionary().SortBuckets();
            values = RandomLeaveValues(random);
        }
        RandomBoard(duel.Board(), random);
        const std::string rack = RandomRack(random);
        ASSERT_EQ(duel.Compare(rack), "") << "board " << i << ", rack \"" << rack << "\"";
    }
}

// A full collection by equity, with a rack of two blanks and words that repeat its letters:
// many moves lay a blank for a letter the rack also holds, so that they keep fewer blanks than
// the letters outside the rack tell. Blanks that cost, that earn, or random values.
TEST(FastSearch, FullCollectionByEquityWithBlanksForLettersTheRackHolds)
{
    EngineDuel duel;
    Random random(8);
    CrowdedPosition(duel, random, "aeinrstd", 7);
    LeaveValues values;
    duel.RankBy(&values);
    const LeaveValues randomValues = RandomLeaveValues(random);
    for (const double blank : {-30.0, 30.0, 0.0}) {
        values = randomValues;
        if (blank != 0)
            values.Weights(LeaveValues::kDrawing)[LeaveValues::TileKind('?')] = blank;
        for (const char* rack : {"aeint??s", "eeirst??"}) {
            ASSERT_EQ(duel.Compare(rack), "") << rack << ", blank worth " << blank;
            EXPECT_GT(duel.Fast().m_nFound, 2 * CBoardCombinationBag::kCapacity) << rack;
        }
    }
}

TEST(FastSearch, SelfPlayWithTheShippedWordListAndLeavesRankedByEquity)
{
    EngineDuel duel;
    ASSERT_TRUE(duel.Dictionary().LoadFile(TP_BIN_DIR "/dictionary.dat"));
    duel.Dictionary().SortBuckets();
    LeaveValues values;
    std::string error;
    ASSERT_TRUE(LoadLeaveValues(TP_SOURCE_DIR "/resources/leaves.dat", values, error)) << error;
    duel.RankBy(&values);
    Random random(5);
    for (int game = 0; game < (kShippedListGames + 1) / 2; ++game) {
        PlayGame(duel, random, kSanitized ? 6 : 18);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(duel.Overflowing(), 0) << "some position should fill the collection and replace records";
}
