#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/CxImage.h"

// Uncompressed BMP files: 1, 4, 8 or 24 bits per pixel (32 is read as 24), either row order,
// a BITMAPINFOHEADER or one of its longer successors. On failure the image is empty and error
// holds one line saying why; nothing is read outside the given bytes.
[[nodiscard]] bool ReadBmp(const std::uint8_t* data, std::size_t size, CxImage& image, std::string& error);
[[nodiscard]] bool LoadBmpFile(const std::string& path, CxImage& image, std::string& error);

// The image's own block behind a 14-byte file header: same depth, same palette, bottom-up.
std::vector<std::uint8_t> BmpFileBytes(const CxImage& image);
// Written through a temporary file; false when the image is empty or the file cannot be written.
[[nodiscard]] bool SaveBmpFile(const CxImage& image, const std::string& path);
