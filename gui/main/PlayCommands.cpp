// The game commands of the main dialog: the game list, the scan, auto-play, the automatic-mode
// switch and the turn watcher. The algorithms live in plain C++ (GameScan, AutoPlay,
// TurnWatcher); this is the dialog's side of them.

#include <algorithm>
#include <string>

#include <QComboBox>
#include <QLabel>

#include "play/AutoPlay.h"
#include "gui/main/DialogPlayHost.h"
#include "play/GameScan.h"
#include "play/PlayGeometry.h"
#include "gui/widgets/RackEdit.h"
#include "play/TurnCycle.h"
#include "play/TurnWatcher.h"
#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/JsonWriter.h"
#include "gui/widgets/BlinkButton.h"
#include "gui/widgets/KorvelButton.h"
#include "platform/DesktopInput.h"
#include "platform/GameList.h"
#include "platform/WindowCapture.h"
#include "board/BoardCombination.h"
#include "solver/BoardCombinationBag.h"
#include "gui/widgets/SortListCtrl.h"

namespace {

// Scans in a row that read nothing before automatic mode says why.
constexpr int kUnreadScansToReport = 3;

std::string AttemptLine(const CBoardCombination& record, bool accepted)
{
    return "{\"attempt\": " + JsonQuoted(record.m_szWord) + ", \"line\": " + JsonQuoted(record.m_szLine)
        + ", \"row\": " + std::to_string(record.m_nRow) + ", \"col\": " + std::to_string(record.m_nCol)
        + ", \"vertical\": " + std::to_string(record.m_bVertical) + ", \"accepted\": " + (accepted ? "true" : "false")
        + "}";
}

}  // namespace

void CGridlarkDlg::Host::SetStatus(const std::string& text)
{
    m_dialog.SetStatus(QString::fromStdString(text));
}

void CGridlarkDlg::Host::SetRack(const std::string& letters)
{
    m_dialog.m_edtLetters->setText(QString::fromStdString(letters));
}

void CGridlarkDlg::Host::ToggleAutoMode()
{
    m_dialog.m_btnAutoPlayToggle->Toggle();
}

bool CGridlarkDlg::Host::SelectNextRow()
{
    CSortListCtrl& list = *m_dialog.m_lstResults;
    const int row = list.SelectedItem();
    if (row < 0 || row + 1 >= list.ItemCount())
        return false;
    list.SelectItem(row + 1);
    list.setFocus();
    return true;
}

WindowHandle CGridlarkDlg::DialogWindow()
{
    if (m_desktop->dialogWindow != kNoWindow)
        return m_desktop->dialogWindow;
    return static_cast<WindowHandle>(winId());
}

void CGridlarkDlg::RefreshGameList()
{
    const GameListEntry entry = ::RefreshGameList(Desktop().windows);
    m_hGameWnd = entry.m_hGameWnd;
    const QString item = QString::fromStdString(entry.m_strComboItem);
    // Refilled every second: the list is left alone while it says the same.
    if (m_cmbGameList->count() == 1 && m_cmbGameList->itemText(0) == item)
        return;
    m_cmbGameList->clear();
    m_cmbGameList->addItem(item);
    m_cmbGameList->setCurrentIndex(0);
    // Where the session hides the game from us, the status line says why and what to do.
    const QString hint = QString::fromStdString(m_desktop->hiddenGameHint);
    if (hint.isEmpty())
        return;
    if (m_hGameWnd == kNoWindow)
        SetStatus(hint);
    else if (m_lblStatus->text() == hint)
        SetStatus(QString());
}

void CGridlarkDlg::OnScan()
{
    // A scan clears the board and the records that a running solve or play walks.
    if (IsBusy())
        return;
    DropResults();
    const std::int64_t start = Desktop().clock.NowMs();
    std::string why;
    if (ScanGame(Desktop(), *m_host, m_hGameWnd, m_ptBoardOrigin, *m_board, &why) == ScanOutcome::Read) {
        m_nUnreadScans = 0;
        m_watch.located = m_hGameWnd;
        TraceScan(Desktop().clock.NowMs() - start);
        return;
    }
    ++m_nUnreadScans;
    // Automatic mode tries again at the next tick; a passing pointer is no news, a lasting cause is.
    if (m_bTurnBusy)
        SetStatus(QString::fromStdString(m_nUnreadScans >= kUnreadScansToReport
                                             ? " Automatic mode waits for a board it can read: "
                                                   + why.substr(std::min(why.find_first_not_of(' '), why.size()))
                                             : std::string(" Waiting for a clear view of the board")));
}

