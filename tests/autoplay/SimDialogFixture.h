#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "play/AutoPlay.h"
#include "gui/services/DesktopAccess.h"
#include "gui/main/GridlarkDlg.h"
#include "dictionary/Dictionary.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/TableHost.h"
#include "table/QwertyTable.h"
#include "gui/widgets/SortListCtrl.h"
#include "tests/play/PlayChecks.h"
#include "tests/play/RecordingPointer.h"

// The main dialog on a simulated desktop beside a table whose user is to move; both use the
// same short word list, so every result the dialog finds is a word the table knows. The
// dialog is a simulated window too, below the table.
class SimDialogTest : public ::testing::Test
{
protected:
    static constexpr ImagePoint kTableAt = play_checks::kTableAt;
    static constexpr DesktopRect kDialogClient = play_checks::kDialogClient;
    static const char* const kTableTitle;

    void SetUp() override;
    void TearDown() override;

    // The table dealt anew from the first seed, from 1 on, that leaves the user to move after
    // six turns; rack, when given, replaces the user's rack.
    void DealTable(const std::string& rack = "", int opponentDelayMs = 0);
    // Scan and solve through the dialog's commands.
    void ScanAndSolve();
    // The first row of the results list whose record satisfies pred; -1 for none.
    template <typename Pred>
    int FindRow(Pred pred);
    const CBoardCombination& RecordOfRow(int row);
    void SelectRow(int row);
    void SwitchAutoMode(bool on);
    // One tick of the turn timer, and the steps it queues served until the turn is over (or
    // the steps stop: automatic mode switched off, a close asked for).
    void Tick();
    // The scan button pressed, and the scan's steps served to its end.
    void PressScan();
    // The play button pressed, and the play's steps served to its end.
    void PressPlay();
    // Events served while a turn or a play is under way or its next step is scheduled.
    void ServeSteps();
    // Moves the table took and refused since it was dealt.
    int Accepted() const { return m_table->State().accepted - m_nAcceptedBefore; }
    int Refused() const { return m_table->State().refused - m_nRefusedBefore; }
    std::string Status();
    bool TableHasWord(const CBoardCombination& record) const { return play_checks::TableShowsWord(*m_table, record); }

    // Set before SetUp: the dialog's wait after a submit in automatic mode.
    int m_nSubmitWaitMs = CAutoPlayer::kSubmitWaitMs;
    QTemporaryDir m_dir;
    std::string m_strWordsPath;
    std::unique_ptr<CDictionary> m_words;
    CSimDesktop m_sim{1280, 1024};
    std::unique_ptr<RecordingPointer> m_pointer;
    std::unique_ptr<CQwertyTable> m_table;
    std::unique_ptr<CTableHost> m_host;
    WindowHandle m_game = kNoWindow;
    int m_nAcceptedBefore = 0;
    int m_nRefusedBefore = 0;
    WindowHandle m_dialogWindow = kNoWindow;
    std::shared_ptr<DesktopAccess> m_desktopAccess;  // the dialog's
    std::vector<std::string> m_trace;
    std::function<void(const std::string&)> m_onTrace;  // told every trace line as it comes
    std::vector<std::string> m_messages;
    std::unique_ptr<CGridlarkDlg> m_dialog;
};

template <typename Pred>
int SimDialogTest::FindRow(Pred pred)
{
    const int rows = m_dialog->Ui().m_lstResults->ItemCount();
    for (int row = 0; row < rows; ++row)
        if (pred(RecordOfRow(row)))
            return row;
    return -1;
}
