#pragma once

#include <cstdint>

#include "platform/Desktop.h"
#include "platform/FramePixels.h"

// What the wlroots backend computes without a compositor: a copied frame of the output turned
// into a picture (platform/FramePixels.h), and a screen point turned into absolute pointer
// motion over the output.

// The arguments of an absolute motion to a screen point: the point on the output's pixels,
// held on the output, over the output's extent.
struct AbsoluteMotion
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t xExtent = 1;
    std::uint32_t yExtent = 1;
};
AbsoluteMotion MotionTo(ImagePoint screen, const DesktopRect& output);
