#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SolverFixture.h"
#include "solver/LeaveValues.h"
#include "solver/RackLeaves.h"
#include "solver/ResultText.h"

namespace {

LeaveValues ShippedValues()
{
    LeaveValues values;
    std::string error;
    EXPECT_TRUE(LoadLeaveValues(std::string(TP_SOURCE_DIR) + "/resources/leaves.dat", values, error)) << error;
    return values;
}

// Tiles worth nothing but the ones named.
LeaveValues Valuing(const std::string& text)
{
    LeaveValues values;
    std::string error;
    EXPECT_TRUE(values.FromText(text, error)) << error;
    return values;
}

std::string TopWord(const SolverFixture& f)
{
    const std::vector<int> slots = ListedSlotsByScore(*f.bag, kAllCells, kAllLengths, 0, 0);
    return slots.empty() ? "" : f.Record(slots.front()).m_szWord;
}

}  // namespace

TEST(LeaveValues, LearnedValuesKeepEasyLettersAndShunDuplicates)
{
    const LeaveValues values = ShippedValues();
    for (const LeaveValues::Phase phase : {LeaveValues::kDrawing, LeaveValues::kBagEmpty}) {
        EXPECT_LT(values.Value("vwk", phase), values.Value("ers", phase)) << phase;
        EXPECT_LT(values.Value("vwk", phase), values.Value("ain", phase)) << phase;
    }
    // Three of a letter are worth less than three different ones of its kind. (Not so for s,
    // the tile most worth keeping here: self-play finds a second and third s cost little.)
    const struct
    {
        const char* same;
        const char* different;
    } triples[] = {{"eee", "eai"}, {"iii", "aei"}, {"nnn", "nrt"}, {"ttt", "rst"}};
    for (const auto& row : triples)
        EXPECT_LT(values.Value(row.same, LeaveValues::kDrawing), values.Value(row.different, LeaveValues::kDrawing))
            << row.same;
}

// Going out with the bag empty ends the game: nothing follows, for anyone. Keeping a letter
// instead lets the others move again, which self-play finds costs more than the letter brings.
TEST(LeaveValues, WithTheBagEmptyGoingOutBeatsKeepingAnyLetter)
{
    const LeaveValues values = ShippedValues();
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_GT(values.Value("", LeaveValues::kBagEmpty), values.Value(std::string(1, letter), LeaveValues::kBagEmpty))
            << letter;
}

TEST(LeaveValues, TextReadsBackAndBadLinesAreRefusedWithTheirNumber)
{
    const LeaveValues values = ShippedValues();
    LeaveValues again;
    std::string error;
    ASSERT_TRUE(again.FromText("# a comment\n\n" + values.ToText(), error)) << error;
    EXPECT_EQ(again.ToText(), values.ToText());
    EXPECT_DOUBLE_EQ(again.Value("aeq?", LeaveValues::kBagEmpty), values.Value("aeq?", LeaveValues::kBagEmpty));

    const struct
    {
        const char* text;
        const char* error;
    } bad[] = {
        {"drawing tile ab 1\n", "line 1"},
        {"drawing tile a one\n", "line 1"},
        {"# fine\nlater tile a 1\n", "line 2"},
        {"drawing balance 9 0 1\n", "line 1"},
        {"bag-empty duplicate 1\n", "line 1"},
        {"bag-empty duplicate e\n", "line 1"},
        {"drawing tile a 1 2\n", "line 1"},
        {"drawing tile a nan\n", "line 1"},
    };
    for (const auto& row : bad) {
        LeaveValues read = values;
        error.clear();
        EXPECT_FALSE(read.FromText(row.text, error)) << row.text;
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        EXPECT_EQ(read.ToText(), values.ToText()) << "a refused text changed the values";
    }
}

