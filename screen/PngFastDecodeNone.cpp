/*
 * Builds without libdeflate link this file, so every picture comes back NotCovered for the general
 * decoder.
 */
#include "screen/PngFastDecode.h"

PngFastResult PngFastDecodeBgr(const std::uint8_t*, std::size_t, std::uint32_t, std::uint32_t, std::uint8_t*,
                               std::ptrdiff_t, std::string&)
{
    return PngFastResult::NotCovered;
}

bool PngFastDecoderBuilt()
{
    return false;
}
