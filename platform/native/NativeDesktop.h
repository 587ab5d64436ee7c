#pragma once

#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/SessionHint.h"

// The desktop of the session a program runs in, chosen here and nowhere else.
struct NativeDesktop
{
    // Null when the session's desktop cannot be reached.
    std::unique_ptr<IDesktop> desktop;
    // Why it cannot, naming what failed; empty when it can.
    std::string error;
    // Why a game may be out of sight on this desktop, with the way out, as one line; empty
    // where every window can be seen.
    std::string hiddenGameHint;
};

// Windows on Windows; elsewhere, on a Wayland session, a wlroots compositor through its own
// protocols where it offers them, else the X server of the session's DISPLAY.
NativeDesktop OpenNativeDesktop(const SessionEnvironment& session);
