#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bitmaps/EmbeddedBitmaps.h"
#include "platform/BasicServices.h"
#include "platform/Desktop.h"
#include "platform/LateDesktop.h"
#include "platform/qt/QtServices.h"

// What opening the session's desktop told, once it has been opened or refused.
struct OpenedDesktop
{
    // Null when it cannot be reached.
    std::unique_ptr<IDesktop> desktop;
    // Why a game may be out of sight in this session, with the way out; empty when none is known.
    std::string hiddenGameHint;
};

// What an opening that may wait for the user hears and tells, each called on its own thread.
struct DesktopOpenHooks
{
    // A dialog of the desktop waits for the user's answer: the line says which.
    std::function<void(const std::string& line)> waiting;
    // The dialog waited for has been answered.
    std::function<void()> answered;
    // True once the window is closing: the opening gives up.
    std::function<bool()> stop;
};

// Opens the session's desktop; runs on a thread of its own while the window is up.
using DesktopOpener = std::function<OpenedDesktop(const DesktopOpenHooks& hooks)>;

// The desktop the main dialog scans and plays on, with the backends behind it kept alive.
struct DesktopAccess
{
    DesktopServices services;
    // The dialog's own top-level window on that desktop; kNoWindow: its native window.
    WindowHandle dialogWindow = kNoWindow;
    std::shared_ptr<void> backends;
    // Why a game may be out of sight in this session, with the way out; empty when none is known.
    std::string hiddenGameHint;
    // Where the desktop is opened once the window is up, what opens it and where it goes;
    // empty where it was open from the start.
    DesktopOpener open;
    CLateDesktop* late = nullptr;
};

// The services every desktop of the window shares: the real clock and the program's own wait
// cursor.
struct OwnDesktopServices
{
    SteadyClock clock;
    CQtCursor cursor;
};

// The desktop over one backend that serves the windows, the capture and the pointer; the
// program chooses the backend, the window only uses it.
template <class Backend>
std::shared_ptr<DesktopAccess> DesktopAccessOn(std::unique_ptr<Backend> backend, std::string hiddenGameHint)
{
    struct Backends : OwnDesktopServices
    {
        std::unique_ptr<Backend> desktop;
    };
    auto backends = std::make_shared<Backends>();
    backends->desktop = std::move(backend);
    Backends& b = *backends;
    Backend& desktop = *b.desktop;
    return std::make_shared<DesktopAccess>(
        DesktopAccess{{desktop, desktop, desktop, b.clock, b.cursor, &LoadEmbeddedBitmap}, kNoWindow, backends,
                      std::move(hiddenGameHint), {}, nullptr});
}

// A desktop without windows (no game is ever found).
std::shared_ptr<DesktopAccess> NoDesktopAccess(std::string hiddenGameHint = {});

// A desktop without windows until the window, once up, has opened it through open.
std::shared_ptr<DesktopAccess> LateDesktopAccess(DesktopOpener open);
