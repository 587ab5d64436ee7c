#pragma once

#include "screen/CxImage.h"

// Pictures drawn at another size, as a zoomed page or a scaled desktop shows them.

// How each output pixel is made from the source: the source pixel under its centre (blocky),
// the area-weighted mean of the source under it, or a tent over the source pixels around its
// centre, as wide as one output pixel or one source pixel, whichever is wider (the bilinear
// filter of browsers and image tools, softer than the area).
enum class ScaleFilter
{
    Nearest,
    Area,
    Tent,
};

// source drawn scale times its size with its top-left corner at (phaseX, phaseY) in a new
// 24-bit picture just large enough to hold it. Outside the source reads as black. False, out
// empty, for an empty source or a scale outside 0.1..8.
bool RenderScaled(const CxImage& source, double scale, double phaseX, double phaseY, ScaleFilter filter, CxImage& out);
