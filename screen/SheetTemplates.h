#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "common/LargeMemory.h"
#include "screen/BlockyZoom.h"
#include "screen/BoardPlacement.h"
#include "screen/CxImage.h"
#include "screen/ImagePixels.h"
#include "screen/Resample.h"

// The pictures a board reading compares: the capture brought back to zoom 1, and the reference
// sheets' pictures drawn as the capture shows them at its zoom.

// Colours as floats, top-down, three per pixel.
struct FloatImage
{
    int width = 0, height = 0;
    LargeVector<float> rgb;
    const float* At(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))]; }
    float* At(int x, int y) { return &rgb[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))]; }
};

// How a capture is brought back to zoom 1: smooth zooms by bilinear sampling, blocky ones by
// taking the capture pixel where each zoom-1 pixel's centre falls, which shows that pixel or,
// where the zoom dropped or doubled one, its neighbour.
enum class CaptureSampling
{
    Smooth,
    Blocky,
};

// The zoom-1 picture of the rectangle (from the origin) as the capture shows it: each zoom-1
// pixel sampled where its centre falls. At zoom 1 on a whole origin, the pixels.
FloatImage SampleBack(const CxImage& image, const BoardPlacement& p, int left, int top, int width, int height,
                      CaptureSampling sampling = CaptureSampling::Smooth);

// What lies round a sheet's pictures on the table: the colour right before each (the grid line of
// the cell before, or the ground), and before the first row and column of them, which start at
// first, another.
struct SheetSurroundings
{
    Rgb around;
    ImagePoint first;
    Rgb beforeFirst;
};

// The reference pictures of one sheet as the capture shows them at its zoom and at the
// fraction of a pixel where each cell falls, brought back to zoom 1 the same way as the
// capture, so that both sides of a comparison carry the same blur (kept per quarter pixel), or
// for a blocky zoom with the very pixels dropped or doubled that the capture shows.
class SheetTemplates
{
public:
    SheetTemplates(const CxImage& sheet, int width, int height, const SheetSurroundings& around, const BoardPlacement& placement,
                  CaptureSampling sampling)
        : m_sheet(sheet), m_nWidth(width), m_nHeight(height), m_around(around.around), m_first(around.first),
          m_beforeFirst(around.beforeFirst), m_placement(placement),
          m_scale(placement.scale), m_sampling(sampling)
    {
    }

    // The template of sheet cell (column, row) for a cell whose top-left corner lies at corner
    // (zoom 1, from the origin).
    const FloatImage& Get(int column, int row, ImagePoint corner)
    {
        if (m_sampling == CaptureSampling::Blocky)
            return GetBlocky(column, row, corner, DrawingOf({m_placement.x, m_scale}, corner.x, m_nWidth),
                             DrawingOf({m_placement.y, m_scale}, corner.y, m_nHeight));
        const double x = m_placement.x + m_scale * corner.x, y = m_placement.y + m_scale * corner.y;
        const int qx = QuarterPixels(x), qy = QuarterPixels(y);
        const bool exact = std::abs(m_scale - 1) < kZoomOne && qx == 0 && qy == 0;
        return Find({column, row, exact ? 0 : qx, exact ? 0 : qy, 0},
                    [&] { return exact ? Plain(column, row) : Blurred(column, row, qx / 4.0, qy / 4.0); });
    }

    // The same for a blocky zoom that draws the cell's axes as across and down.
    const FloatImage& GetBlocky(int column, int row, ImagePoint corner, const AxisDrawing& across, const AxisDrawing& down)
    {
        const int first = (corner.x == m_first.x ? 2 : 0) + (corner.y == m_first.y ? 1 : 0);
        return Find({column, row, BlockyPattern(across, corner.x), BlockyPattern(down, corner.y), first},
                    [&] { return Blocky(column, row, corner, across, down); });
    }

private:
    using Key = std::array<std::int64_t, 5>;
    static constexpr int kMargin = 2;
    // Zooms closer to 1 than this are 1 (with a whole origin, the pixels as they are).
    static constexpr double kZoomOne = 1e-3;

    template <class Make>
    const FloatImage& Find(const Key& key, Make make)
    {
        auto found = m_cache.find(key);
        if (found != m_cache.end())
            return found->second;
        return m_cache.emplace(key, make()).first->second;
    }

