#include "screen/BoardReader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "screen/BlockyZoom.h"
#include "screen/DisplayP3.h"
#include "screen/ImagePixels.h"
#include "screen/RecognitionGeometry.h"
#include "screen/Recognition.h"
#include "screen/Resample.h"
#include "screen/SheetTemplates.h"

namespace bg = board_geometry;

namespace {

constexpr int kBoardSize = 15;
constexpr int kRackTileWidth = bg::kRackTileWidth, kRackTileHeight = bg::kRackTileHeight;
// Acceptance of a cell: the root mean square difference from its picture, the pixels that
// differ outright (something lies over it), and how much closer it is to that picture than to
// the next best.
constexpr double kMaxRms = 32;
constexpr int kOutlierStep = 90;
constexpr int kMaxOutliers = 4;
constexpr double kMinMargin = 0.35;
// Plain ground (an empty cell, an empty rack slot) has little to blur: it must show the
// ground's very colour, not a window's or a panel's that comes near it.
constexpr double kMaxGroundRms = 14;
constexpr double kMaxColourResidual = 16;
// A grid line's pixel in a blocky zoom, after the colour correction.
constexpr double kMaxGridLineDifference = 14;
// The most drawings of one place a blocky reading looks at (a few milliseconds).
constexpr std::size_t kMostBlockyViews = 128;
// The plain dark band round the "Options" label, from the board origin at zoom 1: one of the
// three plain areas whose colours fit the capture's to the reference ones.
constexpr int kBandLeft = 430, kBandTop = -75, kBandWidth = 50, kBandHeight = 60;
// The other two: the frame's rows below the rack and the rack ground's rows above the tiles,
// each short of the board's sides by an inset that keeps them clear of its corners.
constexpr int kStripInset = 10;
constexpr int kFrameRowsTop = bg::kCaptureHeight - 3, kFrameRowsBottom = bg::kCaptureHeight - 1;
constexpr int kRackGroundRowsTop = bg::kRackGroundTop + 1, kRackGroundRowsBottom = bg::kRackLine - 1;
// The fit's gain per channel: what a display's profile or gamma changes, no more.
constexpr double kMinGain = 0.7, kMaxGain = 1.45;
// Below this spread of the three colours in a channel no line fits them.
constexpr double kMinColourSpread = 1;
// Where a sheet picture shows its plain colour (ground, frame, hidden board), from its corner.
constexpr int kPlainX = 5, kPlainY = 5;
// The board is hidden when 8 tenths of every other cell's middle show the hidden colour (the sum
// of the three channels' differences below kMaxHiddenDifference).
constexpr ImagePoint kCellMiddle{11, 10};
constexpr float kMaxHiddenDifference = 60;
constexpr int kHiddenTenths = 8;
// A grid line is the last kGridLine pixels of a cell; the band beside it, from kBesideFrom to
// kBesideTo before the cell's end, is plain ground. The line must show at least kMinLineContrast
// of the reference's contrast against it.
constexpr int kGridLine = 2, kBesideFrom = 5, kBesideTo = 3;
constexpr double kMinLineContrast = 0.4;
// The player's colour spot: a channel above kSpotOn is lit, below kSpotOff dark; between is
// neither.
constexpr int kSpotOn = 110, kSpotOff = 90;
// Round the region brought from Display P3, for the sampling's neighbours.
constexpr int kDisplayP3Margin = 2;

float Median(std::vector<float>& values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The per-channel median colour of a rectangle of a zoom-1 picture.
std::array<float, 3> MedianColour(const FloatImage& picture, int x0, int y0, int x1, int y1)
{
    std::array<float, 3> colour{};
    for (int k = 0; k < 3; ++k) {
        std::vector<float> values;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                values.push_back(picture.At(x, y)[k]);
        colour[static_cast<std::size_t>(k)] = Median(values);
    }
    return colour;
}

std::array<float, 3> ColourOf(Rgb c) { return {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue)}; }

// Per channel, the straight line from the colours seen to the reference colours of the
// label's band, the frame and the rack ground; false when no line fits them (something lies
// over them, or the colours are beyond what a display changes).
bool FitColours(const std::array<std::array<float, 3>, 3>& seen, const std::array<std::array<float, 3>, 3>& wanted,
                std::array<float, 3>& gain, std::array<float, 3>& offset)
{
    for (std::size_t k = 0; k < 3; ++k) {
        double mx = 0, my = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            mx += seen[i][k];
            my += wanted[i][k];
        }
        mx /= 3;
        my /= 3;
        double sxy = 0, sxx = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            sxy += (seen[i][k] - mx) * (wanted[i][k] - my);
            sxx += (seen[i][k] - mx) * (seen[i][k] - mx);
        }
        if (sxx < kMinColourSpread)
            return false;
        const double a = sxy / sxx;
        const double b = my - a * mx;
        if (a < kMinGain || a > kMaxGain)
            return false;
        for (std::size_t i = 0; i < 3; ++i)
            if (std::abs(a * seen[i][k] + b - wanted[i][k]) > kMaxColourResidual)
                return false;
        gain[k] = static_cast<float>(a);
        offset[k] = static_cast<float>(b);
    }
    return true;
}

