/*
 * Captures parts of a window's client area through IWindowService and IScreenCapture, and uses
 * those captures to find a reference image or the game board. Points move between three frames:
 * client coordinates as regions are given, screen coordinates as capture takes them, and window
 * coordinates (frame included) as FindImageInWindow reports matches, which WindowToClient turns
 * back into client coordinates. The capture helpers destroy the image on their own early failures,
 * so no earlier picture is left in it.
 */
#include "platform/WindowCapture.h"

#include "screen/FindTemplate.h"
#include "screen/LocateTable.h"

bool CaptureClientRegion(IWindowService& windows, IScreenCapture& capture, WindowHandle window,
                         const DesktopRect& region, CxImage& image)
{
    ImagePoint topLeft{region.left, region.top};
    // An empty or inverted region fails before the window service is asked; only the top-left
    // corner is converted, since client and screen coordinates differ by an offset alone.
    if (region.Width() <= 0 || region.Height() <= 0 || !windows.ClientToScreen(window, topLeft)) {
        image.Destroy();
        return false;
    }
    // Example: region (10,20)-(110,70) with the client origin at screen (300,200) becomes
    // (310,220)-(410,270).
    const DesktopRect onScreen{topLeft.x, topLeft.y, topLeft.x + region.Width(), topLeft.y + region.Height()};
    return capture.CaptureWindowArea(window, onScreen, image);
}

bool CaptureClientArea(IWindowService& windows, IScreenCapture& capture, WindowHandle window, CxImage& image)
{
    DesktopRect client;
    if (!windows.ClientRect(window, client)) {
        image.Destroy();
        return false;
    }
    return CaptureClientRegion(windows, capture, window, client, image);
}

bool FindImageInWindow(IWindowService& windows, IScreenCapture& capture, WindowHandle window, const CxImage& reference,
                       int quadrant, ImagePoint& centre)
{
    DesktopRect client;
    DesktopRect frame;
    // The frame rectangle is needed so that the result can be given relative to the window's outer
    // top-left.
    if (!windows.ClientRect(window, client) || !windows.WindowRect(window, frame))
        return false;
    const ClientRegion quarter = QuadrantRegion(client.Width(), client.Height(), quadrant);
    const DesktopRect region{quarter.left, quarter.top, quarter.right, quarter.bottom};
    ImagePoint regionInWindow{region.left, region.top};
    if (!windows.ClientToScreen(window, regionInWindow))
        return false;
    // The quadrant's corner in window coordinates: its screen position minus the frame's screen
    // top-left.
    regionInWindow = {regionInWindow.x - frame.left, regionInWindow.y - frame.top};

    CxImage captured;
    if (!CaptureClientRegion(windows, capture, window, region, captured))
        return false;
    ImagePoint found;
    if (!FindTemplate(captured, reference, found))
        return false;
    // found is in the captured quadrant's coordinates, so the corner is added: corner (8,31) and
    // found (40,12) give (48,43).
    centre = {found.x + regionInWindow.x, found.y + regionInWindow.y};
    return true;
}

bool FindBitmapInWindow(const DesktopServices& desktop, WindowHandle window, BitmapId bitmapId, int quadrant,
                        ImagePoint& centre)
{
    CxImage reference;
    // A missing loader gives false rather than a call through an empty function.
    if (!desktop.loadBitmap || !desktop.loadBitmap(bitmapId, reference))
        return false;
    return FindImageInWindow(desktop.windows, desktop.capture, window, reference, quadrant, centre);
}

bool WindowToClient(IWindowService& windows, WindowHandle window, ImagePoint& point)
{
    DesktopRect frame;
    if (!windows.WindowRect(window, frame))
        return false;
    // Adds the frame's screen origin to reach screen coordinates, which ScreenToClient then maps
    // into the client area.
    ImagePoint screen{point.x + frame.left, point.y + frame.top};
    if (!windows.ScreenToClient(window, screen))
        return false;
    point = screen;
    return true;
}

int LocateBoard(const DesktopServices& desktop, WindowHandle window, BoardPlacement& origin)
{
    CxImage label, client;
    // A missing loader, missing label or failed capture each give 0 with origin untouched.
    if (!desktop.loadBitmap || !desktop.loadBitmap(BitmapId::OptionsLabel, label)
        || !CaptureClientArea(desktop.windows, desktop.capture, window, client))
        return 0;
    BoardPlacement found;
    const LocateOutcome located = LocateTable(client, label, found);
    // With the edges hidden by another window (the program's own, say) the label alone places
    // the board until the next scan, which raises the game, places it exactly.
    if (located != LocateOutcome::Found && located != LocateOutcome::EdgesHidden)
        return 0;
    origin = found;
    return 1;
}

int LocateBoard(const DesktopServices& desktop, WindowHandle window, ImagePoint& origin)
{
    BoardPlacement found;
    // found is local, so origin is untouched when the board is not located.
    if (!LocateBoard(desktop, window, found))
        return 0;
    origin = found.Origin();
    return 1;
}
