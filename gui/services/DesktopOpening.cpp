/*
 * Runs the access's open callback on a worker thread started by the constructor. Hooks forward its
 * waiting and answered reports to the view as queued calls on this object's thread, and answer its
 * stop question from m_stop. The result comes back the same way into Opened, and the destructor
 * raises m_stop and then joins the thread.
 */
#include "gui/services/DesktopOpening.h"

#include <utility>

CDesktopOpening::CDesktopOpening(DesktopAccess& access, DesktopOpeningView view)
    : m_access(access), m_view(std::move(view))
{
    // Calls queued to this object are dropped once it is gone; it waits for the thread first.
    DesktopOpenHooks hooks;
    hooks.waiting = [this](const std::string& line) {
        QMetaObject::invokeMethod(this, [this, line] { if (m_view.waiting) m_view.waiting(line); }, Qt::QueuedConnection);
    };
    hooks.answered = [this] {
        QMetaObject::invokeMethod(this, [this] { if (m_view.answered) m_view.answered(); }, Qt::QueuedConnection);
    };
    hooks.stop = [this] { return m_stop.load(); };
    // open is captured by value, so the worker calls its own copy rather than reading m_access.
    m_thread = std::thread([this, open = m_access.open, hooks = std::move(hooks)] {
        // Shared: a queued call is copied.
        auto opened = std::make_shared<OpenedDesktop>(open(hooks));
        QMetaObject::invokeMethod(this, [this, opened] { Opened(opened); }, Qt::QueuedConnection);
    });
}

CDesktopOpening::~CDesktopOpening()
{
    m_stop = true;
    m_thread.join();
}

// Runs on this object's thread, and Done reports true from here on. The hint is taken even when no
// late receiver is set.
void CDesktopOpening::Opened(std::shared_ptr<OpenedDesktop> opened)
{
    m_done = true;
    if (m_access.late)
        m_access.late->Use(std::move(opened->desktop));
    m_access.hiddenGameHint = std::move(opened->hiddenGameHint);
    if (m_view.opened)
        m_view.opened();
}
