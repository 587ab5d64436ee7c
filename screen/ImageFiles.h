#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/CxImage.h"

// The largest picture file read: a 7680 x 4320 screen as a 32-bit BMP (133 MB) or as a PNG of
// 16-bit channels (253 MiB) fits.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{256} << 20;

// Screenshots on disk: BMP or PNG, told apart by their first bytes. PNG pictures come in as
// 24-bit images. On failure the image is empty and error holds one line.
[[nodiscard]] bool ReadPng(const std::uint8_t* data, std::size_t size, CxImage& image, std::string& error);
[[nodiscard]] bool LoadImageFile(const std::string& path, CxImage& image, std::string& error);
// The bytes of a BMP or PNG file; name is what a message calls them.
[[nodiscard]] bool ReadImage(std::string_view content, const std::string& name, CxImage& image, std::string& error);
// Written through a temporary file; the picture's colours, 8 bits per channel, no alpha.
[[nodiscard]] bool SavePngFile(const CxImage& image, const std::string& path, std::string& error);
