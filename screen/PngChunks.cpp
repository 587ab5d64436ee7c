/*
 * Walks a PNG file's chunks from just past the 8-byte signature, reading each big-endian length
 * and stepping over it plus 12 frame bytes until the end chunk.
 */
#include "screen/PngChunks.h"

#include <cstring>

bool PngChunksFit(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFrame = 12;  // length, type, check value
    for (std::size_t at = kSignature; at + 8 <= size;) {
        const std::uint64_t length = std::uint64_t{data[at]} << 24 | std::uint64_t{data[at + 1]} << 16
                                     | std::uint64_t{data[at + 2]} << 8 | data[at + 3];
        // Written as size - at, which the loop keeps positive, so no sum can overflow.
        if (size - at < kFrame + length)
            return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        at += kFrame + length;
    }
    return true;
}
