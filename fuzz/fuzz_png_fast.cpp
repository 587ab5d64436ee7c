// The fast PNG path alone, on any bytes the file reader would hand it: refused with one line of
// error, left to the general decoder, or decoded with every row written. Where libpng decodes
// the same RGB file too (no alpha for it to blend), the pixels must be its to the byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/PngChunks.h"
#include "screen/PngCodec.h"
#include "screen/PngFastDecode.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Pictures beyond this many pixels cost seconds per input and find nothing new.
constexpr std::uint64_t kMaxFuzzPixels = std::uint64_t{1} << 20;
constexpr std::size_t kColourTypeAt = 25;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t width = 0, height = 0;
    std::string error;
    if (!PngChunksFit(data, size) || !PngCodecSize(data, size, width, height, error) || width == 0 || height == 0
        || std::uint64_t{width} * height > kMaxFuzzPixels)
        return 0;
    const std::ptrdiff_t stride = 3 * static_cast<std::ptrdiff_t>(width);
    std::vector<std::uint8_t> fast(3 * std::size_t{width} * height, 0xA5);
    error.clear();
    const PngFastResult result = PngFastDecodeBgr(data, size, width, height, fast.data(), stride, error);
    if (result == PngFastResult::Refused)
        Require(!error.empty() && error.find('\n') == std::string::npos);
    if (result != PngFastResult::Decoded || data[kColourTypeAt] != 2)
        return 0;
    std::vector<std::uint8_t> general(fast.size(), 0x5A);
    if (PngCodecDecodeBgr(data, size, width, height, general.data(), stride, error))
        Require(general == fast);
    return 0;
}