void Correct(FloatImage& picture, const std::array<float, 3>& gain, const std::array<float, 3>& offset)
{
    for (std::size_t i = 0; i < picture.rgb.size(); ++i)
        picture.rgb[i] = gain[i % 3] * picture.rgb[i] + offset[i % 3];
}

struct Difference
{
    double ssd = 0;
    int outliers = 0;
};

// Whether the capture's pixel differs outright from the template's pixels around its place:
// a pixel the zoom moved by one is no outlier, a pointer or a window over the cell is.
bool IsOutlier(const float* p, const FloatImage& b, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int bx = x + dx, by = y + dy;
            if (bx < 0 || by < 0 || bx >= b.width || by >= b.height)
                continue;
            const float* q = b.At(bx, by);
            if (std::abs(p[0] - q[0]) <= kOutlierStep && std::abs(p[1] - q[1]) <= kOutlierStep
                && std::abs(p[2] - q[2]) <= kOutlierStep)
                return false;
        }
    return true;
}

// The sum of squared differences of b and a's rectangle at (ax, ay). It stops, with the sum so
// far, once the sum reaches stopAt: the sum only grows, so the whole would be no less.
double SumOfSquares(const FloatImage& a, int ax, int ay, const FloatImage& b,
                    double stopAt = std::numeric_limits<double>::infinity())
{
    double ssd = 0;
    for (int y = 0; y < b.height && ssd < stopAt; ++y) {
        const float* p = a.At(ax, ay + y);
        const float* q = b.At(0, y);
        float rowSsd = 0;
        for (int x = 0; x < 3 * b.width; x += 3) {
            const float e0 = p[x] - q[x], e1 = p[x + 1] - q[x + 1], e2 = p[x + 2] - q[x + 2];
            rowSsd += e0 * e0 + e1 * e1 + e2 * e2;
        }
        ssd += rowSsd;
    }
    return ssd;
}

// The pixels of a's rectangle at (ax, ay) that differ outright from b.
int Outliers(const FloatImage& a, int ax, int ay, const FloatImage& b)
{
    int outliers = 0;
    // The outermost ring depends on the neighbours and on how the zoom rounded them.
    for (int y = 1; y < b.height - 1; ++y) {
        const float* p = a.At(ax, ay + y);
        const float* q = b.At(0, y);
        for (int x = 3; x < 3 * (b.width - 1); x += 3) {
            const float e0 = p[x] - q[x], e1 = p[x + 1] - q[x + 1], e2 = p[x + 2] - q[x + 2];
            if ((std::abs(e0) > kOutlierStep || std::abs(e1) > kOutlierStep || std::abs(e2) > kOutlierStep)
                && IsOutlier(p + x, b, x / 3, y))
                ++outliers;
        }
    }
    return outliers;
}

// The root mean square difference inside the picture's outermost ring, which shows the
// neighbours as the zoom rounded them.
double InnerRms(const FloatImage& capture, ImagePoint at, const FloatImage& reference)
{
    double ssd = 0;
    for (int y = 1; y < reference.height - 1; ++y)
        for (int x = 1; x < reference.width - 1; ++x) {
            const float* p = capture.At(at.x + x, at.y + y);
            const float* q = reference.At(x, y);
            for (int k = 0; k < 3; ++k)
                ssd += (p[k] - q[k]) * (p[k] - q[k]);
        }
    return std::sqrt(ssd / (3.0 * (reference.width - 2) * (reference.height - 2)));
}

