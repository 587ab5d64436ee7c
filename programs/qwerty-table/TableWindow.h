#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "platform/sim/TableHost.h"

struct TableOptions;
class CPromptWindow;

// The table shown in a top-level window at its zoom (as a zoomed browser page: drawn smoothly,
// the mouse mapped back to the table's own pixels), taking the real mouse. The prompt windows
// the table asks for between games come and go as top-level windows of their own.
class CTableWindow final : public QWidget
{
public:
    CTableWindow(CTableHost& host, const QString& title, double scale = 1);
    ~CTableWindow() override;
    CTableWindow(const CTableWindow&) = delete;
    CTableWindow& operator=(const CTableWindow&) = delete;

    // After every change: repaint, the prompt window, the state file.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SyncPromptWindow();
    // A point of the window's (logical) pixels as a pixel of the table.
    ImagePoint ToTable(const QMouseEvent* event) const;

    CTableHost& m_host;
    double m_dScale;
    QTimer m_opponentTimer;
    QElapsedTimer m_clock;
    std::unique_ptr<CPromptWindow> m_pPrompt;
    bool m_bReportedSaveFailure = false;
};

// Runs the window until it is closed; the process's exit code.
int RunTableWindow(int argc, char** argv, CTableHost& host, const TableOptions& options);
