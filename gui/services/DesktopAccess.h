#pragma once

#include <memory>
#include <string>
#include <utility>

#include "bitmaps/EmbeddedBitmaps.h"
#include "platform/BasicServices.h"
#include "platform/Desktop.h"
#include "platform/qt/QtServices.h"

// The desktop the main dialog scans and plays on, with the backends behind it kept alive.
struct DesktopAccess
{
    DesktopServices services;
    // The dialog's own top-level window on that desktop; kNoWindow: its native window.
    WindowHandle dialogWindow = kNoWindow;
    std::shared_ptr<void> backends;
    // Why a game may be out of sight in this session, with the way out; empty when none is known.
    std::string hiddenGameHint;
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
                      std::move(hiddenGameHint)});
}

// A desktop without windows (no game is ever found).
std::shared_ptr<DesktopAccess> NoDesktopAccess(std::string hiddenGameHint = {});