double Rms(const Difference& d, int width, int height)
{
    return std::sqrt(d.ssd / (3.0 * width * height));
}

double Distance(const FloatImage& a, const FloatImage& b)
{
    return SumOfSquares(a, 0, 0, b);
}

struct Candidate
{
    int column, row;
};

// Where one cell or rack slot is looked at: a zoom-1 picture that holds it at `at`, and the
// sheet's pictures drawn as that picture was sampled.
struct View
{
    const FloatImage& picture;
    ImagePoint at;
    std::function<const FloatImage&(Candidate)> sheet;
};

// Of the candidates, the nearest, and whether the picture shows it for sure: close to it, with
// no pixel that differs outright, and clearly on its side of the way to the next best.
struct Choice
{
    int best = -1;
    bool sure = false;
};

Choice Choose(const View& view, const std::vector<Candidate>& candidates)
{
    int best = -1, second = -1;
    double bestSsd = 0, secondSsd = 0;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        // One no nearer than the second nearest so far is neither: its sum may stop there.
        const double stopAt = second >= 0 ? secondSsd : std::numeric_limits<double>::infinity();
        const double ssd =
            SumOfSquares(view.picture, view.at.x, view.at.y, view.sheet(candidates[static_cast<std::size_t>(i)]), stopAt);
        if (best < 0 || ssd < bestSsd) {
            second = best;
            secondSsd = bestSsd;
            best = i;
            bestSsd = ssd;
        } else if (second < 0 || ssd < secondSsd) {
            second = i;
            secondSsd = ssd;
        }
    }
    if (best < 0)
        return {};
    const FloatImage& bestT = view.sheet(candidates[static_cast<std::size_t>(best)]);
    // Only the nearest one's outliers count.
    const Difference bestD = {bestSsd, Outliers(view.picture, view.at.x, view.at.y, bestT)};
    const double rms = Rms(bestD, bestT.width, bestT.height);
    bool clear = true;
    if (second >= 0) {
        const double apart = Distance(bestT, view.sheet(candidates[static_cast<std::size_t>(second)]));
        clear = secondSsd - bestSsd >= kMinMargin * apart;
    }
    const bool sure = rms <= kMaxRms && bestD.outliers <= kMaxOutliers && clear;
    return {best, sure};
}

std::string CellName(int row, int col)
{
    return "row " + std::to_string(row + 1) + " col " + std::to_string(col + 1);
}

// The board is hidden (between games) when most of its cells show the hidden colour.
bool IsHidden(const FloatImage& capture, const CxImage& sheet)
{
    const Rgb hidden = PixelAt(sheet, kSheetHidden * bg::kCellWidth + kPlainX, kPlainY);
    int near = 0, total = 0;
    for (int row = 0; row < kBoardSize; row += 2)
        for (int col = 0; col < kBoardSize; col += 2) {
            const ImagePoint c = bg::CellCorner(row, col);
            const float* p = capture.At(c.x + kCellMiddle.x, c.y + kCellMiddle.y);
            const float d = std::abs(p[0] - hidden.red) + std::abs(p[1] - hidden.green) + std::abs(p[2] - hidden.blue);
            near += d < kMaxHiddenDifference ? 1 : 0;
            ++total;
        }
    return near * 10 >= total * kHiddenTenths;
}

// An empty cell must show both its grid lines (the columns at its right, the rows at its
// bottom) darker than the ground inside, as the reference does at this zoom: a plain window or
// panel lying over the board may have the ground's colour, not its lines.
bool ShowsGridLines(const FloatImage& capture, ImagePoint at, const FloatImage& reference)
{
    constexpr int w = bg::kCellWidth, h = bg::kCellHeight;
    // The mean colour of the band [a, b) across (columns) or down (rows) of a cell picture.
    auto band = [](const FloatImage& picture, ImagePoint corner, bool columns, int a, int b) {
        std::array<double, 3> sum{};
        int n = 0;
        for (int j = 0; j < (columns ? h - 1 : b - a); ++j)
            for (int i = 0; i < (columns ? b - a : w - 1); ++i) {
                const float* p = picture.At(corner.x + (columns ? a + i : i), corner.y + (columns ? j : a + j));
                for (std::size_t k = 0; k < 3; ++k)
                    sum[k] += p[k];
                ++n;
            }
        for (double& v : sum)
            v /= n;
        return sum;
    };
    for (const bool columns : {true, false}) {
        const int end = columns ? w : h;
        const auto seenLine = band(capture, at, columns, end - kGridLine, end);
        const auto seenBeside = band(capture, at, columns, end - kBesideFrom, end - kBesideTo);
        const auto wantedLine = band(reference, {0, 0}, columns, end - kGridLine, end);
        const auto wantedBeside = band(reference, {0, 0}, columns, end - kBesideFrom, end - kBesideTo);
        double dot = 0, norm = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double wanted = wantedLine[k] - wantedBeside[k];
            dot += (seenLine[k] - seenBeside[k]) * wanted;
            norm += wanted * wanted;
        }
        if (dot < kMinLineContrast * norm)
            return false;
    }
    return true;
}

