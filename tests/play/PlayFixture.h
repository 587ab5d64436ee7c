#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardCombination.h"
#include "board/QwertyBoard.h"
#include "play/AutoPlay.h"
#include "play/TurnRunner.h"
#include "solver/BoardCombinationBag.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/TableHost.h"
#include "table/QwertyTable.h"
#include "tests/play/PlayChecks.h"
#include "tests/play/RecordingPointer.h"

// The host the main dialog would be, in plain C++: the status line (as the window frames it), a
// board, a rack, the automatic-mode switch and a results list with its selected row.
class PlainPlayHost final : public ITurnHost
{
public:
    PlainPlayHost(CQwertyBoard& board, CBoardCombinationBag& bag) : m_board(board), m_bag(bag) {}

    void SetStatus(const StatusText& text) override
    {
        status = FramedText(text);
        statuses.push_back(status);
    }
    WindowHandle DialogWindow() override { return dialog; }
    void ClearBoard() override { m_board.Clear(); }
    void SetRack(const std::string& letters) override { rack = letters; }
    bool IsAutoMode() override { return autoMode; }
    void ToggleAutoMode() override { autoMode = !autoMode; }
    const CBoardCombination* SelectedResult() override
    {
        return selected >= 0 && selected < static_cast<int>(results.size()) ? &results[static_cast<std::size_t>(selected)]
                                                                             : nullptr;
    }
    bool SelectNextRow() override
    {
        if (selected < 0 || selected + 1 >= static_cast<int>(results.size()))
            return false;
        ++selected;
        return true;
    }
    bool StopRequested() override { return stop; }

    WindowHandle Game() override { return game; }
    std::string Rack() override { return rack; }
    void DropResults() override
    {
        results.clear();
        selected = -1;
        m_bag.Reset();
    }
    // Every move, best score first, the first selected.
    void ListResults() override;
    void OnAttempt(const CBoardCombination& record, bool accepted) override
    {
        attempts.push_back(std::string(accepted ? "+" : "-") + record.m_szWord);
    }

    std::string status;
    std::vector<std::string> statuses;  // every status line, in order
    WindowHandle dialog = kNoWindow;
    WindowHandle game = kNoWindow;
    std::string rack;
    bool autoMode = false;
    std::vector<CBoardCombination> results;
    int selected = -1;
    bool stop = false;
    std::vector<std::string> attempts;  // "+word" taken, "-word" refused

private:
    CQwertyBoard& m_board;
    CBoardCombinationBag& m_bag;
};

// A table whose user is to move on the simulated desktop, with the program's window below it;
// scan, solve and play run on the play logic alone, as the main dialog runs them.
std::unique_ptr<CBoardCombinationBag> TableWordsSearch(CQwertyBoard& board);

class PlayTest : public ::testing::Test
{
protected:
    static constexpr ImagePoint kTableAt = play_checks::kTableAt;
    static constexpr DesktopRect kDialogClient = play_checks::kDialogClient;

    PlayTest();
    void SetUp() override;

    // The table dealt anew from the first seed, from 1 on, that leaves the user to move after
    // six turns; rack, when given, replaces the user's rack.
    void DealTable(const std::string& rack = "", int opponentDelayMs = 0);
    // A scan that must read the table, then every move of the scanned board and rack in the
    // results, none selected.
    void ScanAndSolve();
    // The first result that pred holds for, selected; false when there is none.
    template <typename Pred>
    bool Select(Pred pred)
    {
        for (std::size_t row = 0; row < host.results.size(); ++row)
            if (pred(host.results[row])) {
                host.selected = static_cast<int>(row);
                return true;
            }
        return false;
    }
    // The selected move played to its end, its pauses passed on the simulated clock.
    PlayOutcome Play();
    PlayOutcome PlayWith(CAutoPlayer& player);
    // Steps the runner, passing the waits it asks for on the simulated clock, until a step ends
    // what was under way (a look that must wait for the next tick included).
    TurnProgress StepTurn();
    // The steps of a play under way, its waits passed, to its end; stepsTaken counts them.
    TurnProgress PlayOn(int* stepsTaken = nullptr);
    ImagePoint Screen(ImagePoint client);
    int Accepted() const { return m_table->State().accepted - m_nAcceptedBefore; }

    CSimDesktop sim{1280, 1024};
    RecordingPointer pointer{sim};
    DesktopServices desktop;
    std::unique_ptr<CQwertyBoard> board = std::make_unique<CQwertyBoard>();
    // Over the table's own words, so that every move found is one the table knows.
    std::unique_ptr<CBoardCombinationBag> bag = TableWordsSearch(*board);
    PlainPlayHost host{*board, *bag};
    BoardPlacement origin;
    WindowHandle game = kNoWindow;
    CTurnRunner runner{desktop, host, *board, *bag};
    std::unique_ptr<CQwertyTable> m_table;

private:
    std::unique_ptr<CTableHost> m_tableHost;
    int m_nAcceptedBefore = 0;
};
