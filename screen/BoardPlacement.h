#pragma once

#include <cmath>

#include "screen/ImagePixels.h"

// Where the board lies in a capture and how large it is drawn: its top-left corner (in pixel
// edges, so the pixel (i, j) spans [i, i + 1) x [j, j + 1)) and its zoom. Every point the
// program reads or clicks is given at zoom 1 from the board origin and goes through here.
struct BoardPlacement
{
    double x = 0;
    double y = 0;
    double scale = 1;
    // Drawn by a blocky zoom: every edge falls on a whole pixel, each pixel shows one pixel of
    // the table.
    bool blocky = false;

    static BoardPlacement At(ImagePoint origin) { return {static_cast<double>(origin.x), static_cast<double>(origin.y), 1}; }

    // The capture pixel that shows the zoom-1 pixel p (from the origin); at zoom 1 on a whole
    // origin, origin + p.
    ImagePoint Pixel(ImagePoint p) const
    {
        return {static_cast<int>(std::floor(x + scale * (p.x + 0.5))), static_cast<int>(std::floor(y + scale * (p.y + 0.5)))};
    }
    // The zoom-1 pixel (from the origin) shown at capture pixel c: the inverse of Pixel.
    ImagePoint FromPixel(ImagePoint c) const
    {
        return {static_cast<int>(std::lround((c.x + 0.5 - x) / scale - 0.5)),
                static_cast<int>(std::lround((c.y + 0.5 - y) / scale - 0.5))};
    }
    // A zoom-1 length in capture pixels, at least 1.
    int Length(int length) const
    {
        const int scaled = static_cast<int>(std::lround(scale * length));
        return scaled > 0 ? scaled : 1;
    }
    ImagePoint Origin() const { return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))}; }
    // The zoom as a whole percentage, as messages give it.
    int Percent() const { return static_cast<int>(std::lround(scale * 100)); }
};
