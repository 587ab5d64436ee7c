/*
 * Chooses among a player's candidate moves at the end of a two-player game by looking a few moves
 * ahead. BestByScore loads a copy of the table into the search's own board for one player,
 * searches that player's rack with no leave ranking and takes the top move by score. Lay writes a
 * move's tiles onto a copy of the state and returns what the rack keeps. ChooseEndgameMove weighs
 * each candidate on its own copy of the state and keeps the index with the highest worth.
 */
#include "table/Endgame.h"

#include <limits>

#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"

namespace {

// The best-scoring move of a rack, and its tiles; none for an empty rack or no move.
struct BestMove
{
    int score = 0;
    std::vector<TilePlacement> tiles;
};

// The search's board, records and leave ranking are all replaced, so any earlier results in search
// are lost.
BestMove BestByScore(const TableState& state, int player, const std::string& rack, CBoardCombinationBag& search)
{
    BestMove best;
    if (rack.empty())
        return best;
    FillBoardModel(state, player, *search.m_pBoard);
    search.SetLeaveRanking(nullptr);
    search.Reset();
    search.Search(BoardSnapshot::FromBoard(*search.m_pBoard), rack.c_str());
    const std::vector<int> ranked = ListedSlotsByScore(search, kAllCells, kAllLengths, 0, 0);
    if (ranked.empty())
        return best;
    const CBoardCombination& record = search.m_aRecords[static_cast<std::size_t>(ranked.front())];
    best.score = record.Total();
    best.tiles = TilesOfMove(record);
    return best;
}

// The tiles laid in player's colour and taken from its rack.
std::string Lay(TableState& state, int player, const std::vector<TilePlacement>& tiles, std::string rack)
{
    // The rack is a copy; a tile whose letter the rack lacks is still laid, and only the board
    // changes for it.
    for (const TilePlacement& tile : tiles) {
        // Out-of-range cells are skipped rather than written.
        if (tile.cell < 0 || tile.cell >= kTableCells)
            continue;
        state.letter[static_cast<std::size_t>(tile.cell)] = tile.letter;
        state.colour[static_cast<std::size_t>(tile.cell)] = state.players[static_cast<std::size_t>(player)].colour;
        // A blank leaves the rack as '?', whatever letter it was given on the board.
        const auto at = rack.find(tile.blank ? '?' : tile.letter);
        if (at != std::string::npos)
            rack.erase(at, 1);
    }
    return rack;
}

}  // namespace

std::string RackLetters(const TablePlayer& player)
{
    std::string rack;
    for (const char tile : player.rack)
        if (tile != ' ')
            rack += tile;
    return rack;
}

std::size_t ChooseEndgameMove(const TableState& state, int player, CBoardCombinationBag& search,
                              const std::vector<EndgameCandidate>& candidates)
{
    // Nothing to weigh at three players, with tiles still in the bag, or with fewer than two
    // candidates; the first candidate is then kept.
    if (state.players.size() != 2 || !state.bag.empty() || candidates.size() < 2)
        return 0;
    const int opponent = 1 - player;
    const std::string rack = RackLetters(state.players[static_cast<std::size_t>(player)]);
    const std::string theirs = RackLetters(state.players[static_cast<std::size_t>(opponent)]);
    std::size_t chosen = 0;
    // Starting at the lowest int lets the first candidate always set the mark, and the strict
    // comparison below keeps the first of equal worths. Example: score 20, opponent's best answer
    // 15, the mover's best follow-up 12 gives 20 - 15 + 12 = 17.
    int best = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        TableState after = state;
        const std::string kept = Lay(after, player, candidates[i].tiles, rack);
        int worth = candidates[i].score;
        if (!kept.empty()) {
            const BestMove answer = BestByScore(after, opponent, theirs, search);
            worth -= answer.score;
            // An answer that uses every tile the opponent holds goes out, and no follow-up is
            // counted; the board, not the returned rack, matters here.
            if (answer.tiles.size() < theirs.size()) {
                Lay(after, opponent, answer.tiles, theirs);
                worth += BestByScore(after, player, kept, search).score;
            }
        }
        if (worth > best) {
            best = worth;
            chosen = i;
        }
    }
    return chosen;
}
