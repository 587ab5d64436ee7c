/*
 * Desktop answers for DialogPrompts, plus helpers that call a prompt only when it was handed in.
 * Board and file prompts share AskFile, a modal file dialog; the board prompts fix the filter and
 * suffix. A missing file prompt gives an empty string, as a cancel does, and a missing message
 * prompt shows nothing.
 */
#include "gui/dialogs/DialogPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

const QString kBoardFilter = QStringLiteral("Tavrin Files (*.qwr)");

// Opening accepts only an existing file, while saving accepts any name. The result is the first
// selected file, or empty when the dialog is cancelled or nothing is selected.
QString AskFile(QWidget* owner, QFileDialog::AcceptMode mode, const QString& nameFilter, const QString& suffix)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter);
    dialog.setDefaultSuffix(suffix);
    // Clears the ReadOnly option, so the dialog's file view is not read-only.
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString AskBoardFile(QWidget* owner, QFileDialog::AcceptMode mode)
{
    return AskFile(owner, mode, kBoardFilter, QStringLiteral("qwr"));
}

}  // namespace

QString AskOpenFile(const DialogPrompts& prompts, QWidget* owner, const QString& nameFilter,
                    const QString& defaultSuffix)
{
    return prompts.askOpenFile ? prompts.askOpenFile(owner, nameFilter, defaultSuffix) : QString();
}

QString AskSaveFile(const DialogPrompts& prompts, QWidget* owner, const QString& nameFilter,
                    const QString& defaultSuffix)
{
    return prompts.askSaveFile ? prompts.askSaveFile(owner, nameFilter, defaultSuffix) : QString();
}

void ShowMessage(const DialogPrompts& prompts, QWidget* owner, const QString& text)
{
    if (prompts.showMessage)
        prompts.showMessage(owner, text);
}

DialogPrompts StandardPrompts()
{
    DialogPrompts prompts;
    prompts.askOpenBoard = [](QWidget* owner) { return AskBoardFile(owner, QFileDialog::AcceptOpen); };
    prompts.askSaveBoard = [](QWidget* owner) { return AskBoardFile(owner, QFileDialog::AcceptSave); };
    prompts.askOpenFile = [](QWidget* owner, const QString& nameFilter, const QString& defaultSuffix) {
        return AskFile(owner, QFileDialog::AcceptOpen, nameFilter, defaultSuffix);
    };
    prompts.askSaveFile = [](QWidget* owner, const QString& nameFilter, const QString& defaultSuffix) {
        return AskFile(owner, QFileDialog::AcceptSave, nameFilter, defaultSuffix);
    };
    prompts.showMessage = [](QWidget* owner, const QString& text) {
        // No icon and only an OK button; exec blocks until the box is dismissed.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavrin Pello"), text, QMessageBox::Ok, owner);
        box.exec();
    };
    return prompts;
}
