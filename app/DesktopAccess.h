#pragma once

#include <memory>
#include <string>

#include "platform/Desktop.h"

// The desktop the main dialog scans and plays on, with the backends behind it kept alive.
struct DesktopAccess
{
    DesktopServices services;
    // The dialog's own top-level window on that desktop; kNoWindow: its native window.
    WindowHandle dialogWindow = kNoWindow;
    std::shared_ptr<void> backends;
    // Why a game may be out of sight in this session, with the way out; empty on X11.
    std::string hiddenGameHint;
};

// A desktop without windows (no game is ever found), with the program's own event pump and
// wait cursor.
std::shared_ptr<DesktopAccess> NoDesktopAccess();
// The X server of the environment; the desktop without windows when it cannot be reached.
std::shared_ptr<DesktopAccess> X11DesktopAccess();
