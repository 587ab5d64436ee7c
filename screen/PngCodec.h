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
// The pixels as blue, green, red bytes, 3 * width of them per row, written straight into the
// caller's rows: the top row at topRow, each next one rowStride bytes on (negative for a
// bottom-up picture; at least 3 * width either way). Any alpha is dropped, 16-bit channels are
// cut to 8 bits. width and height are the ones PngCodecSize gave.
bool PngCodecDecodeBgr(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                       std::uint8_t* topRow, std::ptrdiff_t rowStride, std::string& error);
// An 8-bit RGB picture, rows top first, into the bytes of a PNG file.
bool PngCodecEncodeRgb(const std::uint8_t* rgb, int width, int height, std::vector<std::uint8_t>& file,
                       std::string& error);
// Which library this build uses ("libpng" or "stb"), for messages and tests.
const char* PngCodecName();
