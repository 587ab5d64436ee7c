/*
 * Reads a compiled-in BMP into an image; an id with no bytes fails before the decoder runs.
 */
#include <string>

#include "screen/BmpFile.h"
#include "bitmaps/EmbeddedBitmaps.h"

bool LoadEmbeddedBitmap(BitmapId id, CxImage& image)
{
    const std::span<const std::uint8_t> bytes = EmbeddedBitmap(id);
    std::string error;
    return !bytes.empty() && ReadBmp(bytes.data(), bytes.size(), image, error);
}