// What one cell shows, when it is sure.
struct CellReading
{
    bool sure = false;
    char letter = ' ';
    std::optional<TileColour> colour;  // a tile's
    char bonus = 0;
    bool operator==(const CellReading&) const = default;
};

CellReading ReadCell(const View& view)
{
    std::vector<Candidate> kinds{{kSheetEmpty, 0}, {kSheetBonus, 0}};
    for (int colour = 0; colour < bg::kColours; ++colour)
        kinds.push_back({kSheetBareTile, colour});
    // The kind first: ground, bonus square, or a tile of one of the colours.
    const Choice kind = Choose(view, kinds);
    if (kind.best == 0 || kind.best == 1) {
        const Candidate c = kinds[static_cast<std::size_t>(kind.best)];
        const FloatImage& reference = view.sheet(c);
        const bool plain = c.column != kSheetEmpty || InnerRms(view.picture, view.at, reference) <= kMaxGroundRms;
        if (kind.sure && plain && ShowsGridLines(view.picture, view.at, reference))
            return {true, ' ', std::nullopt, static_cast<char>(kind.best == 1 ? 1 : 0)};
    } else if (kind.best > 1) {
        const int colour = kinds[static_cast<std::size_t>(kind.best)].row;
        std::vector<Candidate> tiles{{kSheetBareTile, colour}};
        for (int k = 0; k < bg::kLetters; ++k)
            tiles.push_back({kSheetFirstLetter + k, colour});
        const Choice tile = Choose(view, tiles);
        if (tile.sure && tile.best > 0)
            return {true, static_cast<char>('a' + tile.best - 1), TileColourOfNumber(colour), 0};
    }
    return {};
}

// One rack slot: a letter, '?' for the blank, ' ' when empty, '#' when not sure.
char ReadSlot(const View& view, TileColour playerColour)
{
    // The rack sheet has a row per colour.
    const int row = ColourNumber(playerColour);
    std::vector<Candidate> candidates;
    for (int column = kRackSheetGround; column <= kRackSheetBlank; ++column)
        candidates.push_back({column, row});
    const Choice choice = Choose(view, candidates);
    const int chosen = choice.best;
    const bool plainGround = chosen != kRackSheetGround
        || InnerRms(view.picture, view.at, view.sheet({kRackSheetGround, row})) <= kMaxGroundRms;
    if (!choice.sure || !plainGround)
        return '#';
    if (chosen == kRackSheetBlank)
        return '?';
    return chosen == kRackSheetGround ? ' ' : static_cast<char>('a' + chosen - 1);
}

// The other ways a place may have been drawn, each as a view: for a blocky zoom, the mappings
// its grid allows there beside the one the capture was sampled with; false when there are too
// many to look at. A place read for sure in none of them stays unread, and so does one read
// for sure differently in two.
using OtherViews = std::function<bool(ImagePoint corner, int width, int height, SheetTemplates& templates,
                                      const std::function<void(const View&)>& visit)>;

template <class Reading, class Read>
Reading ReadInEvery(const View& first, ImagePoint corner, int width, int height, SheetTemplates& templates,
                    const OtherViews& others, Read read, Reading unsure)
{
    const Reading reading = read(first);
    if (reading != unsure || !others)
        return reading;
    Reading agreed = unsure;
    bool differ = false;
    const bool every = others(corner, width, height, templates, [&](const View& view) {
        const Reading other = read(view);
        if (other == unsure)
            return;
        differ = differ || (agreed != unsure && agreed != other);
        agreed = other;
    });
    return differ || !every ? unsure : agreed;
}

