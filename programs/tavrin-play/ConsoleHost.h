#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "play/TurnRunner.h"
#include "solver/ListFilters.h"
#include "solver/SearchSetup.h"

// The command-line player's side of the turns: each status line printed once, the moves that
// pass the filters listed in rank order with the best selected, automatic mode as a switch the
// play may turn off, and a stop asked for by a signal.
class CConsoleHost final : public ITurnHost
{
public:
    // stop is set (by a signal handler) when the user asks the program to end.
    CConsoleHost(std::ostream& out, SearchSetup& search, const ListFilters& filters, const std::atomic<bool>& stop);

    void SetStatus(const StatusText& text) override;
    // The player has no window of its own.
    WindowHandle DialogWindow() override { return kNoWindow; }
    void ClearBoard() override;
    void SetRack(const std::string& letters) override { m_rack = letters; }
    bool IsAutoMode() override { return m_autoMode; }
    void ToggleAutoMode() override { m_autoMode = !m_autoMode; }
    const CBoardCombination* SelectedResult() override;
    bool SelectNextRow() override;
    bool StopRequested() override { return m_stop; }

    WindowHandle Game() override { return m_game; }
    std::string Rack() override { return m_rack; }
    void DropResults() override;
    void ListResults() override;
    void OnAttempt(const CBoardCombination& record, bool accepted) override;

    void SetGame(WindowHandle game) { m_game = game; }

private:
    std::ostream& m_out;
    SearchSetup& m_search;
    const ListFilters& m_filters;
    const std::atomic<bool>& m_stop;
    WindowHandle m_game = kNoWindow;
    std::string m_rack;
    std::string m_lastStatus;
    // On, so that a refused move is taken back and the next one tried, as automatic mode does;
    // whatever switches it off also ends the player.
    bool m_autoMode = true;
    std::vector<int> m_listed;
    std::size_t m_selected = 0;
};
