/*
 * Gives top-down pixel access over CxImage's bottom-up storage by mapping row y from the top to
 * stored row Height - 1 - y. Reads go through GetPixelColour and work at any depth. Writes go
 * through SetPixelAt, which changes only 24-bit pictures. FillRect, CopyRegion and Paste are built
 * from these two, so their clipping and black edges come from them.
 */
#include "screen/ImagePixels.h"

#include <algorithm>

Rgb PixelAt(const CxImage& image, int x, int y)
{
    // With height 480, y = 0 is stored row 479; points outside read as black.
    return image.GetPixelColour(x, image.Height() - 1 - y);
}

void SetPixelAt(CxImage& image, int x, int y, Rgb colour)
{
    if (image.BitsPerPixel() != 24 || x < 0 || x >= image.Width())
        return;
    // A y outside the picture gives a null row, and nothing is written.
    std::uint8_t* row = image.StoredRow(image.Height() - 1 - y);
    if (!row)
        return;
    std::uint8_t* pixel = row + 3 * x;
    // Stored byte order is blue, green, red.
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
}

void FillRect(CxImage& image, int x, int y, int width, int height, Rgb colour)
{
    // The clamp keeps the loops inside the picture; a width or height of zero or less gives empty
    // loops.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, image.Width());
    const int bottom = std::min(y + height, image.Height());
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px)
            SetPixelAt(image, px, py, colour);
}

bool CopyRegion(const CxImage& source, int x, int y, int width, int height, CxImage& out)
{
    // The new picture starts black; a non-positive size makes Create fail.
    if (!out.Create(width, height, 24))
        return false;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            SetPixelAt(out, px, py, PixelAt(source, x + px, y + py));
    return true;
}

// Parts of source that fall outside target are dropped by SetPixelAt; a target that is not 24-bit
// stays unchanged.
void Paste(CxImage& target, const CxImage& source, int x, int y)
{
    for (int py = 0; py < source.Height(); ++py)
        for (int px = 0; px < source.Width(); ++px)
            SetPixelAt(target, x + px, y + py, PixelAt(source, px, py));
}
