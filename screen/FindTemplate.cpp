/*
 * Finds an exact copy of a small picture in a larger one, and from that locates the board in a
 * capture of the client area. FindTemplate tries every position row by row from the top. A pair of
 * 24-bit pictures is compared by raw row bytes; any other pair is compared by colour pixel by
 * pixel. LocateBoardInClient copies one quarter of the client area and searches for the label
 * there. It then maps the match back into client coordinates and adds the fixed offset.
 */
#include "screen/FindTemplate.h"

#include <cstring>

namespace {

bool RowsMatchRaw(const CxImage& image, const CxImage& reference, int x, int y)
{
    // Only the pixels' bytes, 3 per pixel, are compared, never the rows' padding.
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(reference.Width());
    const int h = reference.Height();
    for (int r = 0; r < h; ++r) {
        // The reference's top row r is its stored row h - 1 - r. The image's row y + r from the
        // top is stored row Height - 1 - (y + r), starting 3 * x bytes in.
        const std::uint8_t* want = reference.StoredRow(h - 1 - r);
        const std::uint8_t* have = image.StoredRow(image.Height() - 1 - (y + r)) + 3 * static_cast<std::size_t>(x);
        if (std::memcmp(want, have, rowBytes) != 0)
            return false;
    }
    return true;
}

// With a palette on either side the colours are compared, not the stored indices.
bool RowsMatchByColour(const CxImage& image, const CxImage& reference, int x, int y)
{
    // PixelAt counts y from the top on both sides, so no row flipping is needed here.
    for (int r = 0; r < reference.Height(); ++r)
        for (int i = 0; i < reference.Width(); ++i)
            if (!(PixelAt(reference, i, r) == PixelAt(image, x + i, y + r)))
                return false;
    return true;
}

}  // namespace

bool FindTemplate(const CxImage& image, const CxImage& reference, ImagePoint& centre)
{
    if (image.IsEmpty() || reference.IsEmpty())
        return false;
    const int w = reference.Width();
    const int h = reference.Height();
    if (w > image.Width() || h > image.Height())
        return false;
    // The raw byte comparison is chosen only when both sides are 24-bit.
    const bool raw = image.BitsPerPixel() == 24 && reference.BitsPerPixel() == 24;
    // The bounds are inclusive: in an image 10 wide, a reference 4 wide is tried at x = 0 to 6.
    for (int y = 0; y <= image.Height() - h; ++y) {
        for (int x = 0; x <= image.Width() - w; ++x) {
            const bool match = raw ? RowsMatchRaw(image, reference, x, y) : RowsMatchByColour(image, reference, x, y);
            if (match) {
                // The centre uses integer halves: a 5 x 4 match at (10, 20) gives (12, 22).
                centre = {x + w / 2, y + h / 2};
                return true;
            }
        }
    }
    return false;
}

ClientRegion QuadrantRegion(int clientWidth, int clientHeight, int quadrant)
{
    ClientRegion region{0, 0, clientWidth, clientHeight};
    switch (quadrant) {
    case 1:
        // With odd sizes, the extra column or row goes to the right or bottom quarters. For
        // example, an 801 x 600 area in quadrant 2 gives left 400, right 801, top 0, bottom 300.
        region.right = region.right / 2;
        region.bottom = region.bottom / 2;
        break;
    case 2:
        region.left = region.left + region.right / 2;
        region.bottom = region.bottom / 2;
        break;
    case 3:
        region.right = region.right / 2;
        region.top = region.top + region.bottom / 2;
        break;
    case 4:
        region.left = region.left + region.right / 2;
        region.top = region.top + region.bottom / 2;
        break;
    default:
        break;
    }
    return region;
}

ImagePoint BoardOriginFromLabel(ImagePoint labelCentre)
{
    return {labelCentre.x + kOriginFromLabel.x, labelCentre.y + kOriginFromLabel.y};
}

bool LocateBoardInClient(const CxImage& client, const CxImage& label, ImagePoint& origin)
{
    const ClientRegion region = QuadrantRegion(client.Width(), client.Height(), kLabelQuadrant);
    CxImage quarter;
    // An empty client area gives a zero-sized region, and the copy fails.
    if (!CopyRegion(client, region.left, region.top, region.Width(), region.Height(), quarter))
        return false;
    ImagePoint centre;
    if (!FindTemplate(quarter, label, centre))
        return false;
    // FindTemplate's centre is relative to the quarter, so the region's corner is added back
    // before the label offset is applied.
    origin = BoardOriginFromLabel({centre.x + region.left, centre.y + region.top});
    return true;
}
