// The Solve command, the results list with its filters, and the preview of the chosen result.

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "gui/main/GridlarkDlg.h"
#include "gui/widgets/RackEdit.h"
#include "board/QwertyBoard.h"
#include "gui/widgets/QwertyBoardWidget.h"
#include "gui/widgets/KorvelButton.h"
#include "gui/widgets/PrivateMessages.h"
#include "solver/BoardCombinationBag.h"
#include "solver/BoardSnapshot.h"
#include "solver/ResultText.h"
#include "gui/widgets/SortListCtrl.h"

namespace {

// Dispatching events costs far more than testing one word; a few per frame keep the window
// live.
constexpr qint64 kPumpEveryMs = 10;

// At most 8 letters; text set from code skips the edit's filter, so nothing beyond ASCII
// reaches the search.
QByteArray RackLetters(const QString& text)
{
    QByteArray rack;
    for (QChar ch : text)
        if (ch.unicode() > 32 && ch.unicode() < 127 && rack.size() < CRackEdit::kMaxLetters)
            rack.append(static_cast<char>(ch.unicode()));
    return rack;
}

}  // namespace

void CGridlarkDlg::OnSolve()
{
    // A solve started from an event dispatched by the running one (or by a play) is refused:
    // it would reset the records under the search.
    if (IsBusy())
        return;
    m_cmbCellFilter->setCurrentIndex(kAllCells);
    m_cmbLengthFilter->setCurrentIndex(kAllLengths);
    SetStatus(QStringLiteral(" Solving..."));
    QElapsedTimer clock;
    clock.start();
    HideSelectedPreview();
    m_nSelectedResult = -1;
    const BoardSnapshot snapshot = BoardSnapshot::FromBoard(*m_board);
    m_btnPlay->setEnabled(false);
    m_bag->Reset();
    ClearResultsList();
    const QByteArray rack = RackLetters(m_edtLetters->text());
    m_prgSolve->setRange(0, kProgressSteps);
    m_prgSolve->setValue(0);

    SearchCallbacks callbacks;
    callbacks.progress = [this] { PostPrivateMessage(this, WM_SOLVE_PROGRESS); };
    callbacks.pumpMessages = [this] { PumpMessages(); };
    m_pumpClock.invalidate();
    m_ctlBoard->SetEditable(false);
    m_bag->Search(snapshot, rack.constData(), callbacks);
    m_ctlBoard->SetEditable(true);

    m_prgSolve->setValue(kProgressSteps);
    SetStatus(QString::fromStdString(FoundStatusText(m_bag->m_nFound, clock.elapsed())));
    FillResultsList();
    if (!m_bTurnBusy)
        CloseIfRequested();
}

void CGridlarkDlg::PumpMessages()
{
    if (m_pumpClock.isValid() && m_pumpClock.elapsed() < kPumpEveryMs)
        return;
    QCoreApplication::processEvents();
    m_pumpClock.start();
}

void CGridlarkDlg::FillResultsList()
{
    // The search fills the records as it goes; the solve lists them once it returns.
    if (IsSolving())
        return;
    m_lstResults->setUpdatesEnabled(false);
    const int cellFilter = m_cmbCellFilter->currentIndex();
    const int lengthFilter = m_cmbLengthFilter->currentIndex();
    ClearResultsList();
    // The index stays: the fill's first row hides nothing more and previews anew.
    HideSelectedPreview();
    const int selectedRow = m_board->m_nSelRow - 1;
    const int selectedCol = m_board->m_nSelCol - 1;
    for (int slot : ListedSlots(*m_bag, cellFilter, lengthFilter, selectedRow, selectedCol)) {
        const CBoardCombination& record = m_bag->m_aRecords[static_cast<std::size_t>(slot)];
        m_lstResults->AddItem({QString::number(slot), QString::fromStdString(DisplayWord(record)),
                               QString::fromStdString(DisplaySubwords(record.m_szSubwords)),
                               QString::number(record.Total()), QString::number(record.Equity())});
    }
    m_lstResults->Sort(m_bag->RanksByEquity() ? kEquityColumn : kScoreColumn, false);
    if (m_lstResults->ItemCount() > 5)
        m_lstResults->SetColumnWidth(kScoreColumn, kScoreWidthFilled);
    if (m_lstResults->ItemCount() > 0) {
        m_lstResults->SelectItem(0);
        m_lstResults->setFocus();
    }
    m_lstResults->setUpdatesEnabled(true);
}

void CGridlarkDlg::OnResultsItemChanged()
{
    const int item = m_lstResults->SelectedItem();
    if (item < 0 || m_bag->m_nStored == 0)
        return;
    bool ok = false;
    const int slot = m_lstResults->ItemText(item, 0).left(5).toInt(&ok);
    // Only a slot that holds a record may be previewed.
    if (!ok || slot < 0 || slot >= m_bag->m_nStored)
        return;
    if (m_nSelectedResult == -1)
        m_btnPlay->setEnabled(true);
    else
        HideSelectedPreview();
    m_nSelectedResult = slot;
    m_board->ShowPreview(m_bag->m_aRecords[static_cast<std::size_t>(slot)]);
}

void CGridlarkDlg::HideSelectedPreview()
{
    if (const CBoardCombination* record = SelectedResult())
        m_board->HidePreview(*record);
}

void CGridlarkDlg::ClearResultsList()
{
    m_lstResults->ClearItems();
    m_lstResults->SetColumnWidth(kScoreColumn, kScoreWidthEmpty);
}
