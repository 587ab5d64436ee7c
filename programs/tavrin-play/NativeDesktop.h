#pragma once

#include <memory>
#include <string>

#include "platform/BasicServices.h"
#include "platform/Desktop.h"

// The desktop of the session the program runs in, with the services of a program that has no
// window of its own.
class CNativeDesktop
{
public:
    // Null, with the reason (and the session's hint where it hides the game), when the desktop
    // cannot be reached.
    static std::unique_ptr<CNativeDesktop> Open(std::string& error);

    DesktopServices Services();

private:
    explicit CNativeDesktop(std::unique_ptr<IDesktop> desktop) : m_desktop(std::move(desktop)) {}

    std::unique_ptr<IDesktop> m_desktop;
    SteadyClock m_clock;
    RememberedCursor m_cursor;
};
