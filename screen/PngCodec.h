#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The PNG library behind the image files: libpng where the system has it, else the stb
// decoder and encoder. Both answer the same way; error gets one line on failure.

// The picture's size from its header, without decoding it.
bool PngCodecSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height,
                  std::string& error);
// The pixels as blue, green, red bytes, rows top first and 3 * width bytes each; any alpha is
// dropped, 16-bit channels are cut to 8 bits.
bool PngCodecDecodeBgr(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& pixels,
                       std::string& error);
// An 8-bit RGB picture, rows top first, into the bytes of a PNG file.
bool PngCodecEncodeRgb(const std::uint8_t* rgb, int width, int height, std::vector<std::uint8_t>& file,
                       std::string& error);
// Which library this build uses ("libpng" or "stb"), for messages and tests.
const char* PngCodecName();
