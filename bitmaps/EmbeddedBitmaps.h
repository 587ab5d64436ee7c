#pragma once

#include <cstdint>
#include <span>

#include "screen/BitmapId.h"
#include "screen/CxImage.h"

// The program's pictures (resources/bitmaps/<id>.bmp), compiled into the binary: the one
// loader, for the recognition and the desktop layer as for the window's controls.

// The BMP file bytes of a picture; empty when the program has no picture of that id.
std::span<const std::uint8_t> EmbeddedBitmap(BitmapId id);
// The picture read into image (24-bit); false, image empty, when there is none.
bool LoadEmbeddedBitmap(BitmapId id, CxImage& image);
