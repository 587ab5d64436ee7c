/*
 * Implements the PNG codec with libpng's simplified png_image interface. Each call makes its own
 * PngImage, which sets the version libpng requires and frees the state on every return. Decoding
 * reads the header again and checks the size against the caller's before writing pixels straight
 * into the caller's rows. Encoding runs the writer twice, first to learn the size and then into a
 * buffer of that size.
 */
#include "screen/PngCodec.h"

#include <png.h>

namespace {

// Frees libpng's state on every way out.
struct PngImage
{
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// Puts libpng's own reason, held in image.message, after a fixed prefix and always returns false,
// so callers can return it directly.
bool Damaged(const PngImage& png, std::string& error)
{
    error = std::string("damaged PNG file: ") + png.image.message;
    return false;
}

}  // namespace

bool PngCodecSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height,
                  std::string& error)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data, size))
        return Damaged(png, error);
    width = png.image.width;
    height = png.image.height;
    return true;
}

bool PngCodecDecodeBgr(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                       std::uint8_t* topRow, std::ptrdiff_t rowStride, std::string& error)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data, size))
        return Damaged(png, error);
    // The caller's rows were sized from PngCodecSize's answer, so a header with a different size
    // would write outside them.
    if (png.image.width != width || png.image.height != height) {
        error = "damaged PNG file: its size changed while decoding";
        return false;
    }
    png.image.format = PNG_FORMAT_BGR;
    // The library takes the lowest address and a negative stride for a bottom-up buffer.
    std::uint8_t* lowest = rowStride < 0 ? topRow + static_cast<std::ptrdiff_t>(height - 1) * rowStride : topRow;
    if (!png_image_finish_read(&png.image, nullptr, lowest, static_cast<png_int_32>(rowStride), nullptr))
        return Damaged(png, error);
    return true;
}

bool PngCodecEncodeRgb(const std::uint8_t* rgb, int width, int height, std::vector<std::uint8_t>& file,
                       std::string& error)
{
    PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = PNG_FORMAT_RGB;
    png_alloc_size_t encodedSize = 0;
    // With a null buffer libpng only reports the encoded size in encodedSize.
    if (!png_image_write_to_memory(&png.image, nullptr, &encodedSize, 0, rgb, 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + png.image.message;
        return false;
    }
    file.assign(encodedSize, 0);
    if (!png_image_write_to_memory(&png.image, file.data(), &encodedSize, 0, rgb, 0, nullptr)) {
        error = std::string("PNG encoding failed: ") + png.image.message;
        return false;
    }
    file.resize(encodedSize);
    return true;
}

const char* PngCodecName()
{
    return "libpng";
}
