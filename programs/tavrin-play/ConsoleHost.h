#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "play/PlayHost.h"
#include "solver/SearchSetup.h"

// The command-line player's side of the play logic: each status line printed once, the
// search's listed moves in score order as the selection, automatic mode as a switch the play
// may turn off, and a stop asked for by a signal.
class CConsoleHost final : public IPlayHost
{
public:
    // stop is set (by a signal handler) when the user asks the program to end.
    CConsoleHost(std::ostream& out, SearchSetup& search, const std::atomic<bool>& stop);

    void SetStatus(const std::string& text) override;
    // The player has no window of its own.
    WindowHandle DialogWindow() override { return kNoWindow; }
    void ClearBoard() override;
    void SetRack(const std::string& letters) override { m_rack = letters; }
    bool IsAutoMode() override { return m_autoMode; }
    void ToggleAutoMode() override { m_autoMode = !m_autoMode; }
    const CBoardCombination* SelectedResult() override;
    bool SelectNextRow() override;
    bool StopRequested() override { return m_stop; }

    const std::string& Rack() const { return m_rack; }
    void SetAutoMode(bool on) { m_autoMode = on; }
    // The moves to play, best first; the first is selected (none when empty).
    void SetListed(std::vector<int> slots);

private:
    std::ostream& m_out;
    SearchSetup& m_search;
    const std::atomic<bool>& m_stop;
    std::string m_rack;
    std::string m_lastStatus;
    bool m_autoMode = true;
    std::vector<int> m_listed;
    std::size_t m_selected = 0;
};
