#pragma once

#include "platform/Desktop.h"

// A desktop that tells no window positions (a Wayland compositor's protocols, the portal's
// shared screen): every window's rectangle is the whole screen, client and screen points are
// the same, and no window can be kept on top or moved.
class CWholeScreenDesktop : public IDesktop
{
public:
    [[nodiscard]] bool ClientRect(WindowHandle window, DesktopRect& rect) override
    {
        if (!IsWindow(window))
            return false;
        rect = DesktopSize();
        return true;
    }
    [[nodiscard]] bool WindowRect(WindowHandle window, DesktopRect& rect) override { return ClientRect(window, rect); }
    [[nodiscard]] bool ClientToScreen(WindowHandle window, ImagePoint&) override { return IsWindow(window); }
    [[nodiscard]] bool ScreenToClient(WindowHandle window, ImagePoint&) override { return IsWindow(window); }
    [[nodiscard]] bool SetTopmost(WindowHandle, bool) override { return false; }
    [[nodiscard]] bool MoveWindow(WindowHandle, ImagePoint) override { return false; }
};
