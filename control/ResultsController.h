#pragma once

#include <string>
#include <vector>

#include "solver/LeaveValues.h"

class CBoardCombination;
class CBoardCombinationBag;
class CQwertyBoard;

// One row of the results list: the record's slot, which the row keeps as its key, and the
// texts of its columns.
struct ResultRow
{
    int slot = -1;
    std::string word;
    std::string subwords;
    int total = 0;
    int equity = 0;
};

// The results of a solve and the one previewed on the board: which records the filters list,
// which one is chosen, and how they are ranked. The window is its view; the records stay the
// collection's.
class CResultsController
{
public:
    // leavesPath: the leave values for ranking by score and leave; empty for the shipped ones.
    CResultsController(CQwertyBoard& board, CBoardCombinationBag& results, std::string leavesPath = "");

    bool IsSolving() const;
    // The records that pass both filters (the cell filter against the board's selected cell),
    // in slot order: the list sorts them itself.
    std::vector<ResultRow> Rows(int cellFilter, int lengthFilter) const;
    // The cell filter lists anew when the board's selected cell moves.
    bool FollowsSelectedCell(int cellFilter) const;

    // The record of slot shown on the board in place of the one shown before. False, with
    // nothing changed, for a slot that holds no record.
    bool Preview(int slot);
    // The previewed record taken off the board; it stays chosen.
    void HidePreview();
    // The chosen record; null for none.
    const CBoardCombination* Selected() const;
    int SelectedSlot() const { return m_selectedSlot; }
    // No preview and no choice; the records stay.
    void Unselect();
    // No preview, no choice, no records: the records point into the board a scan or a clear
    // changes.
    void Drop();
    // After a play the played word stays in the board's letter grid, drawn as ordinary tiles,
    // and nothing is chosen any more.
    void KeepPlayedWord();
    void Blink();

    // Ranking by score and leave when wanted and the leave values can be read (read once);
    // by score otherwise. error: why the leave values cannot be read, else empty.
    bool RankByEquity(bool wanted, std::string& error);

private:
    CQwertyBoard& m_board;
    CBoardCombinationBag& m_results;
    int m_selectedSlot = -1;
    std::string m_leavesPath;
    LeaveValues m_leaves;
    bool m_leavesLoaded = false;
};
