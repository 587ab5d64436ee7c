#pragma once

#include <cstdint>
#include <span>

#include "screen/CxImage.h"

// The program's bitmap resources (resources/bitmaps/<id>.bmp), compiled into the binary.

// The BMP file bytes of resource id; empty when the program has no bitmap of that id.
std::span<const std::uint8_t> EmbeddedBitmap(int id);
// The bitmap read into image (24-bit); false, image empty, when there is none.
bool LoadEmbeddedBitmap(int id, CxImage& image);
