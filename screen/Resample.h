#pragma once

#include "screen/CxImage.h"

// Pictures drawn at another size, as a zoomed page or a scaled desktop shows them.

// source drawn scale times its size with its top-left corner at (phaseX, phaseY) in a new
// 24-bit picture just large enough to hold it: each output pixel the area-weighted mean of the
// source under it (smooth), or the source pixel under its centre (nearest). Outside the source
// reads as black. False, out empty, for an empty source or a scale outside 0.1..8.
bool RenderScaled(const CxImage& source, double scale, double phaseX, double phaseY, bool smooth, CxImage& out);
