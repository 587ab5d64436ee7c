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

bool PngCodecDecodeBgr(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& pixels,
                       std::string& error)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data, size))
        return Damaged(png, error);
    png.image.format = PNG_FORMAT_BGR;
    pixels.assign(PNG_IMAGE_SIZE(png.image), 0);
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), stride, nullptr))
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