TEST(LeaveValues, ARackTellsEachMovesLeaveAsTheSearchLaysTheTiles)
{
    const LeaveValues values = Valuing("drawing tile a 3\ndrawing tile b -5\ndrawing tile ? 20\ndrawing duplicate a -1\n");
    const RackLeaves rack("aab?", values, LeaveValues::kDrawing);
    const int positions[] = {0, 1, 2};
    // Its own tiles first: "ab" leaves "a?"; "aaa" takes both a's and the blank.
    EXPECT_EQ(rack.Value(rack.IndexAfterWord("abx", positions, 2)), 23);
    EXPECT_EQ(rack.Value(rack.IndexAfterWord("aaa", positions, 3)), -5);
    // A word with no rack letter twice, read the short way: the same leaves.
    for (const char* word : {"abx", "bxy", "xyz", "ab"})
        EXPECT_EQ(rack.IndexAfterDistinctLetters(word, positions, 2), rack.IndexAfterWord(word, positions, 2)) << word;
    EXPECT_EQ(rack.AfterPlaced("aB", 2), 3 - 5 + 0);  // the blank played as B: a and b stay
    EXPECT_EQ(rack.AfterPlaced("", 0), 3 + 3 - 1 - 5 + 20);
}

// The rack's table holds, for every leave, the value of the leave's own text, rounded alike
// (weights in hundredths make sums of exactly half a point common).
TEST(LeaveValues, EveryLeaveOfARackIsValuedAsItsTiles)
{
    const LeaveValues shipped = ShippedValues();
    const LeaveValues halves = Valuing("drawing tile a 0.25\ndrawing tile e 0.25\ndrawing duplicate e 0.35\n"
                                       "drawing tile s 1.15\ndrawing balance 1 1 -0.05\n");
    for (const LeaveValues* values : {&shipped, &halves})
        for (const LeaveValues::Phase phase : {LeaveValues::kDrawing, LeaveValues::kBagEmpty})
            for (const std::string rack : {"aeinrstl", "eeesa?", "qu??zzxj", "ssss", "a"}) {
                const RackLeaves leaves(rack, *values, phase);
                for (unsigned taken = 0; taken < (1u << rack.size()); ++taken) {
                    std::string placed;
                    std::string leave;
                    for (std::size_t i = 0; i < rack.size(); ++i) {
                        if ((taken >> i) & 1u)
                            placed += rack[i] == '?' ? 'E' : rack[i];
                        else
                            leave += rack[i];
                    }
                    EXPECT_EQ(leaves.AfterPlaced(placed.c_str(), static_cast<int>(placed.size())),
                              std::lround(values->Value(leave, phase)))
                        << rack << " leaving " << leave;
                }
            }
}

// The bound a move's leave is weighed against before its word is read: for every number of
// tiles placed and of blanks laid at least, the best leave of as many tiles fewer that keeps no
// more than the other blanks, whichever tiles a move takes. Blanks that cost as well as earn.
TEST(LeaveValues, TheBestLeaveAfterPlacingIsTheBestOfTheLeavesThatKeepSoFewBlanks)
{
    const LeaveValues shipped = ShippedValues();
    const LeaveValues costly = Valuing("drawing tile ? -30\ndrawing tile e 4\ndrawing duplicate e -9\n");
    for (const LeaveValues* values : {&shipped, &costly})
        for (const std::string rack : {"aeirst??", "ee?s", "??", "qu?zzxjk", "aeinrstl"}) {
            const RackLeaves leaves(rack, *values, LeaveValues::kDrawing);
            const int blanks = static_cast<int>(std::count(rack.begin(), rack.end(), '?'));
            // Per tiles placed and blanks among them: the best leave such a move gives.
            std::vector<std::vector<std::vector<int>>> leavesOf(rack.size() + 1,
                                                                std::vector<std::vector<int>>(blanks + 1));
            for (unsigned taken = 0; taken < (1u << rack.size()); ++taken) {
                std::string placed;
                int blanksTaken = 0;
                for (std::size_t i = 0; i < rack.size(); ++i)
                    if ((taken >> i) & 1u) {
                        placed += rack[i] == '?' ? 'E' : rack[i];
                        blanksTaken += rack[i] == '?';
                    }
                leavesOf[placed.size()][static_cast<std::size_t>(blanksTaken)].push_back(
                    leaves.AfterPlaced(placed.c_str(), static_cast<int>(placed.size())));
            }
            for (std::size_t placed = 0; placed <= rack.size(); ++placed)
                for (int atLeast = 0; atLeast <= blanks; ++atLeast) {
                    std::vector<int> possible;
                    for (int laid = atLeast; laid <= blanks; ++laid)
                        possible.insert(possible.end(), leavesOf[placed][static_cast<std::size_t>(laid)].begin(),
                                        leavesOf[placed][static_cast<std::size_t>(laid)].end());
                    if (possible.empty())
                        continue;
                    EXPECT_EQ(leaves.HighestAfterPlacing(static_cast<int>(placed), atLeast),
                              *std::max_element(possible.begin(), possible.end()))
                        << rack << ": " << placed << " placed, " << atLeast << " blanks at least";
                }
        }
}

