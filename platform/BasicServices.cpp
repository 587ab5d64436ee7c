/*
 * Implements the clock over std::chrono's steady clock, sleeping only for positive waits, and a
 * cursor that only records its shape and returns the previous one.
 */
#include "platform/BasicServices.h"

#include <chrono>
#include <thread>

std::int64_t SteadyClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

CursorShape RememberedCursor::SetCursor(CursorShape shape)
{
    const CursorShape before = m_shape;
    m_shape = shape;
    return before;
}
