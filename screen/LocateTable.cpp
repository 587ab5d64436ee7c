#include "screen/LocateTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "screen/LumaPlane.h"
#include "screen/RecognitionGeometry.h"
#include "screen/Resample.h"

namespace bg = board_geometry;

namespace {

constexpr int kBlock = 4;               // the coarse search's block size
constexpr double kCoarseStep = 1.1;     // between the coarse search's zooms
constexpr int kMaxCandidates = 12;
constexpr double kMinLabelMatch = 0.7;  // correlation with the reference label
// A blocky zoom's label still correlates this well with the smooth one where it lies; a lead
// weaker than that is not worth the blocky search.
constexpr double kMinBlockyLabelLead = 0.45;
constexpr double kLabelCentreX = bg::kLabelTopLeft.x + bg::kLabelWidth / 2.0;
constexpr double kLabelCentreY = bg::kLabelTopLeft.y + bg::kLabelHeight / 2.0;

// A box at zoom 1, from the label's top-left.
struct LabelBox
{
    int left, top, right, bottom;
};
// The coarse search's look of the label: its lettering, brighter than the band round it; the
// label with a margin, left out of the band (the lettering's blur and the label's own edge); and
// the band, which must be plain.
constexpr LabelBox kLettering{4, 3, 44, 11};
constexpr LabelBox kLabelWithMargin{-6, -6, 54, 19};
constexpr LabelBox kPlainBand{-60, -20, 108, 34};
// The coarse search's zooms reach this far beyond the smallest and largest: a block mean
// rounds the label's size.
constexpr double kCoarseZoomSlack = 1.05;
// How much brighter the lettering must be than the band, and how even the band (standard
// deviation), in brightness on block means; the score's floor keeps a perfectly even band from
// outweighing the contrast.
constexpr double kMinLetteringContrast = 18;
constexpr double kMaxBandDeviation = 18;
constexpr double kDeviationFloor = 4;
// Candidates closer than this (in zoom-1 pixels at their zoom, and in log zoom) are one.
constexpr double kSamePlace = 30;
constexpr double kSameZoom = 0.05;

// The label search around a candidate: how far beyond its block it looks, and how much larger
// than the candidate's zoom a label may be.
constexpr int kLabelReach = kBlock + 4;
constexpr double kLabelSizeSlack = 1.12;
// Zooms tried around the candidate's: wide and coarse over the whole patch (every other place
// from 160%, where the label is large enough), then fine at half-pixel phases around the best;
// a blocky label at quarter-pixel phases over the wide range, as its zoom is only known from the
// smooth search's near miss.
constexpr double kWideZoomFrom = 0.94, kWideZoomTo = 1.06, kWideZoomStep = 0.03;
constexpr double kEveryOtherPlaceFrom = 1.6;
constexpr double kFineZoomFrom = 0.985, kFineZoomTo = 1.015, kFineZoomStep = 0.005;
constexpr double kBlockyZoomStep = 0.005;
constexpr int kFineReach = 2;
// The wide search's best must come this near the final threshold to be refined.
constexpr double kWideLabelMatch = kMinLabelMatch * 0.8;

// The rack strip's edges: the label's zoom is good to this fraction, so the edges are looked
// for that far (and a few pixels more) from where it puts them, and a zoom from the edges that
// differs more is not the board's. Along the strip's top, its width between these (zoom 1),
// clear of its ends.
constexpr double kLabelZoomError = 0.05;
constexpr double kLabelZoomErrorAlong = 0.04;
constexpr int kEdgeSlack = 3;
constexpr int kStripProfileLeft = 20, kStripProfileRight = 340;
// The strip's rows below its top edge that its ends are measured on (zoom 1).
constexpr double kStripRowsDown = 5;
// A zoom from the edges beyond the range by more than 3% is not the board's.
constexpr double kZoomBelowRange = 0.97, kZoomAboveRange = 1.03;
// Below this from 100%, the label alone gives exactly 100%.
constexpr double kNearOneZoom = 0.02;

struct Candidate
{
    double score = 0;
    int u = 0, v = 0;  // the label's top-left in blocks
    double scale = 1;
};

double Mean(double sum, double n) { return n > 0 ? sum / n : 0; }

// The label lies in a plain dark band: a box around it (less a margin) is even, the label's
// lettering is brighter. Evaluated on block means in constant time per place.
std::vector<Candidate> CoarseCandidates(const LumaPlane& coarse)
{
    const BoxSums sums(coarse);
    std::vector<Candidate> found;
    for (double s = kMinZoom / kCoarseZoomSlack; s <= kMaxZoom * kCoarseZoomSlack; s *= kCoarseStep) {
        const double k = s / kBlock;
        auto c = [k](int ref) { return static_cast<int>(std::lround(ref * k)); };
        const int lx0 = c(kLettering.left), lx1 = std::max(c(kLettering.right), lx0 + 1);
        const int ly0 = c(kLettering.top), ly1 = std::max(c(kLettering.bottom), ly0 + 1);
        const int ex0 = c(kLabelWithMargin.left) - 1, ex1 = c(kLabelWithMargin.right) + 1;
        const int ey0 = c(kLabelWithMargin.top) - 1, ey1 = c(kLabelWithMargin.bottom) + 1;
        const int hx0 = c(kPlainBand.left), hx1 = c(kPlainBand.right), hy0 = c(kPlainBand.top), hy1 = c(kPlainBand.bottom);
        const double nl = (lx1 - lx0) * (ly1 - ly0);
        const double nr = (hx1 - hx0) * (hy1 - hy0) - (ex1 - ex0) * (ey1 - ey0);
        // Every other place across (and down, once the label is some blocks tall): the label
        // search that follows reaches further than that.
        const int down = s < 1 ? 1 : 2;
        for (int v = -hy0; v + hy1 <= coarse.height; v += down)
            for (int u = -hx0; u + hx1 <= coarse.width; u += 2) {
                const double meanL = Mean(sums.SumInside(u + lx0, v + ly0, u + lx1, v + ly1), nl);
                const double sumE = sums.SumInside(u + ex0, v + ey0, u + ex1, v + ey1);
                const double sumR = sums.SumInside(u + hx0, v + hy0, u + hx1, v + hy1) - sumE;
                const double meanR = Mean(sumR, nr);
                const double contrast = meanL - meanR;
                if (contrast < kMinLetteringContrast)
                    continue;
                const double squaresR = sums.SquareSumInside(u + hx0, v + hy0, u + hx1, v + hy1)
                    - sums.SquareSumInside(u + ex0, v + ey0, u + ex1, v + ey1);
                const double deviation = std::sqrt(std::max(0.0, Mean(squaresR, nr) - meanR * meanR));
                if (deviation > kMaxBandDeviation)
                    continue;
                found.push_back({contrast / (deviation + kDeviationFloor), u, v, s});
            }
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<Candidate> kept;
    for (const Candidate& c : found) {
        const bool near = std::any_of(kept.begin(), kept.end(), [&](const Candidate& k) {
            return std::abs(k.u - c.u) * kBlock < kSamePlace * k.scale && std::abs(k.v - c.v) * kBlock < kSamePlace * k.scale
                && std::abs(std::log(k.scale / c.scale)) < kSameZoom;
        });
        if (!near)
            kept.push_back(c);
        if (static_cast<int>(kept.size()) == kMaxCandidates)
            break;
    }
    return kept;
}

// The reference label at one zoom, less its mean.
struct LabelTemplate
{
    double scale = 1;
    double phaseX = 0, phaseY = 0;  // where the label starts inside the template's first pixel
    int width = 0, height = 0;
    std::vector<float> values;
    double norm = 0;
};

LabelTemplate MakeTemplate(const CxImage& label, double scale, double phaseX, double phaseY, ScaleFilter filter)
{
    LabelTemplate t;
    t.scale = scale;
    t.phaseX = phaseX;
    t.phaseY = phaseY;
    CxImage scaled;
    if (!RenderScaled(label, scale, phaseX, phaseY, filter, scaled))
        return t;
    const LumaPlane plane = RegionLuma(scaled, 0, 0, scaled.Width(), scaled.Height());
    t.width = plane.width;
    t.height = plane.height;
    double mean = 0;
    for (float v : plane.values)
        mean += v;
    mean /= static_cast<double>(plane.values.size());
    t.values.reserve(plane.values.size());
    for (float v : plane.values) {
        t.values.push_back(static_cast<float>(v - mean));
        t.norm += (v - mean) * (v - mean);
    }
    t.norm = std::sqrt(t.norm);
    return t;
}

// Normalised correlation of the template with the patch at (x, y) of the patch; -1 outside.
double Correlation(const LumaPlane& patch, const LabelTemplate& t, int x, int y)
{
    if (t.norm <= 0 || x < 0 || y < 0 || x + t.width > patch.width || y + t.height > patch.height)
        return -1;
    double dot = 0, sum = 0, squares = 0;
    for (int j = 0; j < t.height; ++j) {
        const float* row = &patch.values[static_cast<std::size_t>(y + j) * static_cast<std::size_t>(patch.width) + static_cast<std::size_t>(x)];
        const float* tr = &t.values[static_cast<std::size_t>(j) * static_cast<std::size_t>(t.width)];
        // Rows in single precision (a few hundred terms), the whole in double.
        float rowDot = 0, rowSum = 0, rowSquares = 0;
        for (int i = 0; i < t.width; ++i) {
            rowDot += tr[i] * row[i];
            rowSum += row[i];
            rowSquares += row[i] * row[i];
        }
        dot += rowDot;
        sum += rowSum;
        squares += rowSquares;
    }
    const double n = static_cast<double>(t.width) * t.height;
    const double variance = squares - sum * sum / n;
    return variance > 1e-6 ? dot / (t.norm * std::sqrt(variance)) : -1;
}

struct LabelMatch
{
    double score = -1;
    double centreX = 0, centreY = 0;  // in capture pixel edges
    double scale = 1;
};

// The best place of the label at zooms around the candidate's, to a fraction of a pixel. A
// blocky zoom below 100% drops whole rows and columns of the label's thin lettering, which no
// smooth template matches well: with blocky set the label is drawn the same blocky way, at
// the zooms and quarter-pixel phases around the smooth search's best place.
LabelMatch MatchLabel(const CxImage& image, const CxImage& label, const Candidate& c, bool blocky)
{
    const int reach = kLabelReach;
    const int x0 = c.u * kBlock - reach, y0 = c.v * kBlock - reach;
    const int maxW = static_cast<int>(std::ceil(bg::kLabelWidth * c.scale * kLabelSizeSlack)) + 2;
    const int maxH = static_cast<int>(std::ceil(bg::kLabelHeight * c.scale * kLabelSizeSlack)) + 2;
    const int left = std::max(0, x0), top = std::max(0, y0);
    const LumaPlane patch = RegionLuma(image, left, top, x0 + 2 * reach + maxW - left, y0 + 2 * reach + maxH - top);
    LabelMatch best;
    LabelTemplate bestTemplate;
    int bx = 0, by = 0;
    auto search = [&](double scale, int xa, int xb, int ya, int yb, double phaseX = 0, double phaseY = 0, int step = 1,
                      ScaleFilter filter = ScaleFilter::Area) {
        LabelTemplate t = MakeTemplate(label, scale, phaseX, phaseY, filter);
        bool better = false;
        for (int y = ya; y <= yb; y += step)
            for (int x = xa; x <= xb; x += step) {
                const double r = Correlation(patch, t, x, y);
                if (r > best.score) {
                    best.score = r;
                    bx = x;
                    by = y;
                    better = true;
                }
            }
        if (better)
            bestTemplate = std::move(t);
    };
    for (double f = kWideZoomFrom; f <= kWideZoomTo + 0.001; f += kWideZoomStep)
        search(c.scale * f, 0, patch.width, 0, patch.height, 0, 0, c.scale >= kEveryOtherPlaceFrom ? 2 : 1);
    if (best.score < (blocky ? kMinBlockyLabelLead : kWideLabelMatch))
        return best;
    const double found = bestTemplate.scale;
    const int cx = bx, cy = by;
    if (blocky) {
        for (double f = kWideZoomFrom; f <= kWideZoomTo + 0.0001; f += kBlockyZoomStep)
            for (double phaseX : {0.0, 0.25, 0.5, 0.75})
                for (double phaseY : {0.0, 0.25, 0.5, 0.75})
                    search(found * f, cx - kFineReach, cx + kFineReach, cy - kFineReach, cy + kFineReach, phaseX, phaseY, 1,
                           ScaleFilter::Nearest);
    } else {
        for (double f = kFineZoomFrom; f <= kFineZoomTo + 0.0001; f += kFineZoomStep)
            for (double phaseX : {0.0, 0.5})
                for (double phaseY : {0.0, 0.5})
                    search(found * f, cx - kFineReach, cx + kFineReach, cy - kFineReach, cy + kFineReach, phaseX, phaseY);
    }
    if (best.score < kMinLabelMatch)
        return best;
    // A parabola through the neighbours of the peak.
    auto offset = [](double before, double at, double after) {
        const double d = before - 2 * at + after;
        return d < 0 ? std::clamp(0.5 * (before - after) / d, -0.5, 0.5) : 0.0;
    };
    const double dx = offset(Correlation(patch, bestTemplate, bx - 1, by), best.score,
                             Correlation(patch, bestTemplate, bx + 1, by));
    const double dy = offset(Correlation(patch, bestTemplate, bx, by - 1), best.score,
                             Correlation(patch, bestTemplate, bx, by + 1));
    best.scale = bestTemplate.scale;
    best.centreX = left + bx + dx + bestTemplate.phaseX + bg::kLabelWidth * best.scale / 2;
    best.centreY = top + by + dy + bestTemplate.phaseY + bg::kLabelHeight * best.scale / 2;
    return best;
}

// A step along a profile: the run of rises (or falls) around it, [lo, hi] as indices of the
// profile, and its place from the run's centroid: exact for a step blurred by any symmetric
// spread. The step taken is the first run reaching half the largest (firstStrong) or the
// largest run. Positions are pixel edges: value i sits in [i, i + 1), so the step between
// values i - 1 and i lies at i.
// A strong step reaches this share of the largest; a step's run goes on while the rise stays
// above this share of its peak.
constexpr double kStrongStep = 0.5;
constexpr double kStepRunFloor = 0.1;
// A pixel showing less than this share of either side is wholly the other's.
constexpr double kSharpPart = 0.1;

struct Step
{
    std::size_t lo = 0, hi = 0;
    double at = 0;
};

bool FindStep(const std::vector<float>& profile, int first, bool rising, bool firstStrong, double minStep, Step& step)
{
    const std::size_t n = profile.size();
    if (n < 3)
        return false;
    std::vector<double> g(n, 0.0);
    double top = 0;
    std::size_t peak = 0;
    for (std::size_t i = 1; i < n; ++i) {
        g[i] = rising ? profile[i] - profile[i - 1] : profile[i - 1] - profile[i];
        if (g[i] > top) {
            top = g[i];
            peak = i;
        }
    }
    if (top < minStep)
        return false;
    if (firstStrong) {
        for (std::size_t i = 1; i < n; ++i)
            if (g[i] >= kStrongStep * top) {
                peak = i;
                break;
            }
        // The run's own peak.
        while (peak + 1 < n && g[peak + 1] > g[peak])
            ++peak;
    }
    if (g[peak] < minStep)
        return false;
    const double floor = kStepRunFloor * g[peak];
    std::size_t lo = peak, hi = peak;
    while (lo > 1 && g[lo - 1] > floor)
        --lo;
    while (hi + 1 < n && g[hi + 1] > floor)
        ++hi;
    double weight = 0, moment = 0;
    for (std::size_t i = lo; i <= hi; ++i) {
        weight += g[i];
        moment += g[i] * static_cast<double>(first + static_cast<int>(i));
    }
    step = {lo, hi, moment / weight};
    return true;
}

// The place of a step from the frame's level to the ground's, from how much of the ground
// each pixel of its run shows. Unlike the centroid it stays exact when the frame is so thin
// that the step onto the frame from outside blurs into this one (the ends of the strip at
// small zooms): what lies below the frame's level counts as frame. sharp: every pixel shows
// one side or the other, as a blocky zoom draws every edge, so the step is only known to the
// pixel.
double StepBetweenLevels(const std::vector<float>& profile, int first, bool rising, const Step& step, double frame,
                         double ground, bool& sharp)
{
    sharp = false;
    if (ground - frame < 1 || step.lo < 1)
        return step.at;
    double shown = 0;
    sharp = true;
    for (std::size_t i = step.lo - 1; i <= step.hi; ++i) {
        const double part = std::max(0.0, (profile[i] - frame) / (ground - frame));
        sharp = sharp && (part < kSharpPart || part > 1 - kSharpPart);
        shown += part;
    }
    return rising ? first + static_cast<double>(step.hi) + 1 - shown : first + static_cast<double>(step.lo) - 1 + shown;
}

float MedianOf(std::vector<float> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

bool Inside(const CxImage& image, int x0, int y0, int x1, int y1)
{
    return x0 >= 0 && y0 >= 0 && x1 <= image.Width() && y1 <= image.Height() && x1 > x0 && y1 > y0;
}

// Mean brightness of each row (alongX == false) or each column of the rectangle, clipped to
// the picture (first gets the first row's or column's place); empty when little is left.
std::vector<float> Profile(const CxImage& image, int x0, int y0, int x1, int y1, bool alongX, int& first)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.Width());
    y1 = std::min(y1, image.Height());
    first = alongX ? x0 : y0;
    if (x1 - x0 < 3 || y1 - y0 < 1 || (!alongX && y1 - y0 < 3))
        return {};
    const LumaPlane plane = RegionLuma(image, x0, y0, x1 - x0, y1 - y0);
    std::vector<float> profile(static_cast<std::size_t>(alongX ? plane.width : plane.height), 0.0f);
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            profile[static_cast<std::size_t>(alongX ? x : y)] += plane.At(x, y);
    const float n = static_cast<float>(alongX ? plane.height : plane.width);
    for (float& v : profile)
        v /= n;
    return profile;
}

constexpr double kMinEdgeStep = 50;  // frame to rack ground and back, in brightness

// From the label's match: the top edge and both ends of the rack ground strip.
LocateOutcome RefineOnEdges(const CxImage& image, const LabelMatch& label, BoardPlacement& placement)
{
    const double s = label.scale;
    const double ox = label.centreX - kLabelCentreX * s;
    const double oy = label.centreY - kLabelCentreY * s;
    placement = {ox, oy, s};
    // The label's zoom is good to a few percent: wide windows, and the first rise below the
    // frame band (from 323 to 352) is the rack ground's top, whatever the tiles below show.
    const int slack = kEdgeSlack + static_cast<int>(std::ceil(kLabelZoomError * (bg::kRackGroundTop - kLabelCentreY) * s));
    const int topGuess = static_cast<int>(std::floor(oy + bg::kRackGroundTop * s));
    int y0 = 0;
    std::vector<float> column;
    Step top;
    auto topAround = [&](int centre, int reach) {
        column = Profile(image, static_cast<int>(ox + kStripProfileLeft * s), centre - reach,
                         static_cast<int>(ox + kStripProfileRight * s), centre + reach, false, y0);
        if (column.empty())
            return LocateOutcome::OutsidePicture;
        return FindStep(column, y0, true, true, kMinEdgeStep, top) ? LocateOutcome::Found : LocateOutcome::NotFound;
    };
    // Once found, the step again from a window centred on it: at a window's end a step is cut
    // short, and its place with it.
    LocateOutcome topFound = topAround(topGuess, slack);
    if (topFound == LocateOutcome::Found)
        topFound = topAround(static_cast<int>(std::floor(top.at)), kEdgeSlack + static_cast<int>(std::ceil(kEdgeSlack * s)));
    if (topFound != LocateOutcome::Found)
        return topFound;
    const float frameLevel = MedianOf({column.begin(), column.begin() + static_cast<std::ptrdiff_t>(top.lo)});
    const int rowA = static_cast<int>(std::ceil(top.at + 0.5));
    const int rowB = std::max(rowA + 1, static_cast<int>(std::floor(top.at + kStripRowsDown * s - 0.5)));
    // Along the strip's rows nothing but the frame and the plain ground round the ends.
    const int xSlack = kEdgeSlack + static_cast<int>(std::ceil(kLabelZoomErrorAlong * (kLabelCentreX + bg::kCaptureWidth) * s));
    const int leftGuess = static_cast<int>(std::floor(ox + bg::kRackGroundLeft * s));
    const int rightGuess = static_cast<int>(std::floor(ox + bg::kRackGroundRight * s));
    auto end = [&](int guess, bool rising, double& at, float& groundLevel, bool& sharp) {
        int first = 0;
        const auto row = Profile(image, guess - xSlack, rowA, guess + xSlack, rowB, true, first);
        if (row.empty())
            return LocateOutcome::OutsidePicture;
        Step step;
        if (!FindStep(row, first, rising, false, kMinEdgeStep, step))
            return LocateOutcome::NotFound;
        const auto groundSide = rising ? std::vector<float>(row.begin() + static_cast<std::ptrdiff_t>(step.hi), row.end())
                                       : std::vector<float>(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(step.lo));
        groundLevel = MedianOf(groundSide);
        at = StepBetweenLevels(row, first, rising, step, frameLevel, groundLevel, sharp);
        return LocateOutcome::Found;
    };
    double left = 0, right = 0;
    float groundLevel = 0, groundAtRight = 0;
    bool leftSharp = false, rightSharp = false, topSharp = false;
    const LocateOutcome leftEnd = end(leftGuess, true, left, groundLevel, leftSharp);
    if (leftEnd != LocateOutcome::Found)
        return leftEnd;
    const LocateOutcome rightEnd = end(rightGuess, false, right, groundAtRight, rightSharp);
    if (rightEnd != LocateOutcome::Found)
        return rightEnd;
    // The top edge by the same measure, now that the ground's level is known: whatever the
    // rack shows below the strip does not pull it.
    const double groundTop = StepBetweenLevels(column, y0, true, top, frameLevel, groundLevel, topSharp);
    constexpr double kStripLength = bg::kRackGroundRight - bg::kRackGroundLeft;
    double scale = (right - left) / kStripLength;
    if (std::abs(scale - s) > kLabelZoomErrorAlong * s || scale < kMinZoom * kZoomBelowRange || scale > kMaxZoom * kZoomAboveRange)
        return LocateOutcome::NotFound;
    // Edges known only to the pixel leave the zoom uncertain by a pixel over the strip's
    // length, enough to misplace the far cells: zooms are whole percentages, so the nearest
    // one within that, and the origin halfway between what either end allows.
    const double percent = std::round(scale * 100) / 100;
    const bool blocky = leftSharp && rightSharp && topSharp;
    if (blocky && std::abs(percent - scale) <= 1.0 / kStripLength) {
        scale = percent;
        placement = {0.5 * (left - bg::kRackGroundLeft * scale + right - bg::kRackGroundRight * scale),
                     groundTop - bg::kRackGroundTop * scale, scale};
    } else {
        placement = {left - bg::kRackGroundLeft * scale, groundTop - bg::kRackGroundTop * scale, scale};
    }
    placement.blocky = blocky;
    // The whole board and the label must be inside, with a pixel to spare for sampling.
    if (!Inside(image, static_cast<int>(std::floor(placement.x)) - 1, static_cast<int>(std::floor(placement.y + kLabelCentreY * scale)),
                static_cast<int>(std::ceil(placement.x + bg::kCaptureWidth * scale)) + 1,
                static_cast<int>(std::ceil(placement.y + bg::kCaptureHeight * scale)) + 1))
        return LocateOutcome::OutsidePicture;
    return LocateOutcome::Found;
}

}  // namespace

