// Open, Save As and the clear-board command.

#include <QFile>

#include "gui/main/GridlarkDlg.h"
#include "control/BoardFiles.h"
#include "control/ResultsController.h"
#include "gui/widgets/KorvelButton.h"

namespace {

// The opening words of every failure message from the open and save commands.
const QString kCannotOpen = QStringLiteral("File could not be opened");

// Converts a path from a file dialog to the platform's file-name encoding used by the board files.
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
    // Clearing goes through the board files controller, which was built on the board and the
    // results controller.
    m_files->Clear();
    ShowNoResults();
}

void CGridlarkDlg::DropResults()
{
    m_results->Drop();
    ShowNoResults();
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

// Checks IsBusy again because this method is public and can be called without going through
// OnOpen.
bool CGridlarkDlg::OpenBoardFile(const QString& path)
{
    if (IsBusy())
        return false;
    const BoardOpening opening = m_files->Open(NativePath(path));
    if (!opening.opened) {
        m_prompts.showMessage(this, kCannotOpen + QStringLiteral("\n%1: %2").arg(path, QString::fromStdString(opening.error)));
        return false;
    }
    ShowNoResults();
    // A partly readable file still opens. The number of skipped lines goes to the status line, not
    // to a message box.
    if (opening.linesSkipped > 0)
        SetStatus(QStringLiteral(" %1 unreadable lines of the board file were skipped").arg(opening.linesSkipped));
    return true;
}

void CGridlarkDlg::OnSaveAs()
{
    const QString path = m_prompts.askSaveBoard(this);
    if (path.isEmpty())
        return;
    // Save reports only success or failure, so the message gives no reason.
    if (!m_files->Save(NativePath(path)))
        m_prompts.showMessage(this, kCannotOpen);
}