View CaptureView(const FloatImage& capture, ImagePoint at, SheetTemplates& templates)
{
    return {capture, at, [&templates, at](Candidate c) -> const FloatImage& { return templates.Get(c.column, c.row, at); }};
}

void ReadCells(const FloatImage& capture, SheetTemplates& templates, TileColour playerColour, const OtherViews& others,
               BoardReading& reading)
{
    for (int row = 0; row < kBoardSize; ++row)
        for (int col = 0; col < kBoardSize; ++col) {
            const ImagePoint corner = bg::CellCorner(row, col);
            const auto index = static_cast<std::size_t>(row * kBoardSize + col);
            const CellReading cell = ReadInEvery(CaptureView(capture, corner, templates), corner, bg::kCellWidth,
                                                 bg::kCellHeight, templates, others, ReadCell, CellReading{});
            reading.letter[index] = cell.letter;
            reading.bonus[index] = cell.bonus;
            reading.colour[index] = cell.colour.value_or(playerColour);
            if (!cell.sure)
                reading.unreadable.push_back(CellName(row, col));
        }
}

void ReadRackSlots(const FloatImage& capture, SheetTemplates& templates, TileColour playerColour, const OtherViews& others,
                   BoardReading& reading)
{
    for (int slot = 0; slot < bg::kRackSlots; ++slot) {
        const ImagePoint at{bg::kRackFirstX + bg::kRackSlotStride * slot, bg::kRackLine};
        const char tile = ReadInEvery(CaptureView(capture, at, templates), at, kRackTileWidth, kRackTileHeight, templates,
                                      others, [playerColour](const View& view) { return ReadSlot(view, playerColour); }, '#');
        if (tile == '#')
            reading.unreadable.push_back("rack slot " + std::to_string(slot + 1));
        reading.slots += tile;
        if (tile != ' ' && tile != '#')
            reading.rack += tile;
    }
}

// The player's colour from the spot, with the thresholds of the one-pixel test; a spot that
// shows none of the three colours clearly is not read.
std::optional<TileColour> ReadPlayerColour(Rgb spot)
{
    const bool red = spot.red > kSpotOn;
    if (red && spot.green > kSpotOn && spot.blue < kSpotOff)
        return TileColour::Blue;
    if (red && spot.green < kSpotOff && spot.blue > kSpotOn)
        return TileColour::Pink;
    if (red && spot.green < kSpotOff && spot.blue < kSpotOff)
        return TileColour::Red;
    return std::nullopt;
}

Rgb ToRgb(const float* c)
{
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return {byte(c[0]), byte(c[1]), byte(c[2])};
}

// The capture at zoom 1 with its colours brought to the reference ones, and the player's
// colour from its spot.
struct CorrectedCapture
{
    FloatImage capture;
    bool coloursFit = false;
    bool displayP3 = false;
    std::optional<TileColour> playerColour;
    std::array<float, 3> gain{}, offset{};
};

CorrectedCapture CorrectedCaptureOf(const CxImage& image, const BoardPlacement& placement, const ReadingSheets& sheets,
                                    CaptureSampling sampling)
{
    CorrectedCapture out;
    out.capture = SampleBack(image, placement, 0, 0, bg::kCaptureWidth, bg::kCaptureHeight, sampling);
    // Reference colours: the band round the label, the frame below the rack, the rack ground.
    const FloatImage band = SampleBack(image, placement, kBandLeft, kBandTop, kBandWidth, kBandHeight, sampling);
    const std::array<std::array<float, 3>, 3> seen{
        MedianColour(band, 0, 0, band.width, band.height),
        MedianColour(out.capture, kStripInset, kFrameRowsTop, bg::kCaptureWidth - kStripInset, kFrameRowsBottom),
        MedianColour(out.capture, kStripInset, kRackGroundRowsTop, bg::kCaptureWidth - kStripInset, kRackGroundRowsBottom)};
    const std::array<std::array<float, 3>, 3> wanted{
        ColourOf(PixelAt(sheets.label, 0, 0)),
        ColourOf(PixelAt(sheets.board, kSheetFrame * bg::kCellWidth + kPlainX, kPlainY)),
        ColourOf(PixelAt(sheets.rack, kRackSheetGround * kRackTileWidth + kPlainX, kPlainY))};
    std::array<float, 3>& gain = out.gain;
    std::array<float, 3>& offset = out.offset;
    if (!FitColours(seen, wanted, gain, offset))
        return out;
    out.coloursFit = true;
    Correct(out.capture, gain, offset);
    FloatImage spot = SampleBack(image, placement, bg::kPlayerColourSpot.x, bg::kPlayerColourSpot.y, 1, 1, sampling);
    Correct(spot, gain, offset);
    out.playerColour = ReadPlayerColour(ToRgb(spot.At(0, 0)));
    return out;
}

