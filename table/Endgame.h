#pragma once

#include <string>
#include <vector>

#include "table/TableRules.h"
#include "table/TableState.h"

class CBoardCombinationBag;

// A move the mover may play, as the table would score it.
struct EndgameCandidate
{
    std::vector<TilePlacement> tiles;
    int score = 0;
};

// With the bag empty at two players the tiles the mover cannot see are the opponent's rack,
// and a rack that runs out ends the game with nothing deducted for the tiles left. A move is
// then worth its score less the opponent's best answer, plus the mover's best move after it
// with what it keeps, unless the move or the answer goes out (nothing follows it). Returns the
// index of the candidate worth most, the first of equal ones (candidates come best first by
// the seat's own ranking); 0 when there is nothing to weigh. search: a collection with a board
// of its own, used for the answers (its results are overwritten).
std::size_t ChooseEndgameMove(const TableState& state, int player, CBoardCombinationBag& search,
                              const std::vector<EndgameCandidate>& candidates);

// A player's tiles, gaps left out.
std::string RackLetters(const TablePlayer& player);
