// The Solve command, the results list with its filters, and the preview of the chosen result.

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "board/QwertyBoard.h"
#include "gui/main/DialogPlayHost.h"
#include "gui/widgets/KorvelButton.h"
#include "gui/widgets/RackEdit.h"
#include "gui/widgets/SortListCtrl.h"
#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"

namespace {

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

std::string CGridlarkDlg::Host::Rack()
{
    return RackLetters(m_dialog.m_ui.m_edtLetters->text()).toStdString();
}

void CGridlarkDlg::Host::OnSolveStarted()
{
    CGridlarkDlg& d = m_dialog;
    d.m_ui.m_cmbCellFilter->setCurrentIndex(kAllCells);
    d.m_ui.m_cmbLengthFilter->setCurrentIndex(kAllLengths);
    d.HideSelectedPreview();
    d.m_nSelectedResult = -1;
    d.m_ui.m_btnPlay->setEnabled(false);
    d.ClearResultsList();
    d.m_ui.m_prgSolve->setRange(0, kProgressSteps);
    d.m_ui.m_prgSolve->setValue(0);
}

void CGridlarkDlg::Host::ListResults()
{
    m_dialog.m_ui.m_prgSolve->setValue(kProgressSteps);
    m_dialog.FillResultsList();
}

void CGridlarkDlg::OnSolve()
{
    // The search takes milliseconds and serves no events; only a play can be under way.
    if (IsBusy())
        return;
    (void)m_turns->Solve();
}

void CGridlarkDlg::FillResultsList()
{
    // The search fills the records as it goes; the solve lists them once it returns.
    if (IsSolving())
        return;
    m_ui.m_lstResults->setUpdatesEnabled(false);
    const int cellFilter = m_ui.m_cmbCellFilter->currentIndex();
    const int lengthFilter = m_ui.m_cmbLengthFilter->currentIndex();
    ClearResultsList();
    // The index stays: the fill's first row hides nothing more and previews anew.
    HideSelectedPreview();
    const int selectedRow = m_board->m_nSelRow - 1;
    const int selectedCol = m_board->m_nSelCol - 1;
    for (int slot : ListedSlots(*m_bag, cellFilter, lengthFilter, selectedRow, selectedCol)) {
        const CBoardCombination& record = m_bag->m_aRecords[static_cast<std::size_t>(slot)];
        m_ui.m_lstResults->AddItem({QString::number(slot), QString::fromStdString(DisplayWord(record)),
                               QString::fromStdString(DisplaySubwords(record.m_szSubwords)),
                               QString::number(record.Total()), QString::number(record.Equity())},
                              slot);
    }
    m_ui.m_lstResults->Sort(m_bag->RanksByEquity() ? kEquityColumn : kScoreColumn, false);
    if (m_ui.m_lstResults->ItemCount() > 5)
        m_ui.m_lstResults->SetColumnWidth(kScoreColumn, kScoreWidthFilled);
    if (m_ui.m_lstResults->ItemCount() > 0) {
        m_ui.m_lstResults->SelectItem(0);
        m_ui.m_lstResults->setFocus();
    }
    m_ui.m_lstResults->setUpdatesEnabled(true);
}

void CGridlarkDlg::OnResultsItemChanged()
{
    const int item = m_ui.m_lstResults->SelectedItem();
    if (item < 0 || m_bag->m_nStored == 0)
        return;
    const int slot = m_ui.m_lstResults->ItemKey(item);
    // Only a slot that holds a record may be previewed.
    if (slot < 0 || slot >= m_bag->m_nStored)
        return;
    if (m_nSelectedResult == -1)
        m_ui.m_btnPlay->setEnabled(true);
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
    m_ui.m_lstResults->ClearItems();
    m_ui.m_lstResults->SetColumnWidth(kScoreColumn, kScoreWidthEmpty);
}