// The same from a capture of a wide-gamut screen: its colours brought back to sRGB first, over
// the board and what the reading samples round it.
CorrectedCapture CorrectFromDisplayP3(const CxImage& image, const BoardPlacement& placement, const ReadingSheets& sheets)
{
    const int left = static_cast<int>(std::floor(placement.x)) - kDisplayP3Margin;
    const int top = static_cast<int>(std::floor(placement.y + placement.scale * kBandTop)) - kDisplayP3Margin;
    const int right = static_cast<int>(std::ceil(placement.x + placement.scale * std::max(bg::kCaptureWidth, kBandLeft + kBandWidth)))
        + kDisplayP3Margin;
    const int bottom = static_cast<int>(std::ceil(placement.y + placement.scale * bg::kCaptureHeight)) + kDisplayP3Margin;
    CxImage region;
    if (!CopyRegion(image, left, top, right - left, bottom - top, region) || !DisplayP3ToSrgb(region))
        return {};
    CorrectedCapture out = CorrectedCaptureOf(region, {placement.x - left, placement.y - top, placement.scale}, sheets,
                                              CaptureSampling::Smooth);
    out.displayP3 = true;
    return out;
}

// Every cell and rack slot of the corrected capture, against the sheets drawn as it samples;
// what it does not read for sure, in the other views there are.
bool ReadCorrected(const CorrectedCapture& corrected, const BoardPlacement& placement, CaptureSampling sampling,
                   const ReadingSheets& sheets, const OtherViews& others, BoardReading& reading)
{
    const FloatImage& capture = corrected.capture;
    const Rgb gridLine = PixelAt(sheets.board, bg::kCellWidth - 1, bg::kCellHeight - 1);
    const Rgb frame = PixelAt(sheets.board, kSheetFrame * bg::kCellWidth + kPlainX, kPlainY);
    SheetTemplates board(sheets.board, bg::kCellWidth, bg::kCellHeight, {gridLine, bg::CellCorner(0, 0), frame}, placement,
                        sampling);
    const Rgb rackGround = PixelAt(sheets.rack, 0, 0);
    SheetTemplates rack(sheets.rack, kRackTileWidth, kRackTileHeight, {rackGround, {0, 0}, rackGround}, placement, sampling);

    reading.playerColour = corrected.playerColour;
    if (!reading.playerColour)
        reading.unreadable.push_back("the player's colour");

    // Cells without a tile take the player's colour (blue while it is not read: the reading is
    // refused then anyway).
    const TileColour emptyColour = reading.playerColour.value_or(TileColour::Blue);
    reading.boardShown = !IsHidden(capture, sheets.board);
    if (reading.boardShown) {
        ReadCells(capture, board, emptyColour, others, reading);
    } else {
        reading.colour.fill(emptyColour);
    }
    if (reading.playerColour)
        ReadRackSlots(capture, rack, *reading.playerColour, others, reading);
    else
        reading.unreadable.push_back("the rack");
    return reading.unreadable.empty();
}

// A blocky zoom's other mappings of a place, each with the place's pixels as the capture shows
// them under it, colour-corrected as the whole capture.
class BlockyViews
{
public:
    BlockyViews(const CxImage& image, const BlockyFit& fit, const CorrectedCapture& corrected)
        : m_image(image), m_fit(fit), m_corrected(corrected)
    {
    }

