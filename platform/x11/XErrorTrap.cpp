#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

namespace {

// Xlib's handler gets no user data, so the trap in force is found through this pointer; one
// per thread, as each thread would own its display connection.
thread_local XErrorTrap* t_activeTrap = nullptr;
thread_local int* t_activeCount = nullptr;

int CountError(Display*, XErrorEvent*)
{
    if (t_activeCount)
        ++*t_activeCount;
    return 0;
}

// Waits for the server to answer every request sent so far, unless it already has: a reply
// read for the last request means that every error before it has reached the handler too. A
// round trip saved on each trap that follows another or a request with a reply.
void SyncUnlessAnswered(Display* display)
{
    if (LastKnownRequestProcessed(display) != NextRequest(display) - 1)
        XSync(display, False);
}

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : m_display(display), m_outer(t_activeTrap)
{
    // Errors of earlier requests belong to whoever sent them.
    SyncUnlessAnswered(m_display);
    m_previous = reinterpret_cast<void (*)()>(XSetErrorHandler(CountError));
    t_activeTrap = this;
    t_activeCount = &m_nErrors;
}

XErrorTrap::~XErrorTrap()
{
    SyncUnlessAnswered(m_display);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
    t_activeTrap = m_outer;
    t_activeCount = m_outer ? &m_outer->m_nErrors : nullptr;
}

bool XErrorTrap::Failed()
{
    SyncUnlessAnswered(m_display);
    return m_nErrors > 0;
}
