#include "screen/BlockyZoom.h"

#include <algorithm>
#include <set>
#include <vector>

#include "screen/RecognitionGeometry.h"

namespace bg = board_geometry;

namespace {

constexpr int kBoardCells = 15;

// One axis of the grid: the cells start at start, each cell long, its last pixel the line.
struct GridAxis
{
    int start;
    int cell;
    int End() const { return start + cell * kBoardCells; }
};
constexpr GridAxis kAcross{bg::kCellLeft, bg::kCellWidth};
constexpr GridAxis kDown{bg::kCellTop, bg::kCellHeight};

// How far the guess may be off: sharp edges fix the origin to a pixel, and the rack strip's ends
// the zoom to a pixel over its length (1/355). The guess's own zoom, a whole percentage as a
// rule, is one of the steps.
constexpr double kScaleReach = 0.004;
constexpr double kScaleStep = 0.0001;
constexpr double kOriginReach = 1.0;
// Beyond the reach, so that every candidate's board lies inside the pixels looked at.
constexpr int kSpare = 4;
// A line's pixels that must show its colour: a speck over a few of them does not hide it, while
// a column or row between lines crosses them only at the lines of the other axis.
constexpr double kMinLineShare = 0.9;

// Per capture column (or row) from first on: whether it shows a grid line end to end.
struct LinePixels
{
    int first = 0;
    std::vector<char> isLine;
};

// The capture pixels from first to last along the axis; along the other axis, the board's inner
// span from across to acrossEnd.
LinePixels FindLines(int first, int last, int across, int acrossEnd, bool columns,
                     const std::function<bool(int x, int y)>& onGridLine)
{
    LinePixels lines;
    lines.first = first;
    const int span = acrossEnd - across;
    for (int at = first; at <= last; ++at) {
        int shown = 0;
        for (int k = across; k < acrossEnd; ++k)
            shown += (columns ? onGridLine(at, k) : onGridLine(k, at)) ? 1 : 0;
        lines.isLine.push_back(span > 0 && shown >= kMinLineShare * span ? 1 : 0);
    }
    return lines;
}

// Whether the zoom from origin at scale shows a grid line at exactly the capture pixels that
// show one.
bool MapsLines(const LinePixels& lines, const GridAxis& axis, double origin, double scale)
{
    for (std::size_t k = 0; k < lines.isLine.size(); ++k) {
        const int capture = lines.first + static_cast<int>(k);
        const int shown = BlockyShownPixel(origin, scale, capture);
        if (shown < axis.start || shown >= axis.End())
            continue;
        const bool line = (shown - axis.start) % axis.cell == axis.cell - 1;
        if (line != (lines.isLine[k] != 0))
            return false;
    }
    return true;
}

// The origins around guess that map the lines at scale, one for each way of mapping the axis:
// the mapping changes only where a pixel's edge meets a capture pixel's edge, so between two
// such origins any one stands for all.
std::vector<double> FittingOrigins(const LinePixels& lines, const GridAxis& axis, double guess, double scale)
{
    std::vector<double> edges;
    for (int p = axis.start - 1; p <= axis.End() + 1; ++p) {
        const double meet = 0.5 - scale * p;
        edges.push_back(meet - std::floor(meet));
    }
    std::sort(edges.begin(), edges.end());
    edges.push_back(edges.front() + 1);
    std::vector<double> fitting;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        if (edges[k + 1] - edges[k] < 1e-9)
            continue;
        const double between = 0.5 * (edges[k] + edges[k + 1]);
        for (double o = std::floor(guess - kOriginReach) + between; o <= guess + kOriginReach; o += 1)
            if (o >= guess - kOriginReach && MapsLines(lines, axis, o, scale))
                fitting.push_back(o);
    }
    std::sort(fitting.begin(), fitting.end());
    return fitting;
}

}  // namespace

bool FitBlockyZoom(const CxImage& image, const BoardPlacement& guess, const std::function<bool(int x, int y)>& onGridLine,
                   BlockyFit& fit)
{
    const double s = guess.scale;
    auto capture = [s](double origin, int p) { return origin + s * p; };
    const int left = static_cast<int>(std::floor(capture(guess.x, kAcross.start))) - kSpare;
    const int right = static_cast<int>(std::ceil(capture(guess.x, kAcross.End()))) + kSpare;
    const int top = static_cast<int>(std::floor(capture(guess.y, kDown.start))) - kSpare;
    const int bottom = static_cast<int>(std::ceil(capture(guess.y, kDown.End()))) + kSpare;
    if (left < 0 || top < 0 || right >= image.Width() || bottom >= image.Height())
        return false;
    // Each line is judged over the board's span on the other axis, short of its ends.
    const LinePixels columns = FindLines(left, right, top + 2 * kSpare, bottom - 2 * kSpare, true, onGridLine);
    const LinePixels rows = FindLines(top, bottom, left + 2 * kSpare, right - 2 * kSpare, false, onGridLine);

    fit = BlockyFit{};
    std::vector<BoardPlacement> middles;
    const int steps = static_cast<int>(std::lround(kScaleReach / kScaleStep));
    for (int k = -steps; k <= steps; ++k) {
        const double scale = s + k * kScaleStep;
        const std::vector<double> xs = FittingOrigins(columns, kAcross, guess.x, scale);
        const std::vector<double> ys = xs.empty() ? std::vector<double>{} : FittingOrigins(rows, kDown, guess.y, scale);
        if (ys.empty())
            continue;
        middles.push_back({xs[xs.size() / 2], ys[ys.size() / 2], scale, true});
        for (double x : xs)
            fit.across.push_back({x, scale});
        for (double y : ys)
            fit.down.push_back({y, scale});
    }
    if (middles.empty())
        return false;
    // The guess's zoom where it fits: the edges gave it as a whole percentage when they allowed
    // one, as zooms are.
    const auto atGuess = std::find_if(middles.begin(), middles.end(), [s](const BoardPlacement& p) { return p.scale == s; });
    fit.middle = atGuess != middles.end() ? *atGuess : middles[middles.size() / 2];
    return true;
}

std::vector<BlockyAxis> DistinctMappings(const std::vector<BlockyAxis>& mappings, int from, int length)
{
    std::vector<BlockyAxis> distinct;
    std::set<std::vector<int>> seen;
    std::vector<int> drawn(2 * static_cast<std::size_t>(length));
    for (const BlockyAxis& axis : mappings) {
        for (int i = 0; i < length; ++i) {
            drawn[2 * static_cast<std::size_t>(i)] = axis.CapturePixel(from + i);
            drawn[2 * static_cast<std::size_t>(i) + 1] = axis.Shown(from + i) - (from + i);
        }
        if (seen.insert(drawn).second)
            distinct.push_back(axis);
    }
    return distinct;
}
