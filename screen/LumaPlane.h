#pragma once

#include <vector>

#include "screen/CxImage.h"
#include "common/LargeMemory.h"

// Brightness (0..255) of a picture, at full size or averaged over square blocks.
struct LumaPlane
{
    int width = 0;
    int height = 0;
    LargeVector<float> values;
    float At(int x, int y) const { return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// The mean brightness of each whole block x block square (the remainder at the right and
// bottom is left out).
LumaPlane BlockLuma(const CxImage& image, int block);
// The brightness of the rectangle (clipped to the picture; empty when nothing is left).
LumaPlane RegionLuma(const CxImage& image, int left, int top, int width, int height);

// Sums over rectangles in constant time, for the plane and its squares.
class BoxSums
{
public:
    explicit BoxSums(const LumaPlane& plane);
    // [x0, x1) x [y0, y1), which must lie inside the plane.
    double SumInside(int x0, int y0, int x1, int y1) const { return Inside(m_sums, x0, y0, x1, y1); }
    double SquareSumInside(int x0, int y0, int x1, int y1) const { return Inside(m_squares, x0, y0, x1, y1); }

private:
    double Inside(const LargeVector<double>& table, int x0, int y0, int x1, int y1) const
    {
        const double* top = table.data() + static_cast<std::size_t>(y0) * static_cast<std::size_t>(m_nStride);
        const double* bottom = table.data() + static_cast<std::size_t>(y1) * static_cast<std::size_t>(m_nStride);
        return bottom[x1] - bottom[x0] - top[x1] + top[x0];
    }
    int m_nStride;
    LargeVector<double> m_sums;
    LargeVector<double> m_squares;
};
