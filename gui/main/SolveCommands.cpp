// The Solve command, the results list with its filters, and the preview of the chosen result.

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "control/ResultsController.h"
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
    d.m_results->Unselect();
    d.ShowNoResults();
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
    (void)m_game->Runner().Solve();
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
    m_results->HidePreview();
    for (const ResultRow& row : m_results->Rows(cellFilter, lengthFilter))
        m_ui.m_lstResults->AddItem({QString::number(row.slot), QString::fromStdString(row.word),
                                    QString::fromStdString(row.subwords), QString::number(row.total),
                                    QString::number(row.equity)},
                                   row.slot);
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
    if (item >= 0 && m_results->Preview(m_ui.m_lstResults->ItemKey(item)))
        m_ui.m_btnPlay->setEnabled(true);
}

void CGridlarkDlg::ShowNoResults()
{
    ClearResultsList();
    m_ui.m_btnPlay->setEnabled(false);
}

void CGridlarkDlg::ClearResultsList()
{
    m_ui.m_lstResults->ClearItems();
    m_ui.m_lstResults->SetColumnWidth(kScoreColumn, kScoreWidthEmpty);
}
