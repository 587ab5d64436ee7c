#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "table/Duel.h"
#include "table/Endgame.h"
#include "table/LeaveLearning.h"
#include "table/SelfPlay.h"
#include "solver/BoardCombinationBag.h"
#include "solver/SearchSetup.h"
#include "TableFixture.h"

namespace {

// A few words only: racks clog and games end in passes as often as by an empty rack.
struct TinyTable
{
    std::unique_ptr<CDictionary> words = std::make_unique<CDictionary>("");
    std::unique_ptr<CQwertyBoard> board = std::make_unique<CQwertyBoard>();
    std::unique_ptr<CBoardCombinationBag> search;

    explicit TinyTable(const std::string& list = "at\nta\nan\nna\nit\nti\nin\non\nno\nto\nes\nre\ner\nten\nnet\nrat\ntar\n")
    {
        words->LoadFromText(list);
        words->SortBuckets();
        search = SearchOver(*words, *board);
    }
};

// "ten" from the start cell (bottom left) in the second player's colour, open to it whatever
// the first lays; the bag empty; the racks as given.
TableState EndgameTable(const std::string& mine, const std::string& theirs, int players = 2)
{
    TableState state;
    state.letter.fill(' ');
    const std::string word = "ten";
    for (std::size_t i = 0; i < word.size(); ++i) {
        state.letter[14 * 15 + i] = word[i];
        state.colour[14 * 15 + i] = TileColour::Red;
    }
    state.players.resize(static_cast<std::size_t>(players));
    for (int seat = 0; seat < players; ++seat)
        state.players[static_cast<std::size_t>(seat)].colour = kAllTileColours[seat];
    std::copy(mine.begin(), mine.end(), state.players[0].rack.begin());
    std::copy(theirs.begin(), theirs.end(), state.players[1].rack.begin());
    return state;
}

bool RackEmpty(const TablePlayer& player)
{
    return std::all_of(player.rack.begin(), player.rack.end(), [](char ch) { return ch == ' '; });
}

}  // namespace

TEST(SelfPlay, GamesEndAsTheTableRulesSay)
{
    TinyTable tiny;
    int byPasses = 0;
    for (const int players : {2, 3})
        for (unsigned seed = 1; seed <= 4; ++seed) {
            const std::vector<SeatStrategy> seats(static_cast<std::size_t>(players));
            const SelfPlayGame game = PlaySelfGame(*tiny.words, *tiny.search, seed, seats);
            ASSERT_TRUE(game.ended);
            const TableState& last = game.last;
            EXPECT_EQ(last.phase, TablePhase::PlayAgainPrompt);
            const bool emptied = last.bag.empty() && std::any_of(last.players.begin(), last.players.end(), RackEmpty);
            const bool passedOut = last.passesInRow == 2 * players;
            EXPECT_TRUE(emptied || passedOut) << players << " players, seed " << seed;
            byPasses += passedOut;
            int total = 0;
            for (const TablePlayer& player : last.players)
                total += player.score;
            EXPECT_GT(total, 0);
        }
    EXPECT_GT(byPasses, 0);
    // The real list: games run until the bag and a rack are empty.
    const std::vector<SeatStrategy> seats(2);
    CQwertyBoard board;
    std::unique_ptr<CBoardCombinationBag> search = SearchOver(TableWords(), board);
    const SelfPlayGame game = PlaySelfGame(TableWords(), *search, 7, seats);
    EXPECT_TRUE(game.last.bag.empty());
    EXPECT_TRUE(std::any_of(game.last.players.begin(), game.last.players.end(), RackEmpty) || game.last.passesInRow == 4);
    EXPECT_GT(game.moves, 10);
}

TEST(SelfPlay, ADuelIsTheSameTwiceAndSwapsTheSeats)
{
    TinyTable tiny;
    LeaveValues keepVowels;
    std::string error;
    ASSERT_TRUE(keepVowels.FromText("drawing tile a 30\ndrawing tile e 30\ndrawing tile i 30\ndrawing tile o 30\n", error));
    for (const int players : {2, 3}) {
        DuelSetup setup;
        setup.games = 12;
        setup.seed = 5;
        setup.players = players;
        setup.b.leaves = &keepVowels;
        const DuelResult first = RunDuel(*tiny.words, *tiny.search, setup);
        const DuelResult second = RunDuel(*tiny.words, *tiny.search, setup);
        EXPECT_EQ(first.games, 12);
        EXPECT_EQ(first.deals, 12 / players);
        EXPECT_EQ(first.wins + first.draws + first.losses, first.games);
        EXPECT_EQ(first.wins, second.wins);
        EXPECT_EQ(first.losses, second.losses);
        EXPECT_DOUBLE_EQ(first.spread.mean, second.spread.mean);
        EXPECT_EQ(first.unfinished, 0);

        // The same strategy at every seat: at two players each deal's games mirror each
        // other, so B wins exactly as often as it loses and leads by nothing on average.
        setup.b = setup.a;
        const DuelResult even = RunDuel(*tiny.words, *tiny.search, setup);
        if (players == 2) {
            EXPECT_EQ(even.wins, even.losses);
            EXPECT_DOUBLE_EQ(even.spread.mean, 0);
        }
    }
}

TEST(SelfPlay, LearningIsReproducibleAndReadsBack)
{
    TinyTable tiny;
    LeaveLearning learning;
    learning.gamesPerRound = 6;
    learning.rounds = 2;
    const LeaveValues first = LearnLeaveValues(*tiny.words, *tiny.search, learning);
    const LeaveValues second = LearnLeaveValues(*tiny.words, *tiny.search, learning);
    const std::string text = first.ToText();
    EXPECT_EQ(text, second.ToText());
    EXPECT_NE(text.find("drawing tile "), std::string::npos) << text;
    EXPECT_NE(text.find("drawing balance "), std::string::npos) << text;
    LeaveValues read;
    std::string error;
    EXPECT_TRUE(read.FromText(text, error)) << error;
    EXPECT_EQ(read.ToText(), text);
}

// With the bag empty, a move that keeps a tile lets the opponent answer: going out for a point
// less is worth more when the opponent has an answer, and not when it has none. (The moves are
// taken as given; only the answers are searched.)
TEST(SelfPlay, TheEndgameWeighsTheOpponentsAnswer)
{
    TinyTable tiny;
    const std::vector<EndgameCandidate> candidates = {
        {{{13 * 15, 'a', false}}, 10},                             // keeps the q, which makes no word
        {{{13 * 15, 'a', false}, {12 * 15, 'q', false}}, 9},  // goes out
    };
    const struct
    {
        const char* theirs;
        int players;
        bool bagEmpty;
        std::size_t chosen;
    } rows[] = {
        {"ar", 2, true, 1},  // they answer (an up from the n): going out is worth more
        {"q", 2, true, 0},   // they have no answer: the higher score
        {"ar", 3, true, 0},  // three players: not weighed
        {"ar", 2, false, 0}, // the bag still deals: not weighed
    };
    for (const auto& row : rows) {
        TableState state = EndgameTable("aq", row.theirs, row.players);
        if (!row.bagEmpty)
            state.bag = {'e'};
        EXPECT_EQ(ChooseEndgameMove(state, 0, *tiny.search, candidates), row.chosen) << row.theirs << ' ' << row.players;
    }
    EXPECT_EQ(RackLetters(EndgameTable("a?", "r").players[0]), "a?");
}
