#include "screen/PngFastDecode.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/LargeMemory.h"
#include "screen/PngRows.h"

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kFrameBytes = 12;  // length, type, check value
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Gammas (in 100000ths) that the general decoder takes for the screen's own and so leaves the
// pixels as they are; a picture with another one is left to it, which corrects its colours.
constexpr std::uint32_t kScreenGammaLow = 45000;
constexpr std::uint32_t kScreenGammaHigh = 46000;

std::uint32_t BigEndian32(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

bool IsChunk(const std::uint8_t* type, const char (&name)[5])
{
    return std::memcmp(type, name, 4) == 0;
}

bool IsLetter(std::uint8_t ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

PngFastResult Refuse(std::string& error, const std::string& why)
{
    error = "damaged PNG file: " + why;
    return PngFastResult::Refused;
}

// What the chunks hold for the fast path: the pixel size and where the compressed image data
// lies, in one run of chunks that may be many.
struct ImageData
{
    int bytesPerPixel = 0;
    std::size_t firstChunk = 0;  // where the run starts in the file
    std::span<const std::uint8_t> firstPart;
    std::size_t parts = 0;
    std::size_t compressedBytes = 0;
};

// A block of the large-block allocator, null when there is no memory: a failed allocation is a
// refusal with its reason, not an exception.
struct LargeBlock
{
    explicit LargeBlock(std::size_t bytes) : data(static_cast<std::uint8_t*>(AllocateLarge(bytes))), size(bytes) {}
    ~LargeBlock() { FreeLarge(data, size); }
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;
    std::uint8_t* data;
    std::size_t size;
};

PngFastResult NoMemory(std::string& error)
{
    error = "not enough memory to decode the PNG file";
    return PngFastResult::Refused;
}

// Whether the header is of a picture the fast path decodes, the one the caller sized.
bool ReadHeader(const std::uint8_t* body, std::uint32_t length, std::uint32_t width, std::uint32_t height,
                ImageData& image)
{
    if (length != 13 || BigEndian32(body) != width || BigEndian32(body + 4) != height)
        return false;
    const std::uint8_t depth = body[8], colourType = body[9];
    const bool plain = body[10] == 0 && body[11] == 0 && body[12] == 0;  // deflate, filters per row, not interlaced
    if (depth != 8 || (colourType != 2 && colourType != 6) || !plain)
        return false;
    image.bytesPerPixel = colourType == 6 ? 4 : 3;
    return true;
}

// Walks every chunk to the end, checking each one's check value; chunks that change what the
// general decoder makes of the pixels (a transparent colour, another gamma) leave it to that.
PngFastResult ReadChunks(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                         ImageData& image, std::string& error)
{
    bool dataSeen = false, dataEnded = false;
    for (std::size_t at = kSignatureBytes; at < size;) {
        if (size - at < kFrameBytes)
            return Refuse(error, "the file ends inside a chunk");
        const std::uint32_t length = BigEndian32(data + at);
        if (length > kMaxChunkLength || size - at - kFrameBytes < length)
            return Refuse(error, "a chunk runs past the end of the file");
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = type + 4;
        if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3]))
            return PngFastResult::NotCovered;
        if (libdeflate_crc32(0, type, 4 + std::size_t{length}) != BigEndian32(body + length))
            return Refuse(error,
                          "bad check value (CRC) in its " + std::string(reinterpret_cast<const char*>(type), 4)
                              + " chunk");
        const bool first = at == kSignatureBytes;
        at += kFrameBytes + length;

        if (first != IsChunk(type, "IHDR"))
            return PngFastResult::NotCovered;
        if (first) {
            if (!ReadHeader(body, length, width, height, image))
                return PngFastResult::NotCovered;
        } else if (IsChunk(type, "IDAT")) {
            if (dataEnded)
                return PngFastResult::NotCovered;
            if (!dataSeen) {
                image.firstChunk = at - kFrameBytes - length;
                image.firstPart = {body, length};
            }
            dataSeen = true;
            ++image.parts;
            image.compressedBytes += length;
        } else if (IsChunk(type, "IEND")) {
            return dataSeen ? PngFastResult::Decoded : PngFastResult::NotCovered;
        } else if (IsChunk(type, "tRNS") || (IsChunk(type, "PLTE") && dataSeen)) {
            return PngFastResult::NotCovered;
        } else if (IsChunk(type, "gAMA")) {
            const std::uint32_t gamma = length == 4 ? BigEndian32(body) : 0;
            if (gamma < kScreenGammaLow || gamma > kScreenGammaHigh)
                return PngFastResult::NotCovered;
        } else if (!IsChunk(type, "PLTE") && !(type[0] & 0x20)) {
            return PngFastResult::NotCovered;  // a critical chunk of unknown kind
        }
        dataEnded = dataSeen && !IsChunk(type, "IDAT");
    }
    return Refuse(error, "the file ends before its last chunk");
}

}  // namespace

PngFastResult PngFastDecodeBgr(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                               std::uint8_t* topRow, std::ptrdiff_t rowStride, std::string& error)
{
    ImageData image;
    if (const PngFastResult read = ReadChunks(data, size, width, height, image, error); read != PngFastResult::Decoded)
        return read;

    // One block of compressed data: the chunk itself when there is one, else the run's bodies
    // copied together (every chunk of the run was checked above).
    LargeBlock joined(image.parts > 1 ? image.compressedBytes : 0);
    std::span<const std::uint8_t> compressed = image.firstPart;
    if (image.parts > 1) {
        if (!joined.data)
            return NoMemory(error);
        std::size_t filled = 0;
        for (std::size_t at = image.firstChunk, part = 0; part < image.parts; ++part) {
            const std::uint32_t length = BigEndian32(data + at);
            std::memcpy(joined.data + filled, data + at + 8, length);
            filled += length;
            at += kFrameBytes + length;
        }
        compressed = {joined.data, joined.size};
    }

    const std::size_t rowBytes = std::size_t{width} * static_cast<std::size_t>(image.bytesPerPixel);
    const std::size_t rawBytes = std::size_t{height} * (1 + rowBytes);
    const LargeBlock raw(rawBytes);  // left unset: the inflation writes every byte or fails
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!raw.data || !inflater)
        return NoMemory(error);
    switch (
        libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), raw.data, rawBytes, nullptr)) {
    case LIBDEFLATE_SUCCESS: break;
    case LIBDEFLATE_SHORT_OUTPUT: return Refuse(error, "its image data ends before its last row");
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return PngFastResult::NotCovered;  // more than the rows: the general decoder's call
    default: return Refuse(error, "its image data is corrupt (bad compressed data or check value)");
    }

    const std::vector<std::uint8_t> aboveFirst(rowBytes, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* line = raw.data + y * (1 + rowBytes);
        const std::uint8_t* prior = y == 0 ? aboveFirst.data() : line - rowBytes;
        if (!UnfilterPngRow(line[0], line + 1, prior, rowBytes, image.bytesPerPixel))
            return Refuse(error, "row " + std::to_string(y) + " has an unknown filter type " + std::to_string(line[0]));
        PngRowToBgr(line + 1, width, image.bytesPerPixel, topRow + static_cast<std::ptrdiff_t>(y) * rowStride);
    }
    return PngFastResult::Decoded;
}

bool PngFastDecoderBuilt()
{
    return true;
}
