#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/ScreenShare.h"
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
// protocols where it offers them, on GNOME and KDE the screen shared through the portal's
// dialogs (shareServices keep its token and hear what the dialogs wait for), else the X
// server of the session's DISPLAY.
NativeDesktop OpenNativeDesktop(const SessionEnvironment& session, const ScreenShareServices& shareServices = {});

// The session's desktop for a program without a window: the user's settings file (the
// window's) keeps what spares the screen sharing's dialog, and what a dialog waits for is
// written to statusOut, a line each.
NativeDesktop OpenConsoleDesktop(std::ostream& statusOut);
