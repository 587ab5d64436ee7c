/*
 * Converts between uncompressed BMP bytes and CxImage. ReadBmp checks the header fields and that
 * the palette and every pixel row lie inside the given bytes before it creates the image. It then
 * copies the palette entries and the rows, flipping top-down files and dropping the fourth byte of
 * 32-bit pixels. LoadBmpFile reads a whole file into memory and hands it to ReadBmp. Writing puts
 * a 14-byte file header before the image's own block, whose pixels start after the info header and
 * the palette. Every failure goes through Fail, which empties the image and sets the error.
 */
#include "screen/BmpFile.h"

#include <cstring>
#include <string_view>

#include "common/AtomicFile.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;

// Little-endian, so the bytes 0x36 0x00 0x00 0x00 give 54.
std::uint32_t Le32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8
        | static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void PutLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Returns false so callers can return its result directly. Destroying the image means a failed
// read never leaves a partly filled one.
bool Fail(CxImage& image, std::string& error, const std::string& why)
{
    image.Destroy();
    error = why;
    return false;
}

}  // namespace

bool ReadBmp(const std::uint8_t* data, std::size_t size, CxImage& image, std::string& error)
{
    if (!data || size < 2 || data[0] != 'B' || data[1] != 'M')
        return Fail(image, error, "not a BMP file");
    // The reads below reach at most 36 bytes into the info header, and all of them lie within
    // CxImage::kHeaderSize.
    if (size < kFileHeaderSize + CxImage::kHeaderSize)
        return Fail(image, error, "truncated BMP file (header)");
    const std::uint32_t pixelOffset = Le32(data + 10);
    const std::uint8_t* info = data + kFileHeaderSize;
    const std::uint32_t infoSize = Le32(info);
    // Longer info headers are accepted and their extra fields skipped. The palette always starts
    // right after the info header, at 14 + infoSize.
    if (infoSize < CxImage::kHeaderSize || infoSize > size - kFileHeaderSize)
        return Fail(image, error, "unsupported BMP header");
    const std::int32_t width = static_cast<std::int32_t>(Le32(info + 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(Le32(info + 8));
    const int depth = Le16(info + 14);
    const std::uint32_t compression = Le32(info + 16);
    std::uint32_t coloursUsed = Le32(info + 32);
    if (Le16(info + 12) != 1 || (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32))
        return Fail(image, error, "unsupported BMP depth");
    if (compression != 0)
        return Fail(image, error, "compressed BMP files are not supported");
    // INT32_MIN is refused too, so the height fits in an int once its sign is dropped.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return Fail(image, error, "BMP width and height must be greater than zero");
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t{rawHeight} : rawHeight;

    // The pixel rows must be in the file before anything is allocated for them.
    const std::int64_t fileRowBytes = (std::int64_t{width} * depth + 31) / 32 * 4;
    // File rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, and (72 +
    // 31) / 32 * 4 gives 12 bytes. The height is checked by dividing, so no product of height and
    // row size can overflow.
    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > size
        || height > static_cast<std::int64_t>(size - pixelOffset) / fileRowBytes)
        return Fail(image, error, "truncated BMP file (pixels)");

    // A 4-bit file holds at most 16 entries. A count of 0 means all of them, and above 8 bits no
    // palette is read, whatever the field says.
    const int paletteCapacity = depth <= 8 ? 1 << depth : 0;
    if (coloursUsed == 0)
        coloursUsed = static_cast<std::uint32_t>(paletteCapacity);
    if (depth > 8)
        coloursUsed = 0;
    if (coloursUsed > static_cast<std::uint32_t>(paletteCapacity))
        return Fail(image, error, "BMP palette too large");
    const std::size_t paletteAt = kFileHeaderSize + infoSize;
    if (paletteAt + 4 * std::size_t{coloursUsed} > size)
        return Fail(image, error, "truncated BMP file (palette)");

    if (!image.Create(width, static_cast<int>(height), depth == 32 ? 24 : depth,
                      CxImage::Pixels::Unset))  // every row copied below
        return Fail(image, error, image.LastError());
    for (std::uint32_t i = 0; i < coloursUsed; ++i) {
        const std::uint8_t* entry = data + paletteAt + 4 * i;
        // File entries are stored blue, green, red, then a spare byte.
        image.SetPaletteEntry(static_cast<int>(i), {entry[2], entry[1], entry[0]});
    }
    for (int fileRow = 0; fileRow < static_cast<int>(height); ++fileRow) {
        const std::uint8_t* source = data + pixelOffset + static_cast<std::size_t>(fileRow) * static_cast<std::size_t>(fileRowBytes);
        // Row k of a top-down file goes to stored row height − 1 − k, so the stored order is the
        // same as for a bottom-up file.
        std::uint8_t* target = image.StoredRow(topDown ? static_cast<int>(height) - 1 - fileRow : fileRow);
        if (depth == 32) {
            for (int x = 0; x < width; ++x)
                std::memcpy(target + 3 * x, source + 4 * x, 3);
        } else {
            std::memcpy(target, source, static_cast<std::size_t>(image.BytesPerRow()));
        }
    }
    error.clear();
    return true;
}

bool LoadBmpFile(const std::string& path, CxImage& image, std::string& error)
{
    std::string content;
    if (!ReadWholeFile(path, content))
        return Fail(image, error, "cannot read " + path);
    return ReadBmp(reinterpret_cast<const std::uint8_t*>(content.data()), content.size(), image, error);
}

std::vector<std::uint8_t> BmpFileBytes(const CxImage& image)
{
    // An empty image gives no bytes, and SaveBmpFile then returns false.
    if (image.IsEmpty())
        return {};
    std::vector<std::uint8_t> out(kFileHeaderSize + image.BlockSize());
    out[0] = 'B';
    out[1] = 'M';
    // The whole file's size goes at offset 2. The pixel offset at 10 lies past both headers and 4
    // bytes for each palette entry.
    PutLe32(out, 2, static_cast<std::uint32_t>(out.size()));
    PutLe32(out, 10, static_cast<std::uint32_t>(kFileHeaderSize + CxImage::kHeaderSize + 4 * image.PaletteSize()));
    std::memcpy(out.data() + kFileHeaderSize, image.Block(), image.BlockSize());
    return out;
}

bool SaveBmpFile(const CxImage& image, const std::string& path)
{
    const std::vector<std::uint8_t> bytes = BmpFileBytes(image);
    if (bytes.empty())
        return false;
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
