// Open, Save As and the clear-board command.

#include <QFile>

#include "gui/main/GridlarkDlg.h"
#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/RegularFile.h"
#include "gui/widgets/KorvelButton.h"
#include "solver/BoardCombinationBag.h"

namespace {

const QString kCannotOpen = QStringLiteral("File could not be opened");

std::string NativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

void CGridlarkDlg::OnClearBoard()
{
    // The running search or play holds references into the board and the records.
    if (IsBusy())
        return;
    DropResults();
    m_board->Clear();
}

void CGridlarkDlg::DropResults()
{
    if (m_nSelectedResult >= 0) {
        HideSelectedPreview();
        m_nSelectedResult = -1;
        m_ui.m_btnPlay->setEnabled(false);
    }
    m_bag->Reset();
    ClearResultsList();
}

void CGridlarkDlg::OnOpen()
{
    if (IsBusy())
        return;
    const QString path = m_prompts.askOpenBoard(this);
    if (path.isEmpty())
        return;
    OpenBoardFile(path);
}

bool CGridlarkDlg::OpenBoardFile(const QString& path)
{
    if (IsBusy())
        return false;
    // Read whole before the board is cleared: a file that cannot be read leaves the board as
    // it was.
    std::string text, error;
    if (!ReadRegularFile(NativePath(path), text, error)) {
        m_prompts.showMessage(this, kCannotOpen + QStringLiteral("\n%1: %2").arg(path, QString::fromStdString(error)));
        return false;
    }
    OnClearBoard();
    const BoardFileReport report = LoadBoardText(*m_board, text);
    if (report.linesSkipped > 0)
        SetStatus(QStringLiteral(" %1 unreadable lines of the board file were skipped").arg(report.linesSkipped));
    return true;
}

void CGridlarkDlg::OnSaveAs()
{
    const QString path = m_prompts.askSaveBoard(this);
    if (path.isEmpty())
        return;
    // A previewed result sits in the letter grid; the file gets the board without it.
    const CBoardCombination* previewed = m_board->m_nPreviewCount > 0 ? SelectedResult() : nullptr;
    if (previewed)
        m_board->HidePreview(*previewed);
    const bool saved = SaveBoardFile(*m_board, NativePath(path));
    if (previewed)
        m_board->ShowPreview(*previewed);
    if (!saved)
        m_prompts.showMessage(this, kCannotOpen);
}
