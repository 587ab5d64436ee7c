#pragma once

#include <functional>
#include <string>
#include <vector>

#include "table/TableState.h"

class CBoardCombinationBag;
class CDictionary;
class LeaveValues;

// A seat's way of choosing its move: the top one by total (no leave values), or by equity.
struct SeatStrategy
{
    const LeaveValues* leaves = nullptr;
    // With the bag empty at two players, the first few moves of the ranking are weighed
    // against the opponent's best answer (ChooseEndgameMove).
    bool weighsEndgame = false;
};

// One move as it was played, for whoever learns from games.
struct PlayedMove
{
    int player = 0;
    std::string rack;   // before the move
    std::string leave;  // what the move left on it
    int score = 0;
    int bagBefore = 0;  // tiles in the bag before the move
    int bestTotal = 0;  // the highest total any move of the rack had: how open the board was
};

struct SelfPlayGame
{
    std::vector<int> scores;  // per seat
    int moves = 0;            // moves played (passes not counted)
    int turns = 0;            // moves and passes
    bool ended = false;       // by the table's rules (not cut off after a thousand turns)
    TableState last;          // the table as the game left it
};

// Plays one whole game at a table dealt from seed with seats.size() players (2 or 3), under the
// table's own rules (its bag, racks, turn order, passes and game end), each seat playing the
// first move of its ranking that the table accepts, or passing. search is a collection wired to
// the table's word list (words) with a board of its own. observe, when set, sees every move.
SelfPlayGame PlaySelfGame(CDictionary& words, CBoardCombinationBag& search, unsigned seed,
                          const std::vector<SeatStrategy>& seats,
                          const std::function<void(const PlayedMove&)>& observe = {});
