// BMP reader: any bytes give an image or a clear error, never a read outside the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/BmpFile.h"
#include "screen/FindTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CxImage image;
    std::string error;
    if (!ReadBmp(data, size, image, error))
        return 0;
    // Every pixel of what was read must be readable, and the image must search as any other.
    unsigned sum = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            sum += PixelAt(image, x, y).red;
    CxImage reference;
    if (CopyRegion(image, 0, 0, 2, 2, reference)) {
        ImagePoint centre;
        FindTemplate(image, reference, centre);
    }
    return static_cast<int>(sum & 0);
}
