/*
 * Drives one game between search-backed seats at a real table. Each turn, the table's state is
 * copied into the search's board and the mover's rack is searched. The ranked moves are then
 * offered to the table one at a time through PlayTurn, and the seat passes when none is accepted.
 * The table alone decides legality, scoring, turn order and the end of the game, so the loop only
 * watches its phase and a turn cap.
 */
#include "table/SelfPlay.h"

#include <algorithm>

#include "board/QwertyBoard.h"
#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"
#include "table/Endgame.h"
#include "table/QwertyTable.h"
#include "table/TableRules.h"

namespace {

// Accepted moves come first in every real game; a refusal is a fault of the search's wiring,
// and a few tries bound the cost of one.
constexpr int kTriesPerTurn = 3;
// A game of a 100-tile bag cannot need more turns; beyond this the table is not ending it.
constexpr int kMaxTurns = 1000;
// The endgame weighs the ranking's first moves only: two solves each.
constexpr std::size_t kEndgameCandidates = 8;

// Returns the rack left after a move by removing one copy per laid tile, '?' for a blank; a letter
// not on the rack is skipped. For example, rack "abc?" after laying a and a blank played as x
// leaves "bc".
std::string LeaveAfter(std::string rack, const std::vector<TilePlacement>& tiles)
{
    for (const TilePlacement& tile : tiles) {
        const auto at = rack.find(tile.blank ? '?' : tile.letter);
        if (at != std::string::npos)
            rack.erase(at, 1);
    }
    return rack;
}

}  // namespace

SelfPlayGame PlaySelfGame(CDictionary& words, CBoardCombinationBag& search, unsigned seed,
                          const std::vector<SeatStrategy>& seats, const std::function<void(const PlayedMove&)>& observe)
{
    CQwertyTable table(words, seed, static_cast<int>(seats.size()));
    SelfPlayGame game;
    while (table.State().phase == TablePhase::Playing && game.turns < kMaxTurns) {
        const TableState& state = table.State();
        // state refers to the table's live state, which PlayTurn changes, so the rack, bag size
        // and score needed after the move are copied here first.
        const int player = state.turn;
        const SeatStrategy& seat = seats[static_cast<std::size_t>(player)];
        const std::string rack = RackLetters(state.players[static_cast<std::size_t>(player)]);
        const int bagBefore = static_cast<int>(state.bag.size());
        const int scoreBefore = state.players[static_cast<std::size_t>(player)].score;

        FillBoardModel(state, player, *search.m_pBoard);
        search.SetLeaveRanking(seat.leaves, bagBefore == 0 ? LeaveValues::kBagEmpty : LeaveValues::kDrawing);
        search.Reset();
        search.Search(BoardSnapshot::FromBoard(*search.m_pBoard), rack.c_str());
        const std::vector<int> ranked = ListedSlotsByScore(search, kAllCells, kAllLengths, 0, 0);
        int bestTotal = 0;
        for (int slot = 0; slot < search.m_nStored; ++slot)
            bestTotal = std::max(bestTotal, search.m_aRecords[static_cast<std::size_t>(slot)].Total());
        // Read out before the endgame's own solves overwrite the collection.
        std::vector<EndgameCandidate> candidates;
        // Eight candidates are read when the endgame is weighed with an empty bag; otherwise only
        // as many as will be tried.
        const std::size_t reading = seat.weighsEndgame && bagBefore == 0 ? kEndgameCandidates : kTriesPerTurn;
        for (std::size_t i = 0; i < ranked.size() && i < reading; ++i) {
            const CBoardCombination& record = search.m_aRecords[static_cast<std::size_t>(ranked[i])];
            candidates.push_back({TilesOfMove(record), record.Total()});
        }
        if (seat.weighsEndgame && bagBefore == 0) {
            const std::size_t chosen = ChooseEndgameMove(state, player, search, candidates);
            // Moves the chosen candidate to the front and keeps the rest in ranking order: chosen
            // = 2 turns a, b, c, d into c, a, b, d.
            std::rotate(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(chosen),
                        candidates.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
        }
        bool played = false;
        for (std::size_t i = 0; i < candidates.size() && i < kTriesPerTurn && !played; ++i) {
            const std::vector<TilePlacement>& tiles = candidates[i].tiles;
            // The first accepted candidate stops the loop; the observed score is the table's own
            // score change, not the search's total.
            played = table.PlayTurn(tiles);
            if (played && observe)
                observe({player, rack, LeaveAfter(rack, tiles),
                         table.State().players[static_cast<std::size_t>(player)].score - scoreBefore, bagBefore,
                         bestTotal});
        }
        if (!played)
            table.PassTurn();
        // played adds 0 or 1, so passes count toward turns only.
        game.moves += played;
        ++game.turns;
    }
    game.ended = table.State().phase != TablePhase::Playing;
    game.last = table.State();
    for (const TablePlayer& player : table.State().players)
        game.scores.push_back(player.score);
    return game;
}
