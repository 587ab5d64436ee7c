#include "programs/tavrin-play/ConsoleHost.h"

#include <utility>

CConsoleHost::CConsoleHost(std::ostream& out, SearchSetup& search, const std::atomic<bool>& stop)
    : m_out(out), m_search(search), m_stop(stop)
{
}

void CConsoleHost::SetStatus(const std::string& text)
{
    // The window's status texts start with a space to sit clear of the frame.
    const std::size_t first = text.find_first_not_of(' ');
    const std::string line = first == std::string::npos ? std::string() : text.substr(first);
    // A watcher that looks every second says "Opponents turn" once, not once a second.
    if (line.empty() || line == m_lastStatus)
        return;
    m_lastStatus = line;
    m_out << line << std::endl;
}

void CConsoleHost::ClearBoard()
{
    SetListed({});
    m_search.results->Reset();
    m_search.board->Clear();
}

const CBoardCombination* CConsoleHost::SelectedResult()
{
    if (m_selected >= m_listed.size())
        return nullptr;
    return &m_search.results->m_aRecords[static_cast<std::size_t>(m_listed[m_selected])];
}

bool CConsoleHost::SelectNextRow()
{
    if (m_selected + 1 >= m_listed.size())
        return false;
    ++m_selected;
    return true;
}

void CConsoleHost::SetListed(std::vector<int> slots)
{
    m_listed = std::move(slots);
    m_selected = 0;
}
