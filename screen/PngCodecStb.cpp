#include "screen/PngCodec.h"

#include <climits>
#include <memory>

#include "screen/PngChunks.h"

// Only the PNG parts, no file access (files are read and written through our own code), and a
// side no larger than the image files accept anyway.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

bool Damaged(std::string& error)
{
    // The decoder copies an unknown chunk's name from the file into its reason: bytes that are
    // not printable become "?", so the message stays one line and writes no control codes.
    const char* reason = stbi_failure_reason();
    std::string text = reason ? reason : "unknown";
    for (char& ch : text)
        if (ch < 0x20 || ch > 0x7E)
            ch = '?';
    error = "damaged PNG file: " + text;
    return false;
}

void AppendBytes(void* context, void* data, int size)
{
    auto& file = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    file.insert(file.end(), bytes, bytes + size);
}

}  // namespace

bool PngCodecSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height,
                  std::string& error)
{
    int w = 0, h = 0, channels = 0;
    if (size > INT_MAX || !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels))
        return Damaged(error);
    width = static_cast<std::uint32_t>(w);
    height = static_cast<std::uint32_t>(h);
    return true;
}

bool PngCodecDecodeBgr(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                       std::uint8_t* topRow, std::ptrdiff_t rowStride, std::string& error)
{
    int w = 0, h = 0, channels = 0;
    if (size > INT_MAX)
        return Damaged(error);
    if (!PngChunksFit(data, size)) {
        error = "damaged PNG file: a chunk runs past the end of the file";
        return false;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgb(
        stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 3), stbi_image_free);
    if (!rgb)
        return Damaged(error);
    if (static_cast<std::uint32_t>(w) != width || static_cast<std::uint32_t>(h) != height) {
        error = "damaged PNG file: its size changed while decoding";
        return false;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        const stbi_uc* from = rgb.get() + 3 * static_cast<std::size_t>(width) * y;
        std::uint8_t* to = topRow + static_cast<std::ptrdiff_t>(y) * rowStride;
        for (std::uint32_t x = 0; x < width; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return true;
}

bool PngCodecEncodeRgb(const std::uint8_t* rgb, int width, int height, std::vector<std::uint8_t>& file,
                       std::string& error)
{
    file.clear();
    if (!stbi_write_png_to_func(AppendBytes, &file, width, height, 3, rgb, 3 * width)) {
        error = "PNG encoding failed";
        return false;
    }
    return true;
}

const char* PngCodecName()
{
    return "stb";
}
