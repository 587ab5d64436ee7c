#pragma once

#include "gui/main/GridlarkDlg.h"
#include "play/PlayHost.h"

// The main dialog as the scan, auto-play and the turn watcher see it.
class CGridlarkDlg::Host final : public IPlayHost
{
public:
    explicit Host(CGridlarkDlg& dialog) : m_dialog(dialog) {}

    void SetStatus(const std::string& text) override;
    WindowHandle DialogWindow() override { return m_dialog.DialogWindow(); }
    void ClearBoard() override { m_dialog.OnClearBoard(); }
    void SetRack(const std::string& letters) override;
    bool IsAutoMode() override { return m_dialog.m_bAutoMode != 0; }
    void ToggleAutoMode() override;
    const CBoardCombination* SelectedResult() override { return m_dialog.SelectedResult(); }
    bool SelectNextRow() override;
    bool StopRequested() override { return m_dialog.m_bCloseRequested; }

private:
    CGridlarkDlg& m_dialog;
};
