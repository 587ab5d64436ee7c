/*
 * Links the results collection to the board's preview. It lists the records the filters pass,
 * keeps the slot of the chosen record, and shows that record on the board or takes it off again.
 * It also sets the collection's ranking. Selected checks the slot against the stored count on
 * every call, so a slot that no longer holds a record reads as no choice.
 */
#include "control/ResultsController.h"

#include <cstddef>
#include <utility>

#include "board/BoardCombination.h"
#include "board/QwertyBoard.h"
#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"

CResultsController::CResultsController(CQwertyBoard& board, CBoardCombinationBag& results, std::string leavesPath)
    : m_board(board), m_results(results), m_leavesPath(std::move(leavesPath))
{
}

bool CResultsController::IsSolving() const
{
    return m_results.IsSearching();
}

std::vector<ResultRow> CResultsController::Rows(int cellFilter, int lengthFilter) const
{
    std::vector<ResultRow> rows;
    // The board counts its cells from 1.
    for (int slot : ListedSlots(m_results, cellFilter, lengthFilter, m_board.m_nSelRow - 1, m_board.m_nSelCol - 1)) {
        const CBoardCombination& record = m_results.m_aRecords[static_cast<std::size_t>(slot)];
        rows.push_back({slot, DisplayWord(record), DisplaySubwords(record.m_szSubwords), record.Total(), record.Equity()});
    }
    return rows;
}

bool CResultsController::FollowsSelectedCell(int cellFilter) const
{
    return m_results.m_nStored > 0 && cellFilter != kAllCells;
}

bool CResultsController::Preview(int slot)
{
    if (slot < 0 || slot >= m_results.m_nStored)
        return false;
    HidePreview();
    m_selectedSlot = slot;
    m_board.ShowPreview(m_results.m_aRecords[static_cast<std::size_t>(slot)]);
    return true;
}

void CResultsController::HidePreview()
{
    if (const CBoardCombination* record = Selected())
        m_board.HidePreview(*record);
}

const CBoardCombination* CResultsController::Selected() const
{
    if (m_selectedSlot < 0 || m_selectedSlot >= m_results.m_nStored)
        return nullptr;
    return &m_results.m_aRecords[static_cast<std::size_t>(m_selectedSlot)];
}

void CResultsController::Unselect()
{
    HidePreview();
    m_selectedSlot = -1;
}

void CResultsController::Drop()
{
    Unselect();
    m_results.Reset();
}

void CResultsController::KeepPlayedWord()
{
    const CBoardCombination* record = Selected();
    if (!record)
        return;
    m_board.m_nBlinkPhase = 5;
    // Unlike Unselect, the preview is not taken off the board. Instead the record is invalidated
    // and the board's preview count is zeroed, so the played word's letters stay in the grid.
    record->InvalidateWord();
    m_selectedSlot = -1;
    m_board.m_nPreviewCount = 0;
}

void CResultsController::Blink()
{
    if (const CBoardCombination* record = Selected())
        m_board.BlinkStep(*record);
}

bool CResultsController::RankByEquity(bool wanted, std::string& error)
{
    error.clear();
    // A successful read happens at most once. After a failed read m_leavesLoaded stays false, so
    // the next request tries the file again.
    if (wanted && !m_leavesLoaded)
        m_leavesLoaded = LoadLeaveValues(m_leavesPath, m_leaves, error);
    const bool byEquity = wanted && m_leavesLoaded;
    m_results.SetLeaveRanking(byEquity ? &m_leaves : nullptr);
    return byEquity;
}
