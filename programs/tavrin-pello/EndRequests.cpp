/*
 * Routes every end request to one callback. POSIX signals arrive through a pipe watched by a
 * QSocketNotifier, and the GUI application's commitDataRequest and aboutToQuit arrive through
 * connections. The pipe's ends live at file scope because the handler can reach only globals. The
 * constructor creates them, and the destructor restores the default handlers and closes them. The
 * callback may run more than once, for example after a signal and again at aboutToQuit.
 */
#include "programs/tavrin-pello/EndRequests.h"

#include <utility>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach nothing else: the pipe's write end, and its read end for the loop.
int g_endPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int)
{
    // Writing inside a handler can change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request.
    (void)!::write(g_endPipe[1], &byte, 1);
    errno = saved;
}
#endif

}  // namespace

CEndRequests::CEndRequests(std::function<void()> endRequested) : m_endRequested(std::move(endRequested))
{
    WatchSignals();
    // qobject_cast yields null when the instance is not a QGuiApplication, and then only signals
    // are watched.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { m_endRequested(); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_endRequested(); });
    }
}

void CEndRequests::WatchSignals()
{
#ifndef _WIN32
    // When no pipe can be made, no handler is set and the ends stay -1, which the destructor
    // checks.
    if (::pipe(g_endPipe) != 0)
        return;
    for (int end : g_endPipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(g_endPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Draining every byte turns several signals into one call, and the notifier does not fire
        // again for bytes already handled.
        while (::read(g_endPipe[0], bytes, sizeof bytes) > 0) {
        }
        m_endRequested();
    });
    struct sigaction action{};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal restart instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals)
        sigaction(signal, &action, nullptr);
#endif
}

CEndRequests::~CEndRequests()
{
#ifndef _WIN32
    if (g_endPipe[0] < 0)
        return;
    // Handlers are reset before the pipe is closed, so a late signal never writes to a closed or
    // reused descriptor.
    for (int signal : kEndSignals)
        std::signal(signal, SIG_DFL);
    for (int& end : g_endPipe) {
        ::close(end);
        end = -1;
    }
#endif
}
