/*
 * Reads the two demo variables once: a non-empty board path is opened, and a non-empty rack is put
 * in the letters box and solved at once.
 */
#include "app/DemoStart.h"

#include <QByteArray>

#include "app/GridlarkDlg.h"
#include "app/RackEdit.h"

void RunDemoStart(CGridlarkDlg& dialog)
{
    const QByteArray board = qgetenv("TAVRIN_DEMO_BOARD");
    const QByteArray rack = qgetenv("TAVRIN_DEMO_RACK");
    if (!board.isEmpty())
        dialog.OpenBoardFile(QString::fromLocal8Bit(board));
    if (!rack.isEmpty()) {
        dialog.m_edtLetters->setText(QString::fromLocal8Bit(rack));
        dialog.OnSolve();
    }
}
