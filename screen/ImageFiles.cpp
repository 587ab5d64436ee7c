#include "screen/ImageFiles.h"

#include <png.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "common/AtomicFile.h"
#include "screen/BmpFile.h"
#include "screen/ImagePixels.h"

namespace {

// As large as an 8K screen (or a 16384-pixel-wide row of monitors), no larger: a screenshot
// beyond that is no screen, and a forged header must not ask for hundreds of megabytes.
constexpr std::uint64_t kMaxPngPixels = std::uint64_t{7680} * 4320;
constexpr png_uint_32 kMaxPngSide = 16384;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool Fail(CxImage& image, std::string& error, const std::string& why)
{
    image.Destroy();
    error = why;
    return false;
}

// Frees libpng's state on every way out.
struct PngImage
{
    png_image image{};
    PngImage()
    {
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

bool ReadPng(const std::uint8_t* data, std::size_t size, CxImage& image, std::string& error)
{
    if (!data || size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0)
        return Fail(image, error, "not a PNG file");
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data, size))
        return Fail(image, error, std::string("damaged PNG file: ") + png.image.message);
    if (png.image.width == 0 || png.image.height == 0)
        return Fail(image, error, "PNG size out of range");
    if (png.image.width > kMaxPngSide || png.image.height > kMaxPngSide
        || std::uint64_t{png.image.width} * png.image.height > kMaxPngPixels)
        return Fail(image, error, "PNG size out of range: " + std::to_string(png.image.width) + " x "
                                      + std::to_string(png.image.height) + " is larger than any screen");
    png.image.format = PNG_FORMAT_BGR;
    const png_uint_32 width = png.image.width;
    const png_uint_32 height = png.image.height;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png.image));
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), stride, nullptr))
        return Fail(image, error, std::string("damaged PNG file: ") + png.image.message);
    if (!image.Create(static_cast<int>(width), static_cast<int>(height), 24))
        return Fail(image, error, image.LastError());
    for (png_uint_32 y = 0; y < height; ++y)
        std::memcpy(image.StoredRow(static_cast<int>(height - 1 - y)), pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                    3 * static_cast<std::size_t>(width));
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
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    if (content.size() >= 2 && content[0] == 'B' && content[1] == 'M')
        return ReadBmp(bytes, content.size(), image, error);
    if (content.size() >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0)
        return ReadPng(bytes, content.size(), image, error);
    return Fail(image, error, name + " is neither a BMP nor a PNG file");
}

bool SavePngFile(const CxImage& image, const std::string& path, std::string& error)
{
    if (image.IsEmpty()) {
        error = "empty picture";
        return false;
    }
    const int width = image.Width();
    const int height = image.Height();
    std::vector<std::uint8_t> pixels(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb colour = PixelAt(image, x, y);
            std::uint8_t* at = pixels.data() + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
            at[0] = colour.red;
            at[1] = colour.green;
            at[2] = colour.blue;
        }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = PNG_FORMAT_RGB;
    png_alloc_size_t encodedSize = 0;
    if (!png_image_write_to_memory(&png.image, nullptr, &encodedSize, 0, pixels.data(), 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + png.image.message;
        return false;
    }
    std::vector<std::uint8_t> encoded(encodedSize);
    if (!png_image_write_to_memory(&png.image, encoded.data(), &encodedSize, 0, pixels.data(), 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + png.image.message;
        return false;
    }
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encodedSize))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
