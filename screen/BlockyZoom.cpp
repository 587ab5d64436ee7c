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

// Closer than this to a pixel's edge, a capture pixel's centre lies on it: a scaler may round it
// either way.
constexpr double kOnEdge = 1e-7;

// The zoom-1 pixel a capture pixel shows, and whether it lies on an edge (then it may show the
// one before).
int ShownAt(double origin, double scale, int capture, bool& onEdge)
{
    const double at = (capture + 0.5 - origin) / scale;
    const double nearest = std::round(at);
    onEdge = std::abs(at - nearest) < kOnEdge;
    return onEdge ? static_cast<int>(nearest) : static_cast<int>(std::floor(at));
}

// Whether the zoom from origin at scale shows a grid line at exactly the capture pixels that
// show one.
bool MapsLines(const LinePixels& lines, const GridAxis& axis, double origin, double scale)
{
    auto isLine = [&axis](int shown) {
        return shown >= axis.start && shown < axis.End() && (shown - axis.start) % axis.cell == axis.cell - 1;
    };
    for (std::size_t k = 0; k < lines.isLine.size(); ++k) {
        bool onEdge = false;
        const int shown = ShownAt(origin, scale, lines.first + static_cast<int>(k), onEdge);
        if (shown < axis.start || shown >= axis.End())
            continue;
        const bool seen = lines.isLine[k] != 0;
        if (isLine(shown) != seen && !(onEdge && isLine(shown - 1) == seen))
            return false;
    }
    return true;
}

// The origins around guess that map the lines at scale, one for each way of mapping the axis:
// the mapping changes only where a pixel's edge meets a capture pixel's edge, so between two
// such origins any one stands for all.
std::vector<double> FittingOrigins(const LinePixels& lines, const GridAxis& axis, double guess, double scale, bool onEdges)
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
        // Between two edges, or on the edge itself, where pixels may be rounded either way.
        const double at = onEdges ? edges[k] : 0.5 * (edges[k] + edges[k + 1]);
        for (double o = std::floor(guess - kOriginReach) + at; o <= guess + kOriginReach; o += 1)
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
        // The origins between edges first: the middle is one of them where there are any, so
        // that the whole capture is sampled clear of pixels a scaler may round either way.
        auto origins = [scale](const LinePixels& lines, const GridAxis& axis, double guess, double& middle) {
            std::vector<double> all = FittingOrigins(lines, axis, guess, scale, false);
            const std::vector<double> onEdges = FittingOrigins(lines, axis, guess, scale, true);
            const std::vector<double>& clear = all.empty() ? onEdges : all;
            middle = clear.empty() ? 0 : clear[clear.size() / 2];
            all.insert(all.end(), onEdges.begin(), onEdges.end());
            return all;
        };
        double middleX = 0, middleY = 0;
        const std::vector<double> xs = origins(columns, kAcross, guess.x, middleX);
        if (xs.empty())
            continue;
        const std::vector<double> ys = origins(rows, kDown, guess.y, middleY);
        if (ys.empty())
            continue;
        middles.push_back({middleX, middleY, scale, true});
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
    if (atGuess != middles.end()) {
        auto otherZoom = [s](const BlockyAxis& axis) { return axis.scale != s; };
        fit.across.erase(std::remove_if(fit.across.begin(), fit.across.end(), otherZoom), fit.across.end());
        fit.down.erase(std::remove_if(fit.down.begin(), fit.down.end(), otherZoom), fit.down.end());
    }
    return true;
}

AxisDrawing DrawingOf(const BlockyAxis& axis, int from, int length)
{
    AxisDrawing drawing;
    for (int p = from; p < from + length; ++p) {
        drawing.capture.push_back(axis.CapturePixel(p));
        drawing.shown.push_back(axis.Shown(p));
    }
    return drawing;
}

namespace {

// Of the capture pixels that may show [from, from + length), more on an edge than this are
// drawn one way only beyond the first ones: 2^3 drawings at most for each mapping.
constexpr int kMostEdgesBothWays = 3;

void AddDrawings(const BlockyAxis& axis, int from, int length, std::set<AxisDrawing>& drawings)
{
    const int first = axis.CapturePixel(from) - 1, last = axis.CapturePixel(from + length - 1) + 2;
    std::vector<int> shown;
    std::vector<std::size_t> edges;
    for (int capture = first; capture <= last; ++capture) {
        bool onEdge = false;
        shown.push_back(ShownAt(axis.origin, axis.scale, capture, onEdge));
        if (onEdge && static_cast<int>(edges.size()) < kMostEdgesBothWays)
            edges.push_back(shown.size() - 1);
    }
    for (unsigned ways = 0; ways < (1u << edges.size()); ++ways) {
        std::vector<int> drawn = shown;
        for (std::size_t e = 0; e < edges.size(); ++e)
            if (ways & (1u << e))
                --drawn[edges[e]];
        AxisDrawing drawing;
        for (int p = from; p < from + length; ++p) {
            // The first capture pixel that shows p, or the last before where none does.
            std::size_t at = 0;
            while (at + 1 < drawn.size() && drawn[at + 1] <= p && drawn[at] < p)
                ++at;
            drawing.capture.push_back(first + static_cast<int>(at));
            drawing.shown.push_back(drawn[at]);
        }
        drawings.insert(std::move(drawing));
    }
}

}  // namespace

std::vector<AxisDrawing> DrawingsOf(const std::vector<BlockyAxis>& mappings, int from, int length)
{
    std::set<AxisDrawing> drawings;
    for (const BlockyAxis& axis : mappings)
        AddDrawings(axis, from, length, drawings);
    return {drawings.begin(), drawings.end()};
}
