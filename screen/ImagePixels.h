#pragma once

#include "screen/CxImage.h"

// Top-down pixel access over CxImage: y counts from the top row, as the screen does.
using Rgb = CxImage::Colour;

struct ImagePoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const ImagePoint&, const ImagePoint&) = default;
};

// A rectangle of pixels, right and bottom exclusive; client areas and screen areas alike.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Black outside the picture.
Rgb PixelAt(const CxImage& image, int x, int y);
// 24-bit images only; points outside the picture are ignored.
void SetPixelAt(CxImage& image, int x, int y, Rgb colour);
void FillRect(CxImage& image, int x, int y, int width, int height, Rgb colour);
// A new 24-bit picture of the given rectangle; parts outside the source read as black, as a
// copy from beyond a window's edge does. False (out emptied) for a non-positive size.
bool CopyRegion(const CxImage& source, int x, int y, int width, int height, CxImage& out);
// Draws source with its top-left corner at (x, y), clipped.
void Paste(CxImage& target, const CxImage& source, int x, int y);
