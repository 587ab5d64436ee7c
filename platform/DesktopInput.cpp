/*
 * Drives the pointer and reads single pixels through the desktop interfaces. A click moves the
 * pointer, pauses under the wait cursor, then sends press and release at the same point. A pixel
 * read checks the client rectangle before capturing a one-pixel region.
 */
#include "platform/DesktopInput.h"

#include <cstdlib>

#include "platform/WindowCapture.h"

namespace {

// Each axis is tested on its own. With the pointer placed at (100,100), a position of (110,100) is
// not a move, but (111,100) is.
constexpr int kMoveTolerance = 10;

void Click(const DesktopServices& desktop, ImagePoint screen, bool right)
{
    desktop.pointer.Send(kPointerMove, screen);
    // The pause lets the target see the pointer arrive before the press.
    PauseWithWaitCursor(desktop.cursor, desktop.clock, kClickPauseMs);
    SendClick(desktop.pointer, screen, right);
}

}  // namespace

void ClickAt(const DesktopServices& desktop, ImagePoint screen, bool moveOnly)
{
    if (moveOnly)
        desktop.pointer.Send(kPointerMove, screen);
    else
        Click(desktop, screen, false);
}

void RightClickAt(const DesktopServices& desktop, ImagePoint screen)
{
    Click(desktop, screen, true);
}

void SendClick(IPointer& pointer, ImagePoint screen, bool right)
{
    pointer.Send(right ? kPointerRightDown : kPointerLeftDown, screen);
    pointer.Send(right ? kPointerRightUp : kPointerLeftUp, screen);
}

bool CursorMoved(IPointer& pointer, ImagePoint screen)
{
    const ImagePoint now = pointer.Position();
    return std::abs(now.x - screen.x) > kMoveTolerance || std::abs(now.y - screen.y) > kMoveTolerance;
}

bool ReadGamePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, int x, int y, Rgb& colour)
{
    // White is set before any check, so every false return leaves 255 in each component.
    colour = {255, 255, 255};
    DesktopRect client;
    // ClientRect's right and bottom are the client area's width and height, so x == right is
    // already outside.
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
    // The previous shape is put back rather than Arrow, so a pause inside another wait keeps the
    // wait cursor.
    cursor.SetCursor(before);
}
