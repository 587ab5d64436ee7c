#pragma once

#include <array>
#include <vector>

#include "board/TileColour.h"
#include "screen/ImagePixels.h"

// Everything a table shows. Players[0] is the one who sits at this table (the user).
constexpr int kTableCells = 225;
constexpr int kRackSize = 8;

struct TablePlayer
{
    TileColour colour = TileColour::Blue;
    std::array<char, kRackSize> rack{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};  // ' ' empty slot, '?' blank
    int score = 0;
};

// A tile the user laid this turn; it left its rack slot, which stays empty meanwhile.
struct PendingTile
{
    int slot = -1;
    int cell = -1;
    char letter = ' ';  // lower case; ' ' for a blank whose letter is not chosen yet
    bool blank = false;
};

enum class TablePhase
{
    Playing,
    PlayAgainPrompt,  // the game is over
    StartPrompt,      // between games, the board hidden
};

struct TableState
{
    std::array<char, kTableCells> letter{};  // committed tiles, lower case; ' ' for none
    std::array<TileColour, kTableCells> colour{};
    std::array<bool, kTableCells> bonus{};
    std::vector<TablePlayer> players;
    int turn = 0;
    std::vector<char> bag;
    std::vector<PendingTile> pending;
    int heldSlot = -1;  // rack slot of the tile held by the pointer
    char heldTile = ' ';
    ImagePoint pointer;
    int chooserFor = -1;  // index into pending of the blank waiting for its letter
    bool popup = false;
    TablePhase phase = TablePhase::Playing;
    int accepted = 0;
    int refused = 0;
    int passesInRow = 0;
    bool placementAcceptable = false;
    int placementScore = 0;

    bool IsUsersTurn() const { return phase == TablePhase::Playing && turn == 0; }
    TileColour UserColour() const { return players.empty() ? TileColour::Blue : players[0].colour; }
    // -1 when no pending tile lies there.
    int PendingAt(int cell) const;
    // The committed letter, else the pending one, else ' '.
    char ShownLetter(int cell) const;
    bool CellOccupied(int cell) const;
};
