#pragma once

#include "screen/CxImage.h"
#include "screen/ImagePixels.h"

// Exhaustive exact search of reference in image, candidates in raster order from the top-left;
// the first full match wins. centre gets (x + w / 2, y + h / 2) of that match.
bool FindTemplate(const CxImage& image, const CxImage& reference, ImagePoint& centre);

using ClientRegion = PixelRect;

// 0 whole client area, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right quarter (integer
// halves); any other value is the whole area.
ClientRegion QuadrantRegion(int clientWidth, int clientHeight, int quadrant);

constexpr int kLabelQuadrant = 2;
// The board origin lies this far from the centre of the "Options" label.
constexpr ImagePoint kOriginFromLabel{-513, 47};

ImagePoint BoardOriginFromLabel(ImagePoint labelCentre);

// The board location over a capture of the whole client area: the label searched in the
// top-right quarter, the origin derived from its centre. False when the label is not there.
bool LocateBoardInClient(const CxImage& client, const CxImage& label, ImagePoint& origin);
