// Decodes any bytes as a PNG file, through whichever decoder the target is linked with (libpng
// or the stb fallback): refused with one line of error, or a picture inside the size limits
// whose every pixel can be read.

#include "screen/ImageFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CxImage image;
    std::string error;
    if (!ReadPng(data, size, image, error)) {
        Require(image.IsEmpty() && !error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    Require(!image.IsEmpty() && image.Width() > 0 && image.Height() > 0);
    Require(static_cast<std::uint64_t>(image.Width()) * static_cast<std::uint64_t>(image.Height())
            <= std::uint64_t{7680} * 4320);
    // Every byte of every row is read, so a short block shows under the sanitizer.
    std::uint8_t seen = 0;
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* row = image.StoredRow(y);
        for (int x = 0; x < image.BytesPerRow(); ++x)
            seen ^= row[x];
    }
    volatile std::uint8_t kept = seen;
    (void)kept;
    return 0;
}
