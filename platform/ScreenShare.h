#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Desktop.h"

class ISettingsStore;

// What a desktop shared through the portal dialogs (screen sharing and remote interaction)
// computes without a desktop: where a screen point lies on the shared stream, the one window
// that stands for the screen, and the lines that say what is awaited or why it failed.

// The shared stream: the pixels of its frames and the size the compositor gives it, in the
// logical units its pointer motion counts in (the two differ where the screen is scaled).
struct StreamGeometry
{
    int frameWidth = 0;
    int frameHeight = 0;
    int logicalWidth = 0;
    int logicalHeight = 0;
};

// A point of the stream in its logical units.
struct StreamPoint
{
    double x = 0;
    double y = 0;
    friend bool operator==(const StreamPoint&, const StreamPoint&) = default;
};

// Screen points are the frame's pixels. A point off the frame is held on its edge, as the
// pointer is held on the screen. False when the stream's sizes are not known yet.
[[nodiscard]] bool StreamPointOf(ImagePoint screen, const StreamGeometry& stream, StreamPoint& point);
// The screen pixel under a stream point (the inverse); false as above.
[[nodiscard]] bool ScreenPointOf(StreamPoint point, const StreamGeometry& stream, ImagePoint& screen);

// The stream once its frames come at another size (the screen's resolution changed while it
// was shared): the logical size follows at the scale it had. Unchanged while either the old
// or the new size is not known; a change of the screen's scale alone cannot be seen here.
StreamGeometry ResizedStream(const StreamGeometry& stream, int frameWidth, int frameHeight);

// The one window such a desktop has: the whole shared screen. No window titles are told
// there, so the game box names the screen it watches instead, in words the game search takes.
constexpr WindowHandle kSharedScreenWindow = 1;
std::string SharedScreenTitle(int frameWidth, int frameHeight);

// What a desktop that asks the user to share the screen is handed: where to keep what spares
// the dialog at the next start, and where to say what the dialogs wait for.
struct ScreenShareServices
{
    ISettingsStore* settings = nullptr;  // none: the dialog asks at every start
    // A dialog waits for the user: the line says which.
    std::function<void(const std::string&)> status;
    // The dialog that status named has been answered; may be empty.
    std::function<void()> answered;
    // Asked while waiting: true gives up (the program is closing); may be empty.
    std::function<bool()> stop;
};

// The steps that wait for the user's answer in the desktop's own dialog.
enum class PortalDialog
{
    ScreenSharing,
    RemoteInteraction,
};

// The line the status shows while the dialog waits for the user.
std::string PortalWaitText(PortalDialog dialog);

// How the portal answered a request (its response code: 0 granted, 1 cancelled by the user,
// anything else ended otherwise) as the reason the desktop cannot be used; empty when granted.
std::string PortalRefusalText(PortalDialog dialog, std::uint32_t response);
