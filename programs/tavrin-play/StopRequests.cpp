#include "programs/tavrin-play/StopRequests.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

// A signal handler can reach nothing else.
std::atomic<bool> g_stopRequested{false};
std::atomic<bool> g_playOver{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flags are set from a signal handler");

#ifdef _WIN32
// Windows ends the process when the handler of a closed console, a logoff or a shutdown
// returns, and at the latest after about five seconds: the play gets that long to let go.
constexpr DWORD kEndingWaitMs = 4500;
constexpr DWORD kPollMs = 20;

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    g_stopRequested = true;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        for (DWORD waited = 0; !g_playOver && waited < kEndingWaitMs; waited += kPollMs)
            Sleep(kPollMs);
    return TRUE;
}
#else
extern "C" void OnStopSignal(int)
{
    g_stopRequested = true;
}
#endif

}  // namespace

CStopRequests::CStopRequests()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // The X connection's reads and the pauses go on where they were.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
#endif
}

CStopRequests::~CStopRequests()
{
    g_playOver = true;
}

const std::atomic<bool>& CStopRequests::Flag() const
{
    return g_stopRequested;
}
