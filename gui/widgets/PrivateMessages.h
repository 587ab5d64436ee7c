#pragma once

#include <QCoreApplication>
#include <QEvent>

// The main dialog's private messages: posted events whose type numbers are the message
// numbers (all inside Qt's user event range).
constexpr int WM_STARTUP_DONE = 2025;
constexpr int WM_BOARD_SELCHANGE = 2026;
constexpr int WM_AUTOMODE_TOGGLED = 3246;

inline void PostPrivateMessage(QObject* target, int message)
{
    if (target)
        QCoreApplication::postEvent(target, new QEvent(static_cast<QEvent::Type>(message)));
}
