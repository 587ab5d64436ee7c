#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The common screenshot, 8-bit RGB or RGBA and not interlaced, decoded with the whole image
// data inflated in one call and the rows undone straight into the caller's. Every chunk's
// check value and the data's own are checked. The output is PngCodecDecodeBgr's.
enum class PngFastResult {
    Decoded,
    NotCovered,  // another kind of PNG, or a rare chunk: left to the general decoder
    Refused,     // damaged: error holds one line, the caller's rows hold nothing to use
};

PngFastResult PngFastDecodeBgr(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                               std::uint8_t* topRow, std::ptrdiff_t rowStride, std::string& error);
// False where the build has no fast decoder (no libdeflate): every picture is then NotCovered.
bool PngFastDecoderBuilt();
