// The game commands of the main dialog: the game list, the scan, the play, the automatic-mode
// switch and its turns. The turns run in the play logic (CTurnRunner); this is the dialog's
// side of them.

#include <string>
#include <utility>

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "board/BoardCombination.h"
#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/JsonWriter.h"
#include "gui/main/DialogPlayHost.h"
#include "gui/services/DesktopOpening.h"
#include "gui/widgets/BlinkButton.h"
#include "gui/widgets/RackEdit.h"
#include "gui/widgets/SortListCtrl.h"
#include "platform/GameList.h"
#include "platform/WindowCapture.h"

namespace {

std::string AttemptLine(const CBoardCombination& record, bool accepted)
{
    return "{\"attempt\": " + JsonQuoted(record.m_szWord) + ", \"line\": " + JsonQuoted(record.m_szLine)
        + ", \"row\": " + std::to_string(record.m_nRow) + ", \"col\": " + std::to_string(record.m_nCol)
        + ", \"vertical\": " + std::to_string(record.m_bVertical) + ", \"accepted\": " + (accepted ? "true" : "false")
        + "}";
}

}  // namespace

void CGridlarkDlg::Host::SetStatus(const StatusText& text)
{
    m_dialog.SetStatus(QString::fromStdString(FramedText(text)));
}

void CGridlarkDlg::Host::SetRack(const std::string& letters)
{
    m_dialog.m_ui.m_edtLetters->setText(QString::fromStdString(letters));
}

void CGridlarkDlg::Host::ToggleAutoMode()
{
    m_dialog.m_ui.m_btnAutoPlayToggle->Toggle();
}

bool CGridlarkDlg::Host::SelectNextRow()
{
    CSortListCtrl& list = *m_dialog.m_ui.m_lstResults;
    const int row = list.SelectedItem();
    if (row < 0 || row + 1 >= list.ItemCount())
        return false;
    list.SelectItem(row + 1);
    list.setFocus();
    return true;
}

void CGridlarkDlg::Host::OnAttempt(const CBoardCombination& record, bool accepted)
{
    if (m_dialog.m_services.trace)
        m_dialog.m_services.trace(AttemptLine(record, accepted));
}

void CGridlarkDlg::Host::OnPlayEnded(PlayOutcome outcome)
{
    if (outcome != PlayOutcome::GameGone && !m_dialog.m_settings.m_bAlwaysOnTop) {
        // Best effort, as any raise: the window stays usable where it is.
        const DesktopServices& desktop = m_dialog.Desktop();
        (void)desktop.windows.SetTopmost(m_dialog.DialogWindow(), true);
        (void)desktop.windows.SetTopmost(m_dialog.DialogWindow(), false);
    }
    m_dialog.EndPlay();
}

WindowHandle CGridlarkDlg::DialogWindow()
{
    if (m_desktop->dialogWindow != kNoWindow)
        return m_desktop->dialogWindow;
    return static_cast<WindowHandle>(winId());
}

void CGridlarkDlg::StartDesktopOpening()
{
    if (!m_desktop->open || m_opening)
        return;
    const auto restoreStatus = [this] {
        // Unless something else has been said since.
        if (m_statusBeforeWait && m_ui.m_lblStatus->text() == m_waitStatus)
            SetStatus(*m_statusBeforeWait);
        m_statusBeforeWait.reset();
    };
    DesktopOpeningView view;
    view.waiting = [this](const std::string& line) {
        if (!m_statusBeforeWait)
            m_statusBeforeWait = m_ui.m_lblStatus->text();
        m_waitStatus = QString::fromStdString(FramedText(Padded(line)));
        SetStatus(m_waitStatus);
        if (m_services.trace)
            m_services.trace("{\"status\": " + JsonQuoted(m_ui.m_lblStatus->text().toStdString()) + "}");
    };
    view.answered = restoreStatus;
    view.opened = [this, restoreStatus] {
        restoreStatus();
        OnDesktopOpened();
    };
    m_opening = std::make_unique<CDesktopOpening>(*m_desktop, std::move(view));
}

void CGridlarkDlg::OnDesktopOpened()
{
    // Listed anew: the hint, if any, is said now.
    m_ui.m_cmbGameList->clear();
    RefreshGameList();
    for (auto& then : std::exchange(m_whenDesktopOpen, {}))
        then();
}

