#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include "table/TableState.h"

class CBoardCombination;
class CDictionary;
class CQwertyBoard;

// One tile of a move: the cell (15 r + c), its letter in lower case, and whether a blank
// tile carries it.
struct TilePlacement
{
    int cell = -1;
    char letter = ' ';
    bool blank = false;
};

// The words that tiles laid along one line (vertical or not) form with the committed letters:
// the line's word first, then every cross word of two letters or more. False when the tiles
// do not lie in that line in one unbroken run.
bool FormedWords(const TableState& state, const std::vector<TilePlacement>& tiles, bool vertical,
                 std::vector<std::string>& words);

struct PlacementCheck
{
    bool acceptable = false;
    int score = 0;
};

// A move of player is acceptable when every word it forms is in the table's list and not
// refused, and the program's own search, in that player's colour, finds exactly this move on
// the committed board; the score is the one the search gives it (the higher reading for a
// single tile, which forms a word each way).
PlacementCheck CheckPlacement(const TableState& state, int player, const std::vector<TilePlacement>& tiles,
                              const CDictionary& words, const std::set<std::string>& refused);

// The committed tiles as the program's board model, as player sees them: letters, colours,
// bonus marks of empty cells, and that player's colour as the one to move.
void FillBoardModel(const TableState& state, int player, CQwertyBoard& board);

// The tiles a found move lays.
std::vector<TilePlacement> TilesOfMove(const CBoardCombination& record);

// A random legal move for the rack of player; false when there is none.
bool ChooseRandomMove(const TableState& state, int player, CDictionary& words,
                      const std::set<std::string>& refused, std::mt19937& random, std::vector<TilePlacement>& move);