    bool operator()(ImagePoint corner, int width, int height, SheetTemplates& templates,
                    const std::function<void(const View&)>& visit)
    {
        const std::vector<AxisDrawing>& across = Drawings(m_fit.across, corner.x, width);
        const std::vector<AxisDrawing>& down = Drawings(m_fit.down, corner.y, height);
        // Beyond this many the grid leaves the place too open to be worth the time: unread.
        if (across.size() * down.size() > kMostBlockyViews)
            return false;
        for (const AxisDrawing& x : across)
            for (const AxisDrawing& y : down) {
                FloatImage picture;
                picture.width = width;
                picture.height = height;
                picture.rgb.assign(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
                for (int j = 0; j < height; ++j)
                    for (int i = 0; i < width; ++i) {
                        const Rgb c = PixelAt(m_image, x.capture[static_cast<std::size_t>(i)], y.capture[static_cast<std::size_t>(j)]);
                        float* o = picture.At(i, j);
                        o[0] = c.red;
                        o[1] = c.green;
                        o[2] = c.blue;
                    }
                Correct(picture, m_corrected.gain, m_corrected.offset);
                std::map<std::pair<int, int>, FloatImage> made;
                visit({picture, {0, 0}, [&](Candidate c) -> const FloatImage& {
                           auto found = made.find({c.column, c.row});
                           if (found == made.end())
                               found = made.emplace(std::make_pair(c.column, c.row), templates.Blocky(c.column, c.row, corner, x, y)).first;
                           return found->second;
                       }});
            }
        return true;
    }

private:
    const std::vector<AxisDrawing>& Drawings(const std::vector<BlockyAxis>& all, int from, int length)
    {
        auto found = m_drawings.find({from, length});
        if (found == m_drawings.end())
            found = m_drawings.emplace(std::make_pair(from, length), DrawingsOf(all, from, length)).first;
        return found->second;
    }

    const CxImage& m_image;
    const BlockyFit& m_fit;
    const CorrectedCapture& m_corrected;
    std::map<std::pair<int, int>, std::vector<AxisDrawing>> m_drawings;
};

// A blocky zoom read with the pixels it dropped or doubled: the placement fitted to its grid
// lines, the capture sampled pixel by pixel, the sheets drawn the same way. False, reading
// untouched, when the grid does not fit a blocky zoom.
bool ReadBlocky(const CxImage& image, const BoardPlacement& placement, const CorrectedCapture& smooth,
                const ReadingSheets& sheets, BoardReading& reading)
{
    const Rgb line = PixelAt(sheets.board, bg::kCellWidth - 1, bg::kCellHeight - 1);
    auto onGridLine = [&](int x, int y) {
        const Rgb c = PixelAt(image, x, y);
        const float seen[3] = {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue)};
        const float wanted[3] = {static_cast<float>(line.red), static_cast<float>(line.green), static_cast<float>(line.blue)};
        for (std::size_t k = 0; k < 3; ++k)
            if (std::abs(smooth.gain[k] * seen[k] + smooth.offset[k] - wanted[k]) > kMaxGridLineDifference)
                return false;
        return true;
    };
    BlockyFit fit;
    if (!FitBlockyZoom(image, placement, onGridLine, fit))
        return false;
    const CorrectedCapture exact = CorrectedCaptureOf(image, fit.middle, sheets, CaptureSampling::Blocky);
    reading = BoardReading{};
    reading.letter.fill(' ');
    if (!exact.coloursFit) {
        reading.unreadable.push_back("the board's colours");
        return true;
    }
    ReadCorrected(exact, fit.middle, CaptureSampling::Blocky, sheets, BlockyViews(image, fit, exact), reading);
    return true;
}

}  // namespace

bool ReadPlacedBoard(const CxImage& image, const BoardPlacement& placement, const ReadingSheets& sheets,
                     BoardReading& reading)
{
    reading = BoardReading{};
    reading.letter.fill(' ');
    CorrectedCapture corrected = CorrectedCaptureOf(image, placement, sheets, CaptureSampling::Smooth);
    if (!corrected.coloursFit) {
        reading.unreadable.push_back("the board's colours");
        return false;
    }
    // The player's colour spot is saturated enough to tell a wide-gamut capture: when it shows
    // none of the colours, the capture is read again as Display P3, and taken so when that
    // shows one.
    if (!corrected.playerColour) {
        CorrectedCapture wide = CorrectFromDisplayP3(image, placement, sheets);
        if (wide.coloursFit && wide.playerColour)
            corrected = std::move(wide);
    }
    if (ReadCorrected(corrected, placement, CaptureSampling::Smooth, sheets, {}, reading))
        return true;
    // What a smooth reading refuses of a blocky zoom is read again as exactly that; where its
    // grid fits, its own refusals name what lies over the board more truly.
    if (placement.blocky && !corrected.displayP3 && corrected.playerColour)
        ReadBlocky(image, placement, corrected, sheets, reading);
    return reading.unreadable.empty();
}
