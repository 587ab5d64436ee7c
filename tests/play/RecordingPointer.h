#pragma once

#include <functional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/sim/SimDesktop.h"

// The pointer of the simulated desktop, with every event kept and, once armed, a nudge that
// the user gives the pointer after the first tile is dropped.
class RecordingPointer final : public IPointer
{
public:
    struct Event
    {
        unsigned flags;
        ImagePoint at;  // screen point after the event
    };

    explicit RecordingPointer(CSimDesktop& sim) : m_sim(sim) {}

    void Send(unsigned flags, ImagePoint screen) override;
    ImagePoint Position() override;

    // Presses (left or right) at the screen point.
    int PressesAt(unsigned flag, ImagePoint at) const;
    int Count(unsigned flag) const;
    // From now on the pointer reads as moved by that much.
    void Nudge(ImagePoint by)
    {
        nudgeAfterFirstDrop = by;
        m_bNudged = true;
    }
    // The left button is down after the last event.
    bool LeftHeld() const;

    std::vector<Event> events;
    ImagePoint nudgeAfterFirstDrop;
    // Told every event once it has happened.
    std::function<void(const Event&)> onEvent;

private:
    CSimDesktop& m_sim;
    bool m_bNudged = false;
};
