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
#include "control/ResultsController.h"
#include "gui/main/DialogPlayHost.h"
#include "gui/services/DesktopOpening.h"
#include "gui/widgets/BlinkButton.h"
#include "gui/widgets/RackEdit.h"
#include "gui/widgets/SortListCtrl.h"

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
    const GameListEntry entry = m_game->RefreshGame();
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
    if (entry.m_hGameWnd == kNoWindow)
        SetStatus(hint);
    else if (m_ui.m_lblStatus->text() == hint)
        SetStatus(QString());
}

void CGridlarkDlg::OnScan()
{
    // A scan clears the board and the records that a running play walks.
    if (IsBusy())
        return;
    if (m_game->StartScan())
        StepTurn();
}

void CGridlarkDlg::TraceScan(std::int64_t ms)
{
    if (!m_services.trace)
        return;
    m_services.trace("{\"scan\": " + JsonQuoted(BoardFileText(*m_board)) + ", \"rack\": "
                     + JsonQuoted(m_ui.m_edtLetters->text().toStdString())
                     + ", \"colour\": " + std::to_string(ColourNumber(m_board->m_nPlayerColour)) + ", \"ms\": " + std::to_string(ms)
                     + "}");
}

void CGridlarkDlg::OnAutoPlay()
{
    if (IsBusy() || !m_game->StartPlay())
        return;
    StepTurn();
}

void CGridlarkDlg::CloseIfRequested()
{
    if (m_game->CloseRequested() && !IsBusy())
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

void CGridlarkDlg::EndPlay()
{
    m_results->KeepPlayedWord();
}

void CGridlarkDlg::OnAutoModeToggled()
{
    const AutoModeSwitch mode = m_game->SwitchAutoMode();
    if (!mode.on) {
        m_ui.m_timerTurn->stop();
        return;
    }
    m_ui.m_timerTurn->start(kTurnMs);
    SetStatus(QString());
    if (mode.noGame) {
        // The switch flips back, and its message turns the mode off again.
        m_ui.m_btnAutoPlayToggle->Toggle();
        SetStatus(QStringLiteral(" No games found"));
    }
}

void CGridlarkDlg::OnTurnTimer()
{
    // A turn under way schedules its own steps; the tick only starts a look.
    if (m_game->WantsLook(m_ui.m_timerStep->isActive(), IsBusy()))
        StepTurn();
}

void CGridlarkDlg::StepTurn()
{
    // The next step once the events queued meanwhile (a switch of the mode, a close) are
    // served.
    const NextStep next = m_game->Step();
    if (next.kind == NextStep::None)
        CloseIfRequested();
    else
        m_ui.m_timerStep->start(next.kind == NextStep::Now ? 0 : next.delayMs);
}
