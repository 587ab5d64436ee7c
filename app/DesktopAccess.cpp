/*
 * Builds the DesktopAccess values the dialog uses. Its services hold references into a backends
 * object that the DesktopAccess keeps alive through its shared_ptr<void>, so those references stay
 * valid as long as it does. The X11 version falls back to the windowless one when the server
 * cannot be opened.
 */
#include "app/DesktopAccess.h"

#include <iostream>
#include <string>

#include "platform/BasicServices.h"
#include "platform/SessionHint.h"
#include "platform/qt/QtServices.h"
#include "platform/x11/X11Desktop.h"
#include "tools/bitmaps/EmbeddedBitmaps.h"

namespace {

// The services every desktop shares: the real clock, and the program's own pump and cursor.
struct OwnServices
{
    SteadyClock clock;
    CQtCursor cursor;
    CQtEventPump pump;
};

struct NoDesktop : OwnServices
{
    CNoDesktop desktop;
};

struct X11Backends : OwnServices
{
    std::unique_ptr<CX11Desktop> desktop;
};

}  // namespace

std::shared_ptr<DesktopAccess> NoDesktopAccess()
{
    auto backends = std::make_shared<NoDesktop>();
    NoDesktop& b = *backends;
    // The window, capture and pointer services are all the one CNoDesktop, owned by backends.
    return std::make_shared<DesktopAccess>(DesktopAccess{
        {b.desktop, b.desktop, b.desktop, b.clock, b.cursor, b.pump, &LoadEmbeddedBitmap}, kNoWindow, backends, {}});
}

std::shared_ptr<DesktopAccess> X11DesktopAccess()
{
    auto backends = std::make_shared<X11Backends>();
    std::string error;
    backends->desktop = CX11Desktop::Open("", error);
    // The hint is worked out before the open is checked, so the fallback desktop carries it too.
    const std::string hint = HiddenGameHint(ProcessSession());
    if (!backends->desktop) {
        std::cerr << "tavrin-pello: " << error << ": games cannot be scanned or played\n";
        // A failed open is reported on standard error and the program goes on without a desktop.
        auto none = NoDesktopAccess();
        none->hiddenGameHint = hint;
        return none;
    }
    X11Backends& b = *backends;
    CX11Desktop& x11 = *b.desktop;
    return std::make_shared<DesktopAccess>(
        DesktopAccess{{x11, x11, x11, b.clock, b.cursor, b.pump, &LoadEmbeddedBitmap}, kNoWindow, backends, hint});
}