    // Which neighbour (-1, 0 or 1) each zoom-1 pixel of a cell shows, one base-3 digit each.
    static std::int64_t BlockyPattern(const AxisDrawing& drawing, int corner)
    {
        std::int64_t pattern = 0;
        for (std::size_t i = 0; i < drawing.shown.size(); ++i)
            pattern = 3 * pattern + 1 + std::clamp(drawing.shown[i] - (corner + static_cast<int>(i)), -1, 1);
        return pattern;
    }

    // The fraction of a pixel where v falls, rounded to a quarter pixel: 0 to 3 quarters.
    static int QuarterPixels(double v)
    {
        const int q = static_cast<int>(std::lround((v - std::floor(v)) * 4));
        return q % 4;
    }

    // The cell with a margin of the colour that surrounds it on the table.
    const CxImage& Crop(int column, int row)
    {
        auto found = m_crops.find({column, row});
        if (found != m_crops.end())
            return found->second;
        CxImage& crop = m_crops[{column, row}];
        const int w = m_nWidth + 2 * kMargin, h = m_nHeight + 2 * kMargin;
        crop.Create(w, h, 24);
        FillRect(crop, 0, 0, w, h, m_around);
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                SetPixelAt(crop, kMargin + x, kMargin + y, PixelAt(m_sheet, column * m_nWidth + x, row * m_nHeight + y));
        return crop;
    }

    FloatImage Plain(int column, int row)
    {
        return SampleBack(Crop(column, row), {0, 0, 1}, kMargin, kMargin, m_nWidth, m_nHeight);
    }

    FloatImage Blurred(int column, int row, double fx, double fy)
    {
        const double margin = m_scale * kMargin;
        const double px = (fx - margin) - std::floor(fx - margin), py = (fy - margin) - std::floor(fy - margin);
        CxImage scaled;
        RenderScaled(Crop(column, row), m_scale, px, py, ScaleFilter::Area, scaled);
        return SampleBack(scaled, {px + margin, py + margin, m_scale}, 0, 0, m_nWidth, m_nHeight);
    }

public:
    // The template as GetBlocky gives it, made anew and not kept: the other drawings of a place
    // are looked at once.
    FloatImage Blocky(int column, int row, ImagePoint corner, const AxisDrawing& across, const AxisDrawing& down)
    {
        auto cropped = m_cropColours.find({column, row});
        if (cropped == m_cropColours.end()) {
            const CxImage& crop = Crop(column, row);
            cropped = m_cropColours.emplace(std::make_pair(column, row), SampleBack(crop, {0, 0, 1}, 0, 0, crop.Width(), crop.Height())).first;
        }
        const FloatImage& crop = cropped->second;
        const float beforeFirst[3] = {static_cast<float>(m_beforeFirst.red), static_cast<float>(m_beforeFirst.green),
                                      static_cast<float>(m_beforeFirst.blue)};
        FloatImage out;
        out.width = m_nWidth;
        out.height = m_nHeight;
        out.rgb.assign(3 * static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), 0.0f);
        auto shown = [](const AxisDrawing& drawing, int from, int i) {
            return kMargin + i + std::clamp(drawing.shown[static_cast<std::size_t>(i)] - (from + i), -kMargin, kMargin);
        };
        for (int j = 0; j < m_nHeight; ++j) {
            const int sy = shown(down, corner.y, j);
            for (int i = 0; i < m_nWidth; ++i) {
                const int sx = shown(across, corner.x, i);
                const bool outside = (corner.x == m_first.x && sx < kMargin) || (corner.y == m_first.y && sy < kMargin);
                const float* c = outside ? beforeFirst : crop.At(sx, sy);
                std::copy(c, c + 3, out.At(i, j));
            }
        }
        return out;
    }

private:
    const CxImage& m_sheet;
    int m_nWidth, m_nHeight;
    Rgb m_around;
    ImagePoint m_first;
    Rgb m_beforeFirst;
    BoardPlacement m_placement;
    double m_scale;
    CaptureSampling m_sampling;
    std::map<Key, FloatImage> m_cache;
    std::map<std::pair<int, int>, CxImage> m_crops;
    std::map<std::pair<int, int>, FloatImage> m_cropColours;
};

