#include "platform/wayland/OutputFrame.h"

#include <algorithm>

namespace {

std::uint32_t Clamped(int value, int extent)
{
    return static_cast<std::uint32_t>(std::clamp(value, 0, std::max(extent - 1, 0)));
}

}  // namespace

AbsoluteMotion MotionTo(ImagePoint screen, const DesktopRect& output)
{
    const int width = std::max(output.Width(), 1), height = std::max(output.Height(), 1);
    return {Clamped(screen.x - output.left, width), Clamped(screen.y - output.top, height),
            static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}
