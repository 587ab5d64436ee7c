// The scan over the table as real screens show it: zoomed, re-encoded, colour-shifted,
// shifted by fractions of a pixel, placed anywhere on a large screen, or partly covered. Every
// case reads the exact table or refuses; none reads a different board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "screen/RecognitionGeometry.h"
#include "screen/Resample.h"
#include "screen/ScanReport.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"
#include "JpegRoundTrip.h"
#include "TableFixture.h"

namespace bg = board_geometry;
namespace tl = table_layout;

namespace {

enum class Cover
{
    None,
    PointerOnBoardTile,
    PointerOnRackTile,
    WindowOverRightThird,
    WindowOverRack,
    PanelOfGroundColour,  // a plain panel near the empty cells' colour over the middle rows
    CropBottom,  // the picture ends inside the board
};

struct Perturbation
{
    const char* name = "";
    double scale = 1;
    ScaleFilter filter = ScaleFilter::Area;
    double phase = 0;
    int jpegQuality = 0;               // 0: none
    std::array<double, 3> gain{1, 1, 1};
    std::array<int, 3> add{0, 0, 0};
    double gamma = 1;
    bool displayP3 = false;  // captured from a wide-gamut screen
    int screenWidth = 0, screenHeight = 0;  // 0: the client area alone
    ImagePoint at{};                        // of the client area on the screen
    Cover cover = Cover::None;
    bool gameOver = false;                  // the play-again prompt over the board
    ScanStatus expected = ScanStatus::Read;
};

// The colour as a capture of a Display P3 screen stores it: the sRGB curve undone, the sRGB
// primaries in P3's terms, the same curve again.
Rgb InDisplayP3(Rgb c)
{
    static constexpr double kFromSrgb[3][3] = {
        {0.8225, 0.1774, 0.0},
        {0.0332, 0.9669, 0.0},
        {0.0171, 0.0724, 0.9108},
    };
    auto linear = [](std::uint8_t v) {
        const double e = v / 255.0;
        return e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
    };
    auto encoded = [](double v) {
        v = std::clamp(v, 0.0, 1.0);
        const double e = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        return static_cast<std::uint8_t>(std::lround(255 * e));
    };
    const double rgb[3] = {linear(c.red), linear(c.green), linear(c.blue)};
    std::uint8_t out[3];
    for (int k = 0; k < 3; ++k)
        out[k] = encoded(kFromSrgb[k][0] * rgb[0] + kFromSrgb[k][1] * rgb[1] + kFromSrgb[k][2] * rgb[2]);
    return {out[0], out[1], out[2]};
}

Rgb ShiftColour(Rgb c, const Perturbation& p)
{
    auto channel = [&](std::uint8_t v, int k) {
        double x = 255.0 * std::pow(v / 255.0, p.gamma) * p.gain[static_cast<std::size_t>(k)] + p.add[static_cast<std::size_t>(k)];
        return static_cast<std::uint8_t>(std::clamp(std::lround(x), 0L, 255L));
    };
    return {channel(c.red, 0), channel(c.green, 1), channel(c.blue, 2)};
}

// An arrow pointer, its tip at (x, y): black with a white outline, as desktops draw it.
void DrawPointer(CxImage& image, int x, int y, double scale)
{
    static const char* const kArrow[] = {
        "W", "WW", "WBW", "WBBW", "WBBBW", "WBBBBW", "WBBBBBW", "WBBBBBBW", "WBBBBBBBW", "WBBBBBBBBW",
        "WBBBBBWWWWW", "WBBWBBW", "WBW WBBW", "WW  WBBW", "W    WBBW", "     WBBW", "      WW",
    };
    const int size = std::max(1, static_cast<int>(std::lround(scale)));
    for (int row = 0; row < 17; ++row)
        for (int col = 0; kArrow[row][col] != '\0'; ++col) {
            const char ch = kArrow[row][col];
            if (ch != ' ')
                FillRect(image, x + size * col, y + size * row, size, size, ch == 'W' ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
        }
}

// Where the zoom-1 client point lands on the perturbed screen.
ImagePoint OnScreen(const Perturbation& p, ImagePoint client)
{
    return {p.at.x + static_cast<int>(std::floor(p.phase + p.scale * (client.x + 0.5))),
            p.at.y + static_cast<int>(std::floor(p.phase + p.scale * (client.y + 0.5)))};
}

CxImage Perturbed(const CQwertyTable& table, const Perturbation& p)
{
    CxImage client, zoomed;
    table.Draw(client);
    RenderScaled(client, p.scale, p.phase, p.phase, p.filter, zoomed);
    CxImage screen;
    if (p.screenWidth > 0) {
        screen.Create(p.screenWidth, p.screenHeight, 24);
        FillRect(screen, 0, 0, p.screenWidth, p.screenHeight, {58, 110, 165});
        // Other things on the screen: a bright window with dark text lines.
        FillRect(screen, 40, 40, 500, 300, {250, 250, 250});
        for (int line = 0; line < 12; ++line)
            FillRect(screen, 60, 60 + 20 * line, 300 + 10 * line, 8, {20, 20, 20});
        Paste(screen, zoomed, p.at.x, p.at.y);
    } else {
        screen = zoomed;
    }
    const bool shifted = p.gamma != 1 || p.gain != std::array<double, 3>{1, 1, 1} || p.add != std::array<int, 3>{0, 0, 0};
    for (int y = 0; shifted && y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            SetPixelAt(screen, x, y, ShiftColour(PixelAt(screen, x, y), p));
    for (int y = 0; p.displayP3 && y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            SetPixelAt(screen, x, y, InDisplayP3(PixelAt(screen, x, y)));
    if (p.jpegQuality > 0)
        screen = JpegRoundTrip(screen, p.jpegQuality);

    const TableState& state = table.State();
    switch (p.cover) {
    case Cover::PointerOnBoardTile:
        for (int cell = 0; cell < 225; ++cell)
            if (state.letter[static_cast<std::size_t>(cell)] != ' ') {
                const ImagePoint target = tl::Client(tl::CellTarget(cell / 15, cell % 15));
                const ImagePoint tip = OnScreen(p, {target.x - 8, target.y - 8});
                DrawPointer(screen, tip.x, tip.y, p.scale);
                break;
            }
        break;
    case Cover::PointerOnRackTile: {
        const ImagePoint grab = OnScreen(p, tl::Client(tl::RackGrabPoint(0)));
        DrawPointer(screen, grab.x - 2, grab.y - 10, p.scale);
        break;
    }
    case Cover::WindowOverRightThird: {
        const ImagePoint from = OnScreen(p, tl::Client({240, -10}));
        FillRect(screen, from.x, from.y, screen.Width(), static_cast<int>(p.scale * 300), {236, 236, 236});
        FillRect(screen, from.x, from.y, screen.Width(), static_cast<int>(p.scale * 24), {60, 90, 140});
        break;
    }
    case Cover::WindowOverRack: {
        const ImagePoint from = OnScreen(p, tl::Client({100, 350}));
        FillRect(screen, from.x, from.y, static_cast<int>(p.scale * 400), static_cast<int>(p.scale * 60), {236, 236, 236});
        break;
    }
    case Cover::PanelOfGroundColour: {
        const ImagePoint from = OnScreen(p, tl::Client({0, 110}));
        FillRect(screen, from.x, from.y, static_cast<int>(p.scale * 359), static_cast<int>(p.scale * 80), {222, 214, 190});
        break;
    }
    case Cover::CropBottom: {
        CxImage cropped;
        CopyRegion(screen, 0, 0, screen.Width(), OnScreen(p, tl::Client({0, 200})).y, cropped);
        screen = cropped;
        break;
    }
    case Cover::None:
        break;
    }
    return screen;
}

std::vector<Perturbation> Perturbations()
{
    std::vector<Perturbation> list;
    auto add = [&list](Perturbation p) { list.push_back(p); };
    add({"exact"});
    for (double s : {0.75, 0.9, 1.1, 1.25, 1.333, 1.5, 1.75, 2.0}) {
        Perturbation p{"smooth zoom"};
        p.scale = s;
        add(p);
    }
    for (double s : {1.25, 1.5, 2.0}) {
        Perturbation p{"nearest zoom"};
        p.scale = s;
        p.filter = ScaleFilter::Nearest;
        add(p);
    }
    // Every edge of a blocky zoom falls on a whole pixel: the zoom is known from the edges
    // only to a pixel over the rack's length.
    for (double s : {1.4, 1.5}) {
        Perturbation p{"nearest zoom, shifted"};
        p.scale = s;
        p.filter = ScaleFilter::Nearest;
        p.phase = 0.3;
        add(p);
    }
    // Below 100% a blocky zoom drops whole rows and columns, grid lines and strokes of the
    // letters among them; which ones, only the grid lines it keeps tell.
    for (double s : {0.75, 0.8, 0.83, 0.9, 0.97, 1.1}) {
        Perturbation p{"nearest zoom below 110%"};
        p.scale = s;
        p.filter = ScaleFilter::Nearest;
        add(p);
        p.name = "nearest zoom below 110%, shifted";
        p.phase = 0.37;
        add(p);
    }
    {
        Perturbation p{"nearest zoom below 110%, anywhere on a large screen"};
        p.scale = 0.8;
        p.filter = ScaleFilter::Nearest;
        p.screenWidth = 1920;
        p.screenHeight = 1080;
        p.at = {1311, 617};
        add(p);
    }
    // A browser's or an image tool's softer zoom; at 80% from a whole origin the board's edges
    // fall a fraction of a pixel from where they are drawn.
    for (double s : {0.8, 0.9, 1.16, 1.31, 1.5}) {
        Perturbation p{"tent zoom"};
        p.scale = s;
        p.filter = ScaleFilter::Tent;
        add(p);
    }
    {
        Perturbation p{"tent zoom, shifted"};
        p.scale = 0.8;
        p.filter = ScaleFilter::Tent;
        p.phase = 0.4;
        add(p);
    }
    for (double phase : {0.5, 0.25}) {
        Perturbation p{"sub-pixel shift"};
        p.phase = phase;
        add(p);
        p.scale = 1.25;
        add(p);
    }
    for (int q : {85, 92}) {
        Perturbation p{"jpeg"};
        p.jpegQuality = q;
        add(p);
        p.scale = 1.5;
        add(p);
    }
    {
        Perturbation p{"brighter 3%"};
        p.gain = {1.03, 1.03, 1.03};
        add(p);
        p = {"darker 8% red, brighter 8% blue"};
        p.gain = {0.92, 1.0, 1.08};
        add(p);
        p = {"one channel +2"};
        p.add = {0, 2, 0};
        add(p);
        p = {"gamma 0.9"};
        p.gamma = 0.9;
        add(p);
        p = {"gamma 1.1, zoom 1.25, jpeg 90"};
        p.gamma = 1.1;
        p.scale = 1.25;
        p.jpegQuality = 90;
        add(p);
    }
    for (double s : {1.0, 1.25, 0.8}) {
        Perturbation p{"display p3"};
        p.scale = s;
        p.displayP3 = true;
        add(p);
    }
    for (double s : {1.0, 1.25}) {
        Perturbation p{"anywhere on a large screen"};
        p.scale = s;
        p.screenWidth = 1920;
        p.screenHeight = 1080;
        p.at = {1920 - static_cast<int>(760 * s) - 7, 1080 - static_cast<int>(540 * s) - 3};
        add(p);
    }
    for (double s : {1.0, 1.5, 0.8}) {
        Perturbation p{"pointer on a board tile"};
        p.scale = s;
        // At 80% blocky, where the covered reading is tried again in every mapping of the grid.
        p.filter = s < 1 ? ScaleFilter::Nearest : ScaleFilter::Area;
        p.cover = Cover::PointerOnBoardTile;
        p.expected = ScanStatus::Unreadable;
        add(p);
        p.name = "pointer on a rack tile";
        p.cover = Cover::PointerOnRackTile;
        add(p);
        p.name = "window over the right third";
        p.cover = Cover::WindowOverRightThird;
        add(p);
        p.name = "window over the rack";
        p.cover = Cover::WindowOverRack;
        add(p);
        p.name = "panel of the ground's colour";
        p.cover = Cover::PanelOfGroundColour;
        add(p);
        p.name = "game over prompt";
        p.cover = Cover::None;
        p.gameOver = true;
        add(p);
        p.name = "cropped inside the board";
        p.gameOver = false;
        p.cover = Cover::CropBottom;
        p.expected = ScanStatus::OutsidePicture;
        add(p);
    }
    return list;
}

TEST(ScanPerturbed, ReadsExactlyOrRefusesNeverADifferentBoard)
{
    const ReferenceBitmaps references = EmbeddedReferences();
    for (unsigned seed : {21u, 22u, 23u}) {
        CQwertyTable table(TableWords(), seed, 2 + static_cast<int>(seed % 2));
        PlayMoves(table, 6 + static_cast<int>(seed % 3));
        auto truth = std::make_unique<CQwertyBoard>();
        table.FillBoard(*truth);
        auto over = std::make_unique<CQwertyTable>(TableWords(), seed, 2 + static_cast<int>(seed % 2));
        PlayMoves(*over, 6 + static_cast<int>(seed % 3));
        over->EndGame();
        for (const Perturbation& p : Perturbations()) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << p.name << ", zoom " << p.scale);
            const CxImage screen = Perturbed(p.gameOver ? *over : table, p);
            auto scanned = std::make_unique<CQwertyBoard>();
            ScanReading reading;
            const ScanStatus status = ScanClientImage(screen, references, *scanned, reading);
            EXPECT_EQ(status, p.expected) << ScanFailureText(status, reading);
            // A board partly outside or with its edges hidden is refused on the label's zoom, good
            // to a few percent.
            const bool labelOnly = status == ScanStatus::OutsidePicture
                || (reading.unreadable.size() == 1 && reading.unreadable[0] == "the board's edges");
            if (status != ScanStatus::NoBoard) {
                EXPECT_NEAR(reading.placement.scale, p.scale, labelOnly ? 0.03 : 0.004);
            }
            if (status != ScanStatus::Read)
                continue;
            EXPECT_EQ(reading.playerColour, table.State().UserColour());
            EXPECT_EQ(reading.rack, table.RackText());
            EXPECT_EQ(BoardFileText(*scanned), BoardFileText(*truth));
            EXPECT_EQ(scanned->m_aColour, truth->m_aColour);
            // A smooth zoom keeps the edges' fractions of a pixel, a blocky one rounds them.
            const double originX = p.at.x + p.phase + p.scale * tl::kOrigin.x, originY = p.at.y + p.phase + p.scale * tl::kOrigin.y;
            const double near = p.filter == ScaleFilter::Nearest || p.jpegQuality > 0 ? 1.0 : 0.1;
            EXPECT_NEAR(reading.placement.x, originX, near);
            EXPECT_NEAR(reading.placement.y, originY, near);
        }
    }
}

TEST(ScanPerturbed, UnreadablePlacesAreNamedInTheLineAndTheList)
{
    ScanReading reading;
    reading.placement.scale = 1.5;
    reading.unreadable = {"row 7 col 9", "row 7 col 10"};
    EXPECT_EQ(ScanFailureText(ScanStatus::Unreadable, reading),
              "The board was found at 150% but 2 cells could not be read (row 7 col 9, row 7 col 10)");
    reading.unreadable.push_back("rack slot 1");
    EXPECT_EQ(UnreadableJson(reading), "[\"row 7 col 9\", \"row 7 col 10\", \"rack slot 1\"]");
    EXPECT_EQ(ScanFailureText(ScanStatus::OutsidePicture, reading),
              "The board was found at 150% but lies partly outside the picture");
    EXPECT_EQ(ScanFailureText(ScanStatus::NoBoard, reading), "The selected game has no qwerty board");
}

}  // namespace
