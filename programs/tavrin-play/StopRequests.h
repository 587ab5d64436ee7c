#pragma once

#include <atomic>

// The ways the user or the session asks the program to end, turned into one flag that the play
// reads at its next step, so that it lets go of the mouse and takes back the tiles it laid
// before the program ends: SIGINT, SIGTERM and SIGHUP; on Windows the console's control events
// (Ctrl+C, Ctrl+Break, the console closed, logoff, shutdown). The handlers only set the flag.
class CStopRequests
{
public:
    // Installs the handlers; one object per process, for the whole run.
    CStopRequests();
    // The play is over: where the system ends the process once its handler returns (a console
    // closed on Windows), the handler may return now.
    ~CStopRequests();
    CStopRequests(const CStopRequests&) = delete;
    CStopRequests& operator=(const CStopRequests&) = delete;

    const std::atomic<bool>& Flag() const;
};
