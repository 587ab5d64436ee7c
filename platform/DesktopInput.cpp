#include "platform/DesktopInput.h"

#include <cstdlib>

#include "platform/WindowCapture.h"

namespace {

constexpr int kClickPauseMs = 100;
constexpr int kMoveTolerance = 10;

void Click(const DesktopServices& desktop, ImagePoint screen, unsigned down, unsigned up)
{
    desktop.pointer.Send(kPointerMove, screen);
    if (down == 0)
        return;
    PauseWithWaitCursor(desktop.cursor, desktop.clock, kClickPauseMs);
    desktop.pointer.Send(down, screen);
    desktop.pointer.Send(up, screen);
}

}  // namespace

void ClickAt(const DesktopServices& desktop, ImagePoint screen, bool moveOnly)
{
    if (moveOnly)
        Click(desktop, screen, 0, 0);
    else
        Click(desktop, screen, kPointerLeftDown, kPointerLeftUp);
}

void RightClickAt(const DesktopServices& desktop, ImagePoint screen)
{
    Click(desktop, screen, kPointerRightDown, kPointerRightUp);
}

bool CursorMoved(IPointer& pointer, ImagePoint screen)
{
    const ImagePoint now = pointer.Position();
    return std::abs(now.x - screen.x) > kMoveTolerance || std::abs(now.y - screen.y) > kMoveTolerance;
}

bool ReadGamePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, int x, int y, Rgb& colour)
{
    colour = {255, 255, 255};
    DesktopRect client;
    if (!windows.ClientRect(window, client) || x < 0 || y < 0 || x >= client.right || y >= client.bottom)
        return false;
    CxImage pixel;
    if (!CaptureClientRegion(windows, capture, window, {x, y, x + 1, y + 1}, pixel))
        return false;
    colour = PixelAt(pixel, 0, 0);
    return true;
}

void PauseWithWaitCursor(ICursor& cursor, IClock& clock, int ms)
{
    const CursorShape before = cursor.SetCursor(CursorShape::Wait);
    if (ms > 0)
        clock.SleepMs(ms);
    cursor.SetCursor(before);
}

bool WaitPumping(IClock& clock, IEventPump& pump, int ms, const std::function<bool()>& stop)
{
    const std::int64_t start = clock.NowMs();
    while (clock.NowMs() - start < ms) {
        PumpMessages(pump);
        if (stop && stop())
            return false;
        clock.SleepMs(1);
    }
    return true;
}

void PumpMessages(IEventPump& pump)
{
    pump.ProcessPending();
}

void DispatchPending(IEventPump& pump)
{
    pump.ProcessPending();
}
