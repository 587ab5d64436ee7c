/*
 * Reads BMP or PNG screenshot bytes into a CxImage and writes a picture out as PNG. ReadImage
 * checks the size limit, then chooses the reader by the leading bytes. ReadPng checks the
 * signature, the chunk bounds and the declared size before it allocates anything. It then decodes
 * straight into the picture's rows, using the fast decoder first and the general codec when the
 * fast one does not cover the file. Fail is the common failure exit. SavePngFile turns the picture
 * into a top-down RGB buffer and writes it through a temporary file.
 */
#include "screen/ImageFiles.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "common/AtomicFile.h"
#include "screen/BmpFile.h"
#include "screen/ImagePixels.h"
#include "screen/PngChunks.h"
#include "screen/PngCodec.h"
#include "screen/PngFastDecode.h"

namespace {

// As large as an 8K screen (or a 16384-pixel-wide row of monitors), no larger: a screenshot
// beyond that is no screen, and a forged header must not ask for hundreds of megabytes.
constexpr std::uint64_t kMaxPngPixels = std::uint64_t{7680} * 4320;
constexpr std::uint32_t kMaxPngSide = 16384;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Returns false so that callers can write "return Fail(...)"; the image is always destroyed, so a
// failed read leaves it empty.
bool Fail(CxImage& image, std::string& error, const std::string& why)
{
    image.Destroy();
    error = why;
    return false;
}

}  // namespace

bool ReadPng(const std::uint8_t* data, std::size_t size, CxImage& image, std::string& error)
{
    if (!data || size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0)
        return Fail(image, error, "not a PNG file");
    if (!PngChunksFit(data, size))
        return Fail(image, error, "damaged PNG file: a chunk runs past the end of the file");
    std::uint32_t width = 0, height = 0;
    if (!PngCodecSize(data, size, width, height, error))
        return Fail(image, error, error);
    // Zero sides are rejected here, before Create is called.
    if (width == 0 || height == 0)
        return Fail(image, error, "PNG size out of range");
    // The side limits are checked first, and the product is taken in 64 bits, so it cannot
    // overflow. 16384 x 2025 is exactly 7680 x 4320 pixels and passes; 16384 x 2026 fails. Sides
    // within these limits also fit in an int for Create.
    if (width > kMaxPngSide || height > kMaxPngSide || std::uint64_t{width} * height > kMaxPngPixels)
        return Fail(image, error, "PNG size out of range: " + std::to_string(width) + " x " + std::to_string(height)
                                      + " is larger than any screen");
    // Unset is used because the decoder writes every pixel; Create still clears the rows' padding.
    if (!image.Create(static_cast<int>(width), static_cast<int>(height), 24, CxImage::Pixels::Unset))
        return Fail(image, error, image.LastError());
    // Straight into the picture's rows, bottom-up as it stores them: the common screenshot the
    // fast way, any other kind (or a build without it) through the general decoder.
    std::uint8_t* topRow = image.StoredRow(static_cast<int>(height - 1));
    // The decoder starts at the top row, which is stored last, and steps back one row each time.
    // With height 3, it writes stored rows 2, 1, 0 in that order.
    const std::ptrdiff_t rowStride = -static_cast<std::ptrdiff_t>(image.BytesPerRow());
    const PngFastResult fast = PngFastDecodeBgr(data, size, width, height, topRow, rowStride, error);
    // Refused fails at once, without trying the general decoder. Only NotCovered falls back to it;
    // any other result counts as decoded.
    if (fast == PngFastResult::Refused
        || (fast == PngFastResult::NotCovered
            && !PngCodecDecodeBgr(data, size, width, height, topRow, rowStride, error)))
        return Fail(image, error, error);
    // A successful read returns an empty error.
    error.clear();
    return true;
}

bool LoadImageFile(const std::string& path, CxImage& image, std::string& error)
{
    std::string content;
    if (!ReadWholeFile(path, content))
        return Fail(image, error, "cannot read " + path);
    return ReadImage(content, path, image, error);
}

bool ReadImage(std::string_view content, const std::string& name, CxImage& image, std::string& error)
{
    // The size is checked before any byte is inspected; the shift by 20 prints the limit in MiB,
    // here 256.
    if (content.size() > kMaxPictureFileBytes)
        return Fail(image, error, name + " is larger than any picture read here (" + std::to_string(kMaxPictureFileBytes >> 20) + " MiB)");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    if (content.size() >= 2 && content[0] == 'B' && content[1] == 'M')
        return ReadBmp(bytes, content.size(), image, error);
    if (content.size() >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0)
        return ReadPng(bytes, content.size(), image, error);
    // Anything that is neither kind fails, and the message uses the given name.
    return Fail(image, error, name + " is neither a BMP nor a PNG file");
}

bool SavePngFile(const CxImage& image, const std::string& path, std::string& error)
{
    // Unlike the readers, this leaves the picture untouched and only sets the error.
    if (image.IsEmpty()) {
        error = "empty picture";
        return false;
    }
    const int width = image.Width();
    const int height = image.Height();
    // Row-major RGB, top row first, 3 bytes per pixel. PixelAt handles both palettes and the
    // bottom-up storage.
    std::vector<std::uint8_t> pixels(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb colour = PixelAt(image, x, y);
            // For example, in a row 100 wide, pixel (2, 1) starts at 3 * (100 + 2) = 306.
            std::uint8_t* at = pixels.data() + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
            at[0] = colour.red;
            at[1] = colour.green;
            at[2] = colour.blue;
        }
    std::vector<std::uint8_t> encoded;
    if (!PngCodecEncodeRgb(pixels.data(), width, height, encoded, error))
        return false;
    // Only the encoded bytes are written; a failure there leaves just the message.
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
