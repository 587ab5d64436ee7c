#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include "screen/CxImage.h"
#include "table/TableRules.h"
#include "table/TableState.h"

class CDictionary;
class CQwertyBoard;

// A game table: its state, its rules, an opponent that plays back, mouse input at client
// pixels and the picture of its client area. Everything random comes from the seed.
class CQwertyTable
{
public:
    // words: the table's own word list, sorted; it must outlive the table.
    CQwertyTable(CDictionary& words, unsigned seed, int playerCount = 2);

    void NewGame();
    // A word the table will refuse from now on, as if it were not in its list.
    void RefuseWord(const std::string& word);

    const TableState& State() const { return m_state; }
    // Arranging a table for a demo or a test: the user's colour (the opponents take
    // the others), and the user's rack (a-z and "?", up to eight, drawn from the bag with the
    // old rack put back). False, table unchanged, for letters the bag lacks.
    void SetUserColour(TileColour colour);
    bool SetUserRack(const std::string& letters);

    void LeftPress(ImagePoint at);
    void MoveTo(ImagePoint at);
    void LeftRelease(ImagePoint at);
    void LeftClick(ImagePoint at);
    void RightClick(ImagePoint at);

    // Plays the turn of the opponent whose turn it is: a random legal move, or a pass when it
    // has none. False when it is not an opponent's turn.
    bool PlayOpponentTurn();
    // Plays the user's turn through the mouse (drags, letter chooser, submit); with
    // tryRefusedFirst a placement the table refuses is submitted and taken back first. False
    // when the user has no move and passes.
    bool PlayUserTurnByInput(bool tryRefusedFirst);
    // Plays a move for whoever's turn it is, without the mouse: the table checks it as it
    // checks the user's and scores it so. False, nothing changed, when the game is not running,
    // tiles are laid by the pointer, the mover's rack lacks a tile or the table refuses it.
    bool PlayTurn(const std::vector<TilePlacement>& tiles);
    // Whoever's turn it is passes; false when the game is not running.
    bool PassTurn();
    // Ends the game now: the "play again" prompt shows.
    void EndGame();

    void Draw(CxImage& client) const;

    // The true state as the reading should see it: the tiles shown (committed and placed this
    // turn), bonus marks of empty cells, the user's colour; and the rack left to right.
    void FillBoard(CQwertyBoard& board) const;
    std::string RackText() const;
    // {"board": ..., "colour": ..., "rack": ..., "turn": ..., "accepted": ..., "refused": ...,
    // "held": ..., "pending": ..., "scale": ..., "origin": [x, y]}: whether a tile is held, how
    // many are laid this turn, the zoom the table is shown at and where the board origin then
    // lies in its client area (the top-left corner, rounded down).
    std::string StateJson(double scale = 1) const;

private:
    void Deal(TablePlayer& player);
    void Recheck();
    // takeFromRack: the tiles are still on the mover's rack (the user's laid ones left it).
    void Commit(int player, const std::vector<TilePlacement>& tiles, int score, bool takeFromRack);
    void Pass();
    void NextTurn();
    void ReturnPending(int index);
    void Recall();
    void Submit();
    void ClickAt(ImagePoint at);
    std::vector<TilePlacement> PendingTiles() const;
    void DragToCell(int slot, int cell);
    bool TryRefusedPlacement();

    CDictionary& m_words;
    std::set<std::string> m_refused;
    std::mt19937 m_random;
    int m_nPlayers;
    TableState m_state;
};
