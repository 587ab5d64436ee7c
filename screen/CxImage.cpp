/*
 * Keeps a picture in one allocated block: a fixed-size header, then a palette of four-byte
 * entries, then pixel rows each padded to a multiple of four bytes. Create sizes, allocates and
 * fills that block and caches its sizes in members. Bits, StoredRow, the palette accessors and
 * GetPixelColour all work out addresses from those cached sizes. Destroy drops the block and
 * zeroes every size. Copying duplicates the whole block, and failures leave the image empty with
 * m_strLastError set.
 */
#include "screen/CxImage.h"

#include <cstring>
#include <new>

#include "common/LargeMemory.h"

namespace {

// Far beyond any screen; keeps every size computation inside 32-bit arithmetic of the header.
constexpr std::int64_t kMaxBlockBytes = std::int64_t{1} << 30;

// Rounds a requested depth up to the nearest of 1, 4, 8 or 24; for example 2 gives 4, 16 and 32
// give 24, and 0 or a negative value gives 1.
int SupportedDepth(int requested)
{
    if (requested <= 1)
        return 1;
    if (requested <= 4)
        return 4;
    if (requested <= 8)
        return 8;
    return 24;
}

// Writes the least significant byte first.
void PutLe32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutLe16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

// FreeLarge is given the byte count recorded when the block was allocated.
void CxImage::BlockDeleter::operator()(std::uint8_t* block) const noexcept
{
    FreeLarge(block, bytes);
}

CxImage::CxImage(const CxImage& other)
{
    *this = other;
}

CxImage& CxImage::operator=(const CxImage& other)
{
    // Without this guard, Destroy would free the source block before it is copied.
    if (this == &other)
        return *this;
    Destroy();
    // The error text is copied even when the source is empty, so an empty source yields an empty
    // copy carrying its error.
    m_strLastError = other.m_strLastError;
    if (other.IsEmpty())
        return *this;
    // If allocation fails, this image stays empty from Destroy and keeps its zero sizes.
    m_pBlock = OwnedBlock(static_cast<std::uint8_t*>(AllocateLarge(other.m_nBlockSize)), BlockDeleter{other.m_nBlockSize});
    if (!m_pBlock) {
        m_strLastError = "CxImage::Create can't allocate memory";
        return *this;
    }
    std::memcpy(m_pBlock.get(), other.m_pBlock.get(), other.m_nBlockSize);
    // Sizes are set only after the copy succeeds.
    m_nBlockSize = other.m_nBlockSize;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nBitsPerPixel = other.m_nBitsPerPixel;
    m_nBytesPerRow = other.m_nBytesPerRow;
    m_nPaletteSize = other.m_nPaletteSize;
    return *this;
}

bool CxImage::Create(int width, int height, int bitsPerPixel, Pixels pixels)
{
    Destroy();
    if (width <= 0 || height <= 0) {
        m_strLastError = "CxImage::Create : width and height must be greater than zero";
        return false;
    }
    const int depth = SupportedDepth(bitsPerPixel);
    const int paletteSize = depth == 24 ? 0 : (1 << depth);
    // Bits per row are rounded up to a 32-bit boundary; for example width 23 at depth 24 gives 552
    // bits, which pads to 576 bits, or 72 bytes.
    const std::int64_t bytesPerRow = (std::int64_t{width} * depth + 31) / 32 * 4;
    const std::int64_t imageSize = bytesPerRow * height;
    const std::int64_t blockSize = kHeaderSize + 4 * std::int64_t{paletteSize} + imageSize;
    // The sizes are checked in 64-bit arithmetic before any narrowing cast to size_t or int.
    if (bytesPerRow > kMaxBlockBytes || blockSize > kMaxBlockBytes) {
        m_strLastError = "CxImage::Create can't allocate memory";
        return false;
    }
    m_pBlock = OwnedBlock(static_cast<std::uint8_t*>(AllocateLarge(static_cast<std::size_t>(blockSize))),
                     BlockDeleter{static_cast<std::size_t>(blockSize)});
    if (!m_pBlock) {
        m_strLastError = "CxImage::Create can't allocate memory";
        return false;
    }
    // A large picture's pages are touched first by whoever writes its pixels: clearing them
    // here would double that cost for a decoder that writes every one.
    if (pixels == Pixels::Black) {
        std::memset(m_pBlock.get(), 0, static_cast<std::size_t>(blockSize));
    } else {
        // Only the header, the palette and each row's padding are cleared; the pixel bytes are
        // left for the writer.
        std::memset(m_pBlock.get(), 0, static_cast<std::size_t>(blockSize - imageSize));
        // Bytes holding real pixels; for width 23 at depth 24 this is 69, leaving 3 padding bytes
        // per row. The loop does nothing when a row has no padding.
        const std::int64_t used = (std::int64_t{width} * depth + 7) / 8;
        for (std::int64_t row = 0; row < height && used < bytesPerRow; ++row)
            std::memset(m_pBlock.get() + (blockSize - imageSize) + row * bytesPerRow + used, 0,
                        static_cast<std::size_t>(bytesPerRow - used));
    }
    std::uint8_t* header = m_pBlock.get();
    // Header bytes not written here stay zero from the memset above.
    PutLe32(header + 0, kHeaderSize);
    PutLe32(header + 4, static_cast<std::uint32_t>(width));
    PutLe32(header + 8, static_cast<std::uint32_t>(height));
    PutLe16(header + 12, 1);
    PutLe16(header + 14, static_cast<std::uint16_t>(depth));
    PutLe32(header + 20, static_cast<std::uint32_t>(imageSize));
    PutLe32(header + 32, static_cast<std::uint32_t>(paletteSize));

    m_nBlockSize = static_cast<std::size_t>(blockSize);
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = depth;
    m_nBytesPerRow = static_cast<int>(bytesPerRow);
    m_nPaletteSize = paletteSize;
    return true;
}

void CxImage::Destroy()
{
    m_pBlock.reset();
    m_nBlockSize = 0;
    m_nWidth = m_nHeight = m_nBitsPerPixel = m_nBytesPerRow = m_nPaletteSize = 0;
}

std::uint8_t* CxImage::Bits()
{
    // Pixels start after the header and 4 bytes per palette entry; a 24-bit image has no palette.
    return m_pBlock ? m_pBlock.get() + kHeaderSize + 4 * m_nPaletteSize : nullptr;
}

const std::uint8_t* CxImage::Bits() const
{
    return m_pBlock ? m_pBlock.get() + kHeaderSize + 4 * m_nPaletteSize : nullptr;
}

std::uint8_t* CxImage::StoredRow(int storedRow)
{
    // An out-of-range row gives null, which GetPixelColour turns into a default colour.
    if (!m_pBlock || storedRow < 0 || storedRow >= m_nHeight)
        return nullptr;
    return Bits() + static_cast<std::size_t>(storedRow) * static_cast<std::size_t>(m_nBytesPerRow);
}

const std::uint8_t* CxImage::StoredRow(int storedRow) const
{
    if (!m_pBlock || storedRow < 0 || storedRow >= m_nHeight)
        return nullptr;
    return Bits() + static_cast<std::size_t>(storedRow) * static_cast<std::size_t>(m_nBytesPerRow);
}

CxImage::Colour CxImage::PaletteEntry(int index) const
{
    if (index < 0 || index >= m_nPaletteSize)
        return {};
    const std::uint8_t* entry = m_pBlock.get() + kHeaderSize + 4 * index;
    // Palette entries are stored as blue, green, red, then a zero byte.
    return {entry[2], entry[1], entry[0]};
}

void CxImage::SetPaletteEntry(int index, Colour colour)
{
    if (index < 0 || index >= m_nPaletteSize)
        return;
    std::uint8_t* entry = m_pBlock.get() + kHeaderSize + 4 * index;
    entry[0] = colour.blue;
    entry[1] = colour.green;
    entry[2] = colour.red;
    entry[3] = 0;
}

CxImage::Colour CxImage::GetPixelColour(int x, int storedRow) const
{
    const std::uint8_t* row = StoredRow(storedRow);
    if (!row || x < 0 || x >= m_nWidth)
        return {};
    switch (m_nBitsPerPixel) {
    case 24: {
        const std::uint8_t* pixel = row + 3 * x;
        return {pixel[2], pixel[1], pixel[0]};
    }
    case 8:
        return PaletteEntry(row[x]);
    case 4:
        // The even pixel of each byte is in its high nibble; x = 3 reads the low nibble of row[1].
        return PaletteEntry((row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F);
    default:
        // The leftmost pixel is in the most significant bit; x = 10 reads bit 5 of row[1].
        return PaletteEntry((row[x / 8] >> (7 - x % 8)) & 0x01);
    }
}
