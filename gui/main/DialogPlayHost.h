/*
 * Adapts the main dialog to the ITurnHost interface that the turn runner calls, keeping a
 * reference to the dialog and forwarding each call to it. As a nested class it can reach the
 * dialog's private members, such as OnClearBoard, DropResults and TraceScan. The dialog owns it
 * through m_host and must outlive it.
 */
#pragma once

#include "gui/main/GridlarkDlg.h"
#include "play/TurnRunner.h"

// The main dialog as the turn runner sees it.
class CGridlarkDlg::Host final : public ITurnHost
{
public:
    explicit Host(CGridlarkDlg& dialog) : m_dialog(dialog) {}

    void SetStatus(const StatusText& text) override;
    WindowHandle DialogWindow() override { return m_dialog.DialogWindow(); }
    void ClearBoard() override { m_dialog.OnClearBoard(); }
    void SetRack(const std::string& letters) override;
    bool IsAutoMode() override { return m_dialog.IsAutoMode(); }
    void ToggleAutoMode() override;
    const CBoardCombination* SelectedResult() override { return m_dialog.SelectedResult(); }
    bool SelectNextRow() override;
    // A close asked for while a play runs is what the runner takes as the request to stop.
    bool StopRequested() override { return m_dialog.IsCloseDeferred(); }

    WindowHandle Game() override { return m_dialog.GameWindow(); }
    std::string Rack() override;
    void DropResults() override { m_dialog.DropResults(); }
    void OnSolveStarted() override;
    void ListResults() override;
    void OnScanRead(std::int64_t ms) override { m_dialog.TraceScan(ms); }
    void OnAttempt(const CBoardCombination& record, bool accepted) override;
    void OnPlayEnded(PlayOutcome outcome) override;

private:
    CGridlarkDlg& m_dialog;
};
