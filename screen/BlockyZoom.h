#pragma once

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "screen/BoardPlacement.h"
#include "screen/CxImage.h"

// A blocky (nearest-neighbour) zoom shows each table pixel whole or not at all: below 100% whole
// rows and columns of the table are dropped, above it some are doubled. Which ones depends on
// the board's place to a small fraction of a pixel, finer than its edges tell; the board's grid
// lines, one pixel wide in every cell whatever it holds, tell it: every capture column and row
// that shows a grid line from end to end of the board, and none other, must be one the zoom
// maps a grid line to.

// The zoom-1 pixel (along one axis, from the origin) that capture pixel shows, for a board drawn
// from origin at scale.
inline int BlockyShownPixel(double origin, double scale, int capture)
{
    return static_cast<int>(std::floor((capture + 0.5 - origin) / scale));
}

// The capture pixel a blocky reading takes for zoom-1 pixel p: the first that shows it, or
// where the zoom dropped p, the last that shows the pixel before it. Never one that shows the
// pixel after, so a cell's picture never takes a pixel of the next cell, which may hold
// anything, but at most one of the grid line before it.
inline int BlockyCapturePixel(double origin, double scale, int p)
{
    const int first = static_cast<int>(std::ceil(origin + scale * p - 0.5));
    return BlockyShownPixel(origin, scale, first) > p ? first - 1 : first;
}

// One axis of a blocky zoom: where the board starts in the capture and how large it is drawn.
struct BlockyAxis
{
    double origin = 0;
    double scale = 1;
    int CapturePixel(int p) const { return BlockyCapturePixel(origin, scale, p); }
    // The zoom-1 pixel shown where a blocky reading takes p: p, or where the zoom dropped p, the
    // one before.
    int Shown(int p) const { return BlockyShownPixel(origin, scale, CapturePixel(p)); }
};

// Every mapping of each axis that puts the grid lines exactly where the capture shows them, at
// zooms that fit both axes, and the middle one of those.
struct BlockyFit
{
    BoardPlacement middle;
    std::vector<BlockyAxis> across, down;
};

// From a placement good to a pixel and a few tenths of a percent. False when no mapping fits
// (the zoom is not blocky, or something lies over the grid). onGridLine tells whether a capture
// pixel shows the grid line's colour.
bool FitBlockyZoom(const CxImage& image, const BoardPlacement& guess, const std::function<bool(int x, int y)>& onGridLine,
                   BlockyFit& fit);

// How a blocky zoom draws the pixels [from, from + length) of one axis: for each, the capture
// pixel a reading takes and the zoom-1 pixel that shows.
struct AxisDrawing
{
    std::vector<int> capture;
    std::vector<int> shown;
    bool operator<(const AxisDrawing& other) const { return std::tie(capture, shown) < std::tie(other.capture, other.shown); }
};

// As the whole capture is sampled at the axis's mapping.
AxisDrawing DrawingOf(const BlockyAxis& axis, int from, int length);

// Every different drawing of the pixels that the mappings allow. A capture pixel whose edge
// meets a pixel's edge exactly is drawn either way, as a scaler's own arithmetic rounds it.
std::vector<AxisDrawing> DrawingsOf(const std::vector<BlockyAxis>& mappings, int from, int length);
