#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <QObject>

#include "gui/services/DesktopAccess.h"

// What the window is told while its desktop opens, on its own thread.
struct DesktopOpeningView
{
    // A dialog of the desktop waits for the user: the line says which.
    std::function<void(const std::string& line)> waiting;
    // That dialog has been answered.
    std::function<void()> answered;
    // The desktop is in use, or could not be opened (the access's hint then says why).
    std::function<void()> opened;
};

// The access's desktop opened on a thread of its own, so that the window stays up and
// answers while a dialog of the desktop waits for the user; what the opening says comes to
// the view on the window's thread, and the desktop opened goes into the access there too.
// Ended early, the opening is told to give up and waited for.
class CDesktopOpening final : public QObject
{
    Q_OBJECT
public:
    // access: its open and late set; it outlives the opening.
    CDesktopOpening(DesktopAccess& access, DesktopOpeningView view);
    ~CDesktopOpening() override;
    CDesktopOpening(const CDesktopOpening&) = delete;
    CDesktopOpening& operator=(const CDesktopOpening&) = delete;

    bool Done() const { return m_done; }

private:
    void Opened(std::shared_ptr<OpenedDesktop> opened);

    DesktopAccess& m_access;
    DesktopOpeningView m_view;
    std::atomic<bool> m_stop{false};
    bool m_done = false;
    std::thread m_thread;
};
