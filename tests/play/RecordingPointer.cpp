/*
 * Pointer for the tests that sends each event to the simulated pointer and keeps it along with the
 * pointer's position afterwards. Once the first left button release has happened, or Nudge is
 * called, the position read back is shifted by nudgeAfterFirstDrop. LeftHeld, PressesAt and Count
 * answer questions about the kept events.
 */
#include "tests/play/RecordingPointer.h"

#include <cstdlib>

void RecordingPointer::Send(unsigned flags, ImagePoint screen)
{
    m_sim.Send(flags, screen);
    // The point kept is where the simulated pointer stands after the event, not the point that was
    // asked for.
    events.push_back({flags, m_sim.Position()});
    if (flags & kPointerLeftUp)
        m_bNudged = true;
    if (onEvent)
        onEvent(events.back());
}

bool RecordingPointer::LeftHeld() const
{
    bool held = false;
    for (const Event& event : events) {
        // Only the last event that carries a button state counts; an event that has both flags
        // counts as a release.
        if (event.flags & kPointerLeftUp)
            held = false;
        else if (event.flags & kPointerLeftDown)
            held = true;
    }
    return held;
}

ImagePoint RecordingPointer::Position()
{
    const ImagePoint at = m_sim.Position();
    if (!m_bNudged)
        return at;
    return {at.x + nudgeAfterFirstDrop.x, at.y + nudgeAfterFirstDrop.y};
}

int RecordingPointer::PressesAt(unsigned flag, ImagePoint at) const
{
    int count = 0;
    for (const Event& event : events)
        count += (event.flags & flag) && std::abs(event.at.x - at.x) <= 1 && std::abs(event.at.y - at.y) <= 1;
    return count;
}

int RecordingPointer::Count(unsigned flag) const
{
    int count = 0;
    for (const Event& event : events)
        count += (event.flags & flag) != 0;
    return count;
}
