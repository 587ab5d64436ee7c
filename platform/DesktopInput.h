#pragma once

#include "platform/Desktop.h"

// A click waits this long after moving the pointer, so that the target sees the pointer arrive.
inline constexpr int kClickPauseMs = 100;

// Moves the pointer there and, unless moveOnly, left-clicks after kClickPauseMs.
void ClickAt(const DesktopServices& desktop, ImagePoint screen, bool moveOnly = false);
void RightClickAt(const DesktopServices& desktop, ImagePoint screen);
// The press and release of a click where the pointer already is, without the pause.
void SendClick(IPointer& pointer, ImagePoint screen, bool right = false);
// The user took the pointer more than 10 pixels away from where the program put it.
bool CursorMoved(IPointer& pointer, ImagePoint screen);

// The colour at a client point of the window as the screen shows it. Outside the client area
// or when the window has gone, every component reads 255, as a failed pixel read does, and
// the result is false.
[[nodiscard]] bool ReadGamePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, int x, int y, Rgb& colour);

// Sleeps under the wait cursor; no events are served meanwhile.
void PauseWithWaitCursor(ICursor& cursor, IClock& clock, int ms);