// The top score keeps v, w and k; a move ten points lower plays them.
TEST(EquityRanking, PrefersALowerScoreThatLeavesEasyTiles)
{
    const LeaveValues values = Valuing("drawing tile v -15\ndrawing tile w -15\ndrawing tile k -15\n");
    for (const SearchEngine engine : {SearchEngine::Fast, SearchEngine::Reference}) {
        SolverFixture f({"rext", "kwev"});
        f.bag->SetSearchEngine(engine);
        f.Solve("xevwkrst");
        EXPECT_EQ(TopWord(f), "rext");
        ASSERT_TRUE(f.bag->SetLeaveRanking(&values));
        f.Solve("xevwkrst");
        EXPECT_EQ(TopWord(f), "kwev");
        const std::vector<int> slots = ListedSlotsByScore(*f.bag, kAllCells, kAllLengths, 0, 0);
        EXPECT_EQ(f.Record(slots.front()).Total(), 40);
        EXPECT_EQ(f.Record(slots.front()).m_nLeave, 0);
        EXPECT_EQ(f.Record(slots.back()).Total(), 50);
        EXPECT_EQ(f.Record(slots.back()).m_nLeave, -45);
    }
}

// With more moves than the collection holds, it keeps the best by equity, whether leaves cost
// or earn: a two-letter word that plays the costly h, or keeps the precious g and h, is kept
// where four-letter words are not.
TEST(EquityRanking, AFullCollectionKeepsTheBestByEquityInBothEngines)
{
    const std::string letters = "abcdefgh";
    std::vector<std::string> words;
    for (const char a : letters)
        for (const char b : letters) {
            if (b == a)
                continue;
            words.push_back({a, b});
            for (const char c : letters) {
                if (c == a || c == b)
                    continue;
                words.push_back({a, b, c});
                for (const char d : letters)
                    if (d != a && d != b && d != c)
                        words.push_back({a, b, c, d});
            }
        }
    const struct
    {
        const char* values;
        const char* kept;
        const char* dropped;
    } cases[] = {
        {"drawing tile h -100\n", "ha", "abcd"},
        {"drawing tile g 100\ndrawing tile h 100\n", "ab", "abgh"},
    };
    for (const auto& row : cases) {
        const LeaveValues values = Valuing(row.values);
        std::vector<std::vector<std::string>> kept;
        for (const SearchEngine engine : {SearchEngine::Fast, SearchEngine::Reference}) {
            SolverFixture f(words);
            f.bag->SetSearchEngine(engine);
            auto holds = [&](const char* word) {
                for (int i = 0; i < f.bag->m_nStored; ++i)
                    if (std::string(f.Record(i).m_szWord) == word)
                        return true;
                return false;
            };
            f.Solve(letters.c_str());
            ASSERT_EQ(f.bag->m_nStored, CBoardCombinationBag::kCapacity);
            EXPECT_FALSE(holds(row.kept)) << row.values;
            ASSERT_TRUE(f.bag->SetLeaveRanking(&values));
            f.Solve(letters.c_str());
            EXPECT_EQ(f.bag->m_nFound, static_cast<int>(2 * words.size()));
            EXPECT_TRUE(holds(row.kept)) << row.values;
            EXPECT_FALSE(holds(row.dropped)) << row.values;
            std::vector<std::string> listed;
            for (int i = 0; i < f.bag->m_nStored; ++i) {
                const CBoardCombination& r = f.Record(i);
                listed.push_back(std::string(r.m_szWord) + (r.m_bVertical ? "v" : "h") + std::to_string(r.Equity()));
            }
            std::sort(listed.begin(), listed.end());
            kept.push_back(listed);
        }
        EXPECT_EQ(kept[0], kept[1]) << row.values;
    }
}
