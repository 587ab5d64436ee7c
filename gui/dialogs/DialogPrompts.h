#pragma once

#include <functional>

#include <QString>

class QWidget;

// The questions and messages the main dialog puts to the user, handed in at construction so
// that tests can answer them.
struct DialogPrompts
{
    // A board file path to open or to save to; empty when the user cancels.
    std::function<QString(QWidget* owner)> askOpenBoard;
    std::function<QString(QWidget* owner)> askSaveBoard;
    // Any file to open: nameFilter as "Sound Files (*.wav)", defaultSuffix without its dot.
    // Empty when the user cancels.
    std::function<QString(QWidget* owner, const QString& nameFilter, const QString& defaultSuffix)> askOpenFile;
    // Any file to save to, in the same way.
    std::function<QString(QWidget* owner, const QString& nameFilter, const QString& defaultSuffix)> askSaveFile;
    // A message box with the program's caption and an OK button.
    std::function<void(QWidget* owner, const QString& text)> showMessage;
};

// Each prompt, or what a cancelled prompt gives when that prompt was not handed in.
QString AskOpenFile(const DialogPrompts& prompts, QWidget* owner, const QString& nameFilter,
                    const QString& defaultSuffix);
QString AskSaveFile(const DialogPrompts& prompts, QWidget* owner, const QString& nameFilter,
                    const QString& defaultSuffix);
void ShowMessage(const DialogPrompts& prompts, QWidget* owner, const QString& text);

// File dialogs and message boxes on the desktop.
DialogPrompts StandardPrompts();
