#pragma once

#include "platform/Desktop.h"

// The services that need no window system: the real clock, and stand-ins for a program
// without windows of its own (nothing to pump, no cursor to show).
class SteadyClock final : public IClock
{
public:
    std::int64_t NowMs() override;
    void SleepMs(int ms) override;
};

class NoEventPump final : public IEventPump
{
public:
    void ProcessPending() override {}
};

// Remembers the shape; the window layer shows it.
class RememberedCursor final : public ICursor
{
public:
    CursorShape SetCursor(CursorShape shape) override;
    CursorShape Shape() const { return m_shape; }

private:
    CursorShape m_shape = CursorShape::Arrow;
};