LocateOutcome LocateTable(const CxImage& image, const CxImage& label, BoardPlacement& placement)
{
    if (image.IsEmpty() || label.IsEmpty())
        return LocateOutcome::NotFound;
    const LumaPlane coarse = BlockLuma(image, kBlock);
    const std::vector<Candidate> candidates = CoarseCandidates(coarse);
    LocateOutcome outcome = LocateOutcome::NotFound;
    // Smooth labels first; the blocky search only where no label was found that way.
    for (const bool blocky : {false, true})
        for (const Candidate& candidate : candidates) {
            if (outcome != LocateOutcome::NotFound && blocky)
                break;
            const LabelMatch match = MatchLabel(image, label, candidate, blocky);
            if (match.score < kMinLabelMatch)
                continue;
            BoardPlacement found;
            const LocateOutcome result = RefineOnEdges(image, match, found);
            if (result == LocateOutcome::Found) {
                placement = found;
                return result;
            }
            if (outcome != LocateOutcome::NotFound)
                continue;
            // The label alone: good to a few pixels, and at 100% (where its zoom is taken to be
            // exactly that) to the pixel.
            const double zoom = std::abs(match.scale - 1) < kNearOneZoom ? 1.0 : match.scale;
            placement = {match.centreX - kLabelCentreX * zoom, match.centreY - kLabelCentreY * zoom, zoom};
            if (zoom == 1.0)
                placement = BoardPlacement::At(placement.Origin());
            outcome = result == LocateOutcome::OutsidePicture ? result : LocateOutcome::EdgesHidden;
        }
    return outcome;
}