void CGridlarkDlg::TraceScan(std::int64_t ms)
{
    if (!m_services.trace)
        return;
    m_services.trace("{\"scan\": " + JsonQuoted(BoardFileText(*m_board)) + ", \"rack\": "
                     + JsonQuoted(m_edtLetters->text().toStdString())
                     + ", \"colour\": " + std::to_string(m_board->m_nPlayerColour) + ", \"ms\": " + std::to_string(ms)
                     + "}");
}

void CGridlarkDlg::MoveDialogOffBoard(const BoardPlacement& origin)
{
    ::MoveDialogOffBoard(Desktop().windows, DialogWindow(), m_hGameWnd, origin);
}

void CGridlarkDlg::OnAutoPlay()
{
    if (IsBusy())
        return;
    const WindowHandle game = m_hGameWnd;
    if (game == kNoWindow || !Desktop().windows.IsWindow(game)) {
        SetStatus(QStringLiteral("Either the selected game is closed or no longer valid"));
        EndPlay();
        return;
    }
    if (m_nSelectedResult == -1)
        return;

    CAutoPlayer::Settings settings;
    settings.game = game;
    settings.origin = m_ptBoardOrigin;
    settings.playerColour = m_board->m_nPlayerColour;
    settings.clickDelayMs = m_nClickDelay;
    settings.submitWaitMs = m_services.submitWaitMs;
    CAutoPlayer player(Desktop(), *m_host, settings);
    if (m_services.trace)
        player.onAttempt = [this](const CBoardCombination& record, bool accepted) {
            m_services.trace(AttemptLine(record, accepted));
        };
    m_bPlaying = true;
    player.Run();
    m_bPlaying = false;

    if (!m_bAlwaysOnTop) {
        // Best effort, as any raise: the window stays usable where it is.
        (void)Desktop().windows.SetTopmost(DialogWindow(), true);
        (void)Desktop().windows.SetTopmost(DialogWindow(), false);
    }
    EndPlay();
    if (!m_bTurnBusy)
        CloseIfRequested();
}

void CGridlarkDlg::CloseIfRequested()
{
    if (m_bCloseRequested)
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

void CGridlarkDlg::EndPlay()
{
    const CBoardCombination* record = SelectedResult();
    if (!record)
        return;
    // The played word stays in the letter grid, drawn as ordinary tiles.
    m_board->m_nBlinkPhase = 5;
    record->InvalidateWord();
    m_nSelectedResult = -1;
    m_board->m_nPreviewCount = 0;
}

void CGridlarkDlg::OnAutoModeToggled()
{
    m_bAutoMode = m_bAutoMode ? 0 : 1;
    if (!m_bAutoMode) {
        m_timerTurn.stop();
        m_bTurnBusy = 0;
        return;
    }
    m_watch.located = kNoWindow;
    if (m_hGameWnd != kNoWindow && LocateBoard(Desktop(), m_hGameWnd, m_ptBoardOrigin))
        m_watch.located = m_hGameWnd;
    m_timerTurn.start(kTurnMs);
    SetStatus(QString());
    if (m_hGameWnd == kNoWindow) {
        // The switch flips back, and its message turns the mode off again.
        m_btnAutoPlayToggle->Toggle();
        SetStatus(QStringLiteral(" No games found"));
    }
}

void CGridlarkDlg::OnTurnTimer()
{
    // A cycle, a solve or a play started by a button is running and serves events.
    if (m_bTurnBusy || IsBusy() || m_bCloseRequested)
        return;
    const DesktopServices& desktop = Desktop();
    // The prompts' waits serve events: no tick may start meanwhile.
    m_bTurnBusy = 1;
    const TurnLook look = LookAtGame(desktop, *m_host, m_hGameWnd, m_ptBoardOrigin, m_watch, m_bAlwaysPlayAgain != 0);
    m_bTurnBusy = 0;
    // A game gone is found again by the game list timer.
    if (look == TurnLook::PromptAnswered || look == TurnLook::BoardHidden)
        CloseIfRequested();
    if (look != TurnLook::PlayersTurn)
        return;
    // Switching automatic mode off clears the busy flag, and a close request is heard, either
    // of which ends the cycle at its next step.
    m_bTurnBusy = 1;
    const std::int64_t start = desktop.clock.NowMs();
    OnScan();
    DispatchPending(desktop.pump);
    // Nothing is solved or played on a reading that cannot be trusted.
    if (m_nUnreadScans > 0)
        m_bTurnBusy = 0;
    if (m_bTurnBusy && !m_bCloseRequested) {
        OnSolve();
        DispatchPending(desktop.pump);
    }
    if (m_bTurnBusy && !m_bCloseRequested) {
        OnAutoPlay();
        DispatchPending(desktop.pump);
    }
    m_bTurnBusy = 0;
    if (m_services.trace)
        m_services.trace("{\"turn\": " + std::to_string(desktop.clock.NowMs() - start) + "}");
    CloseIfRequested();
}
