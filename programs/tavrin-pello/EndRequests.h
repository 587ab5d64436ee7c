#pragma once

#include <functional>

#include <QObject>

// Every catchable way the process is asked to end, turned into one call of endRequested on the
// event loop, so that the window closes by its ordinary path, where a play that is running
// lets go of the mouse and takes back the tiles it laid first: SIGTERM, SIGHUP and SIGINT (not
// on Windows, where the window hears of a logoff itself), the session's end asked through the
// session manager, and the application quitting. The signal handlers only write a byte to a
// pipe that the event loop watches.
class CEndRequests final : public QObject
{
    Q_OBJECT
public:
    explicit CEndRequests(std::function<void()> endRequested);
    // The handlers go back to the defaults: nothing is left to close by then.
    ~CEndRequests() override;
    CEndRequests(const CEndRequests&) = delete;
    CEndRequests& operator=(const CEndRequests&) = delete;

private:
    void WatchSignals();

    std::function<void()> m_endRequested;
};
