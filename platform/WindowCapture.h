#pragma once

#include "platform/Desktop.h"
#include "screen/BoardPlacement.h"

// A region of a window's client area (client coordinates) as the screen shows it now:
// covering windows show (where the desktop can show the screen as a whole; else the window's
// own contents), parts beyond the screen are black.
[[nodiscard]] bool CaptureClientRegion(IWindowService& windows, IScreenCapture& capture, WindowHandle window,
                         const DesktopRect& region, CxImage& image);
[[nodiscard]] bool CaptureClientArea(IWindowService& windows, IScreenCapture& capture, WindowHandle window, CxImage& image);

// Searches reference in the quadrant of the window's client area (0 whole, 1 top-left, 2
// top-right, 3 bottom-left, 4 bottom-right); centre gets the match's centre in window
// coordinates, frame included.
[[nodiscard]] bool FindImageInWindow(IWindowService& windows, IScreenCapture& capture, WindowHandle window, const CxImage& reference,
                       int quadrant, ImagePoint& centre);
// The same with the program's bitmap of that id, loaded afresh.
[[nodiscard]] bool FindBitmapInWindow(const DesktopServices& desktop, WindowHandle window, BitmapId bitmapId, int quadrant,
                        ImagePoint& centre);

// Window coordinates (frame included) to client coordinates.
[[nodiscard]] bool WindowToClient(IWindowService& windows, WindowHandle window, ImagePoint& point);

// The board's origin (client coordinates) and zoom, found at any zoom anywhere in the window's
// client area by the "Options" label and the board's edges (by the label alone when another
// window hides the edges): 1 and origin set when found, 0 and origin untouched otherwise.
[[nodiscard]] int LocateBoard(const DesktopServices& desktop, WindowHandle window, BoardPlacement& origin);
// The same, rounded to a pixel.
[[nodiscard]] int LocateBoard(const DesktopServices& desktop, WindowHandle window, ImagePoint& origin);