void CGridlarkDlg::WhenDesktopOpen(std::function<void()> then)
{
    if (m_desktop->open && !(m_opening && m_opening->Done()))
        m_whenDesktopOpen.push_back(std::move(then));
    else
        then();
}

void CGridlarkDlg::RefreshGameList()
{
    const GameListEntry entry = ::RefreshGameList(Desktop().windows);
    m_hGameWnd = entry.m_hGameWnd;
    const QString item = QString::fromStdString(entry.m_strComboItem);
    // Refilled every second: the list is left alone while it says the same.
    if (m_ui.m_cmbGameList->count() == 1 && m_ui.m_cmbGameList->itemText(0) == item)
        return;
    m_ui.m_cmbGameList->clear();
    m_ui.m_cmbGameList->addItem(item);
    m_ui.m_cmbGameList->setCurrentIndex(0);
    // Where the session hides the game from us, the status line says why and what to do.
    const QString hint = QString::fromStdString(m_desktop->hiddenGameHint);
    if (hint.isEmpty())
        return;
    if (m_hGameWnd == kNoWindow)
        SetStatus(hint);
    else if (m_ui.m_lblStatus->text() == hint)
        SetStatus(QString());
}

void CGridlarkDlg::OnScan()
{
    // A scan clears the board and the records that a running play walks.
    if (IsBusy())
        return;
    (void)m_turns->Scan();
}

void CGridlarkDlg::TraceScan(std::int64_t ms)
{
    if (!m_services.trace)
        return;
    m_services.trace("{\"scan\": " + JsonQuoted(BoardFileText(*m_board)) + ", \"rack\": "
                     + JsonQuoted(m_ui.m_edtLetters->text().toStdString())
                     + ", \"colour\": " + std::to_string(m_board->m_nPlayerColour) + ", \"ms\": " + std::to_string(ms)
                     + "}");
}

void CGridlarkDlg::OnAutoPlay()
{
    if (IsBusy() || !m_turns->StartPlay())
        return;
    m_turnStartMs.reset();
    StepTurn();
}

void CGridlarkDlg::CloseIfRequested()
{
    if (m_bCloseRequested && !IsBusy())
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
    m_turns->Restart();
    if (!m_bAutoMode) {
        m_ui.m_timerTurn->stop();
        return;
    }
    m_turns->SetLocated(kNoWindow);
    if (m_hGameWnd != kNoWindow && LocateBoard(Desktop(), m_hGameWnd, m_turns->Origin()))
        m_turns->SetLocated(m_hGameWnd);
    m_ui.m_timerTurn->start(kTurnMs);
    SetStatus(QString());
    if (m_hGameWnd == kNoWindow) {
        // The switch flips back, and its message turns the mode off again.
        m_ui.m_btnAutoPlayToggle->Toggle();
        SetStatus(QStringLiteral(" No games found"));
    }
}

void CGridlarkDlg::OnTurnTimer()
{
    // A turn under way schedules its own steps; the tick only starts a look.
    if (m_ui.m_timerStep->isActive() || IsBusy() || m_bCloseRequested || !m_bAutoMode)
        return;
    StepTurn();
}

void CGridlarkDlg::StepTurn()
{
    // A play goes on to its end, where a switch of the mode or a close is heard; any other
    // step of automatic mode only while the mode is on.
    if (m_turns->State() != TurnState::Playing && (m_bCloseRequested || !m_bAutoMode)) {
        CloseIfRequested();
        return;
    }
    const DesktopServices& desktop = Desktop();
    const bool underway = m_turns->State() != TurnState::Looking;
    if (!underway)
        m_turnStartMs = desktop.clock.NowMs();
    // The next step once the events queued meanwhile (a switch of the mode, a close) are
    // served. A game gone is found again by the game list timer; any other end of a turn waits
    // for the next tick.
    switch (m_turns->Step()) {
    case TurnProgress::StepNow:
        m_ui.m_timerStep->start(0);
        return;
    case TurnProgress::StepLater:
        m_ui.m_timerStep->start(desktop.clock.TimerDelayMs(m_turns->NextStepInMs()));
        return;
    default:
        break;
    }
    if (underway && m_turnStartMs && m_services.trace)
        m_services.trace("{\"turn\": " + std::to_string(desktop.clock.NowMs() - *m_turnStartMs) + "}");
    CloseIfRequested();
}
