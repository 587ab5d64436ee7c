/*
 * Checks template search on 24-bit and palette images, where the first exact match in raster order
 * is reported as its centre. It also covers the search limits at the image edges, the integer
 * split of a client area into quarters, and locating the board from a label found only wholly
 * inside the top-right quarter.
 */
#include <gtest/gtest.h>

#include "screen/FindTemplate.h"

namespace {

// A 24-bit image of a single colour, which the tests then paste onto or set pixels in.
CxImage Filled(int width, int height, Rgb colour)
{
    CxImage image;
    image.Create(width, height, 24);
    FillRect(image, 0, 0, width, height, colour);
    return image;
}

// A 4 x 3 reference with a pattern no plain ground contains.
CxImage Reference()
{
    CxImage reference = Filled(4, 3, {200, 10, 10});
    SetPixelAt(reference, 1, 1, {10, 200, 10});
    SetPixelAt(reference, 3, 2, {10, 10, 200});
    return reference;
}

TEST(FindTemplate, FirstMatchInRasterOrderWins)
{
    CxImage image = Filled(40, 30, {0, 0, 0});
    const CxImage reference = Reference();
    Paste(image, reference, 30, 20);
    Paste(image, reference, 20, 5);  // higher: wins although further right
    Paste(image, reference, 2, 20);
    ImagePoint centre;
    ASSERT_TRUE(FindTemplate(image, reference, centre));
    // The reported centre is the paste point plus integer halves of the 4 x 3 size, that is 2 and
    // 1.
    EXPECT_EQ(centre, (ImagePoint{20 + 2, 5 + 1}));

    Paste(image, reference, 10, 5);  // same height, further left
    ASSERT_TRUE(FindTemplate(image, reference, centre));
    EXPECT_EQ(centre, (ImagePoint{12, 6}));
}

TEST(FindTemplate, ExactPixelsOnly)
{
    const CxImage reference = Reference();
    CxImage lastRowDiffers = Filled(10, 10, {0, 0, 0});
    Paste(lastRowDiffers, reference, 3, 3);
    // Blue 199 instead of 200 in the template's bottom-right pixel, one unit off, is already
    // enough to fail the match.
    SetPixelAt(lastRowDiffers, 3 + 3, 3 + 2, {10, 10, 199});
    CxImage oneStep = Filled(10, 10, {0, 0, 0});
    Paste(oneStep, reference, 0, 0);
    SetPixelAt(oneStep, 0, 0, {201, 10, 10});
    ImagePoint centre;
    EXPECT_FALSE(FindTemplate(lastRowDiffers, reference, centre));
    EXPECT_FALSE(FindTemplate(oneStep, reference, centre));
}

TEST(FindTemplate, MatchAtTheLastCandidateAndSizeLimits)
{
    const CxImage reference = Reference();
    CxImage image = Filled(9, 7, {0, 0, 0});
    Paste(image, reference, 5, 4);
    ImagePoint centre;
    ASSERT_TRUE(FindTemplate(image, reference, centre));
    // For a 9 x 7 image and a 4 x 3 template the last origin tried is (5, 4), so the centre is (7,
    // 5).
    EXPECT_EQ(centre, (ImagePoint{7, 5}));
    EXPECT_TRUE(FindTemplate(reference, reference, centre));
    // A ground three pixels wide cannot hold the four-pixel-wide template, even in the template's
    // own colour, and an empty image finds nothing.
    EXPECT_FALSE(FindTemplate(Filled(3, 30, {200, 10, 10}), reference, centre));
    EXPECT_FALSE(FindTemplate(CxImage{}, reference, centre));
}

TEST(FindTemplate, PaletteImagesCompareColoursNotIndices)
{
    CxImage image;
    image.Create(8, 2, 8);
    image.SetPaletteEntry(7, {200, 10, 10});
    image.StoredRow(1)[5] = 7;  // top row, x 5
    CxImage reference = Filled(1, 1, {200, 10, 10});
    ImagePoint centre;
    // The 24-bit template matches an 8-bit pixel whose palette colour equals its own, and a 1 x 1
    // template's centre is its own pixel, (5, 0).
    ASSERT_TRUE(FindTemplate(image, reference, centre));
    EXPECT_EQ(centre, (ImagePoint{5, 0}));
}

// Halves of 801 x 601 are 400 and 300, so the odd column and row fall in the right and bottom
// quarters; quadrant 0 and the out-of-range 7 both give the whole area.
TEST(Quadrant, IntegerHalvesOfTheClientArea)
{
    struct Case
    {
        int quadrant;
        ClientRegion region;
    } const cases[] = {
        {0, {0, 0, 801, 601}}, {1, {0, 0, 400, 300}},   {2, {400, 0, 801, 300}},
        {3, {0, 300, 400, 601}}, {4, {400, 300, 801, 601}}, {7, {0, 0, 801, 601}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuadrantRegion(801, 601, c.quadrant), c.region) << c.quadrant;
}

TEST(LocateBoard, LabelInTheTopRightQuarterOnly)
{
    const CxImage label = Reference();
    CxImage client = Filled(801, 600, {0, 0, 0});
    ImagePoint origin;
    Paste(client, label, 399, 10);  // straddles the left half: not wholly in the quarter
    EXPECT_FALSE(LocateBoardInClient(client, label, origin));
    Paste(client, label, 600, 300);  // bottom half
    EXPECT_FALSE(LocateBoardInClient(client, label, origin));
    // Pastes accumulate, so the earlier labels stay in the image but lie outside the quarter,
    // which runs from x 400 to 801 and y 0 to 300.
    Paste(client, label, 400, 296);  // the quarter's last rows
    ASSERT_TRUE(LocateBoardInClient(client, label, origin));
    // The origin is the label's centre (402, 297) moved by -513 and +47, giving (-111, 344).
    EXPECT_EQ(origin, (ImagePoint{400 + 2 - 513, 296 + 1 + 47}));
    EXPECT_FALSE(LocateBoardInClient(Filled(6, 4, {0, 0, 0}), label, origin));  // quarter 3 x 2
}

}  // namespace
