#pragma once

#include <string_view>

#include "screen/ImagePixels.h"

// The table's own 5 x 7 pixel font, so that every machine draws the same picture.
namespace pixel_font {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kAdvance = kGlyphWidth + 1;

// Whether glyph pixel (gx, gy) of ch is inked; characters without a glyph of their own fall
// back to their upper-case form, then to nothing.
bool Inked(char ch, int gx, int gy);

// Text with its top-left at (x, y), each font pixel drawn as a scaleX x scaleY block.
void DrawText(CxImage& image, int x, int y, std::string_view text, Rgb colour, int scaleX = 1, int scaleY = 1);
int TextWidth(std::string_view text, int scaleX = 1);
// Centred on (cx, cy) at scale 1.
void DrawTextCentred(CxImage& image, int cx, int cy, std::string_view text, Rgb colour);

}  // namespace pixel_font
