#pragma once

#include <functional>

#include "platform/Desktop.h"

// Moves the pointer there and, unless moveOnly, left-clicks after 100 ms.
void ClickAt(const DesktopServices& desktop, ImagePoint screen, bool moveOnly = false);
void RightClickAt(const DesktopServices& desktop, ImagePoint screen);
// The user took the pointer more than 10 pixels away from where the program put it.
bool CursorMoved(IPointer& pointer, ImagePoint screen);

// The colour at a client point of the window as the screen shows it. Outside the client area
// or when the window has gone, every component reads 255, as a failed pixel read does, and
// the result is false.
[[nodiscard]] bool ReadGamePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, int x, int y, Rgb& colour);

// Sleeps under the wait cursor; no events are served meanwhile.
void PauseWithWaitCursor(ICursor& cursor, IClock& clock, int ms);
// Serves events, a millisecond apart, until ms have passed or, checked after every pass, stop
// says so; false when it ended early on stop.
bool WaitPumping(IClock& clock, IEventPump& pump, int ms, const std::function<bool()>& stop = {});
void PumpMessages(IEventPump& pump);
void DispatchPending(IEventPump& pump);
