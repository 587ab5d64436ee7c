/*
 * Backs the dialog's prompts with Qt: open and save dialogs limited to .qwr board files, and a
 * plain message box with an OK button.
 */
#include "app/DialogPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

const QString kBoardFilter = QStringLiteral("Tavrin Files (*.qwr)");

QString AskBoardFile(QWidget* owner, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(kBoardFilter);
    // Qt appends this suffix to a typed name that has none.
    dialog.setDefaultSuffix(QStringLiteral("qwr"));
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A cancel, or an accept with nothing selected, yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

DialogPrompts StandardPrompts()
{
    DialogPrompts prompts;
    prompts.askOpenBoard = [](QWidget* owner) { return AskBoardFile(owner, QFileDialog::AcceptOpen); };
    prompts.askSaveBoard = [](QWidget* owner) { return AskBoardFile(owner, QFileDialog::AcceptSave); };
    prompts.showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavrin Pello"), text, QMessageBox::Ok, owner);
        box.exec();
    };
    return prompts;
}
