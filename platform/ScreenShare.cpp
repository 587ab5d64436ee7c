/*
 * Maps points between the shared stream's frame pixels and its logical pointer units, and keeps
 * the logical size in step when frames change size. It also builds the status and refusal lines
 * for the portal dialogs. Each geometry function first requires all four sizes to be positive and
 * otherwise returns false or the stream unchanged, so no division by zero can happen.
 */
#include "platform/ScreenShare.h"

#include <algorithm>
#include <cmath>

namespace {

bool Known(const StreamGeometry& stream)
{
    return stream.frameWidth > 0 && stream.frameHeight > 0 && stream.logicalWidth > 0 && stream.logicalHeight > 0;
}

const char* DialogName(PortalDialog dialog)
{
    return dialog == PortalDialog::ScreenSharing ? "screen sharing" : "remote interaction";
}

}  // namespace

bool StreamPointOf(ImagePoint screen, const StreamGeometry& stream, StreamPoint& point)
{
    if (!Known(stream))
        return false;
    // Take frame 2560x1440 with logical 1280x720: screen point (2000,3000) is held at y 1439 and
    // maps to (1000, 719.5).
    const int x = std::clamp(screen.x, 0, stream.frameWidth - 1);
    const int y = std::clamp(screen.y, 0, stream.frameHeight - 1);
    // Scaled by the ratio, not rounded: a scaled screen then maps the point back to its own pixel.
    point = {static_cast<double>(x) * stream.logicalWidth / stream.frameWidth,
             static_cast<double>(y) * stream.logicalHeight / stream.frameHeight};
    return true;
}

bool ScreenPointOf(StreamPoint point, const StreamGeometry& stream, ImagePoint& screen)
{
    if (!Known(stream))
        return false;
    const auto pixel = [](double logical, int logicalExtent, int frameExtent) {
        // The small bias keeps an exact pixel boundary from rounding down a pixel.
        const double value = std::floor(logical * frameExtent / logicalExtent + 1e-6);
        return std::clamp(static_cast<int>(value), 0, frameExtent - 1);
    };
    screen = {pixel(point.x, stream.logicalWidth, stream.frameWidth),
              pixel(point.y, stream.logicalHeight, stream.frameHeight)};
    return true;
}

StreamGeometry ResizedStream(const StreamGeometry& stream, int frameWidth, int frameHeight)
{
    if (!Known(stream) || frameWidth <= 0 || frameHeight <= 0)
        return stream;
    const auto logical = [](int frame, int oldLogical, int oldFrame) {
        // The old ratio is kept and the result is rounded and at least 1. A frame going from 2560
        // to 1920 with logical 1280 gives 960. One frame pixel at a ratio of 1/3 would round to 0
        // and is lifted to 1.
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(frame) * oldLogical / oldFrame)));
    };
    return {frameWidth, frameHeight, logical(frameWidth, stream.logicalWidth, stream.frameWidth),
            logical(frameHeight, stream.logicalHeight, stream.frameHeight)};
}

std::string SharedScreenTitle(int frameWidth, int frameHeight)
{
    // For example, "Shared screen 1920x1080 (the game in QWERTY is looked for on it)" holds "in
    // QWERTY", which the last title search matches.
    return "Shared screen " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight)
        + " (the game in QWERTY is looked for on it)";
}

std::string PortalWaitText(PortalDialog dialog)
{
    if (dialog == PortalDialog::ScreenSharing)
        return "Waiting for screen sharing: choose the screen with the game in the desktop's dialog and allow it";
    return "Waiting for remote interaction: switch on \"Allow remote interaction\" in the desktop's dialog and "
           "allow it";
}

std::string PortalRefusalText(PortalDialog dialog, std::uint32_t response)
{
    switch (response) {
    case 0: return {};
    case 1: return std::string("the ") + DialogName(dialog) + " was refused in the desktop's dialog";
    // Any code other than 0 or 1 is quoted. For example, 2 gives "the desktop ended the request
    // for screen sharing (response 2)".
    default: return std::string("the desktop ended the request for ") + DialogName(dialog) + " (response "
                 + std::to_string(response) + ")";
    }
}
