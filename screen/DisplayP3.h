#pragma once

#include "screen/CxImage.h"

// Captures of a wide-gamut screen store the colours in Display P3, not in sRGB: the same
// colour has other numbers, saturated ones most of all. This brings such a capture back to
// sRGB, in place: the shared transfer curve undone, the primaries exchanged, the curve
// applied again (what falls outside sRGB is clipped). 24-bit pictures only; false for others.
bool DisplayP3ToSrgb(CxImage& image);
