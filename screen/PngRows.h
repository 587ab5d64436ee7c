#pragma once

#include <cstddef>
#include <cstdint>

// The rows of a PNG picture's image data once inflated: each row is one filter byte and then
// its pixels, red, green, blue (and alpha), 8 bits a channel.

// Undoes one row's filter in place: row holds its rowBytes bytes after the filter byte, prior
// the row above as already undone (zeros above the first row). False for a filter type the
// format does not have, and then the row is left as it was.
[[nodiscard]] bool UnfilterPngRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior,
                                  std::size_t rowBytes, int bytesPerPixel);
// One undone row of width pixels of 3 (RGB) or 4 (RGBA) bytes as blue, green, red; alpha dropped.
void PngRowToBgr(const std::uint8_t* row, std::uint32_t width, int bytesPerPixel, std::uint8_t* bgr);
// The Paeth filter's prediction of a byte from its neighbours to the left, above and above left.
std::uint8_t PngPaeth(std::uint8_t left, std::uint8_t above, std::uint8_t aboveLeft);
