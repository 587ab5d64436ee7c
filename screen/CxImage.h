#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A device-independent bitmap in one block: a 40-byte BITMAPINFOHEADER, the palette (blue,
// green, red, 0 per entry), then the rows, bottom row first, each padded to 32 bits.
class CxImage
{
public:
    static constexpr int kHeaderSize = 40;

    struct Colour
    {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        friend bool operator==(const Colour&, const Colour&) = default;
    };

    CxImage() = default;
    ~CxImage() = default;
    CxImage(const CxImage& other);
    CxImage& operator=(const CxImage& other);
    CxImage(CxImage&&) noexcept = default;
    CxImage& operator=(CxImage&&) noexcept = default;

    // Depths round up to 1, 4, 8 or 24. On failure the buffer is empty and LastError says why.
    // The pixels are black, or (Pixels::Unset) left for the caller to write every one: the
    // rows' padding is cleared either way.
    enum class Pixels { Black, Unset };
    bool Create(int width, int height, int bitsPerPixel, Pixels pixels = Pixels::Black);
    void Destroy();

    bool IsEmpty() const { return !m_pBlock; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int BitsPerPixel() const { return m_nBitsPerPixel; }
    int BytesPerRow() const { return m_nBytesPerRow; }
    int PaletteSize() const { return m_nPaletteSize; }
    bool HasPalette() const { return m_nPaletteSize > 0; }
    std::size_t ImageSize() const { return static_cast<std::size_t>(m_nBytesPerRow) * static_cast<std::size_t>(m_nHeight); }

    // The first stored row, which is the bottom row of the picture; null when empty.
    std::uint8_t* Bits();
    const std::uint8_t* Bits() const;
    // Stored row index counted from the bottom; null outside the picture.
    std::uint8_t* StoredRow(int storedRow);
    const std::uint8_t* StoredRow(int storedRow) const;
    // The whole block, header first.
    const std::uint8_t* Block() const { return m_pBlock.get(); }
    std::size_t BlockSize() const { return m_nBlockSize; }

    Colour PaletteEntry(int index) const;
    void SetPaletteEntry(int index, Colour colour);

    // Colour of pixel x of stored row y (counted from the bottom); black outside the picture.
    Colour GetPixelColour(int x, int storedRow) const;

    const std::string& LastError() const { return m_strLastError; }

private:
    struct BlockDeleter
    {
        std::size_t bytes;  // value-initialised (0) with the empty block
        void operator()(std::uint8_t* block) const noexcept;
    };
    using OwnedBlock = std::unique_ptr<std::uint8_t[], BlockDeleter>;
    OwnedBlock m_pBlock;
    std::size_t m_nBlockSize = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerPixel = 0;
    int m_nBytesPerRow = 0;
    int m_nPaletteSize = 0;
    std::string m_strLastError;
};
