/*
 * Implements the console side of the turn callbacks. Status lines go to the stream with immediate
 * repeats dropped. Results from the shared search are ranked into m_listed as indices into the
 * result bag, and m_selected walks that list. The board and results belong to the SearchSetup
 * passed in; this object only clears, resets and indexes them.
 */
#include "programs/tavrin-play/ConsoleHost.h"

#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"

namespace {

// Rows and columns counted from 1, as a person counts them and as tavrin-scan names places.
std::string MoveText(const CBoardCombination& record)
{
    // For m_nRow 0, m_nCol 7, vertical and 12 points, the text reads "Move: WORD at row 1, column
    // 8 down, 12 points".
    return "Move: " + DisplayWord(record) + " at row " + std::to_string(record.m_nRow + 1) + ", column "
        + std::to_string(record.m_nCol + 1) + (record.m_bVertical ? " down" : " across") + ", "
        + std::to_string(record.Total()) + " points";
}

}  // namespace

CConsoleHost::CConsoleHost(std::ostream& out, SearchSetup& search, const ListFilters& filters,
                           const std::atomic<bool>& stop)
    : m_out(out), m_search(search), m_filters(filters), m_stop(stop)
{
}

void CConsoleHost::SetStatus(const StatusText& text)
{
    // A watcher that looks every second says "Opponents turn" once, not once a second.
    if (text.text.empty() || text.text == m_lastStatus)
        return;
    m_lastStatus = text.text;
    // endl flushes each line, so a reader of the output sees it at once.
    m_out << text.text << std::endl;
}

void CConsoleHost::ClearBoard()
{
    DropResults();
    m_search.board->Clear();
}

void CConsoleHost::DropResults()
{
    // The indices are dropped along with the bag, so none points into reset records.
    m_listed.clear();
    m_selected = 0;
    m_search.results->Reset();
}

void CConsoleHost::ListResults()
{
    const CBoardCombinationBag& results = *m_search.results;
    m_listed = ListedSlotsByScore(results, m_filters.cellFilter, m_filters.lengthFilter, m_filters.selectedRow,
                                  m_filters.selectedCol);
    // Index 0 of the rank order is the best move.
    m_selected = 0;
    if (const CBoardCombination* best = SelectedResult())
        SetStatus(MoveText(*best));
    else
        SetStatus(results.m_nFound > 0 ? "No move passes the filters" : "No move can be played");
}

void CConsoleHost::OnAttempt(const CBoardCombination& record, bool accepted)
{
    SetStatus((accepted ? "Accepted: " : "Refused: ") + DisplayWord(record));
}

const CBoardCombination* CConsoleHost::SelectedResult()
{
    // An empty list gives null, which ListResults reports.
    if (m_selected >= m_listed.size())
        return nullptr;
    return &m_search.results->m_aRecords[static_cast<std::size_t>(m_listed[m_selected])];
}

bool CConsoleHost::SelectNextRow()
{
    // At the last listed move the selection stays, and false says there is no next one.
    if (m_selected + 1 >= m_listed.size())
        return false;
    ++m_selected;
    return true;
}
