/*
 * Exercises the BMP and PNG readers and writers. BMP files round-trip at 1, 4, 8 and 24 bits, a
 * hand-built top-down 32-bit file is read as 24-bit, and damaged BMPs give a fixed reason.
 * LoadImageFile chooses its decoder from the file's content. PNG inputs that are cut, oversized or
 * carry odd chunks are refused with a reason and leave the image empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "screen/BmpFile.h"
#include "screen/ImageFiles.h"
#include "screen/ImagePixels.h"

namespace {

// Gradient pixels: red is x * 7 and green y * 11, each cut to a byte, and blue is 99; at width 801
// red wraps, e.g. x 40 gives 280, stored as 24.
CxImage Sample(int width, int height)
{
    CxImage image;
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelAt(image, x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11), 99});
    return image;
}

// Compares sizes, then every pixel through PixelAt, stopping at the first difference with its
// coordinates, so images of different depths are compared by colour.
void ExpectSamePixels(const CxImage& a, const CxImage& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(PixelAt(a, x, y), PixelAt(b, x, y)) << x << "," << y;
}

// Each name gives a fixed path in the framework's temporary directory, so a rerun overwrites the
// earlier file.
std::string TempPath(const std::string& name)
{
    return testing::TempDir() + "/tp_screen_" + name;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(BmpFile, RoundTripsEveryDepthAndOddWidths)
{
    // Width 13 makes every depth need row padding: 13 bits become 4 bytes, 7 half-bytes become 8,
    // 13 bytes become 16 and 39 bytes become 40.
    for (const int bits : {1, 4, 8, 24}) {
        CxImage image;
        ASSERT_TRUE(image.Create(13, 5, bits));
        if (image.HasPalette()) {
            image.SetPaletteEntry(1, {250, 0, 5});
            // Writing 0xFF to the first stored byte of row 2 sets non-zero indices there, so
            // pixels other than index 0 are also checked.
            image.StoredRow(2)[0] = 0xFF;
        } else {
            image = Sample(13, 5);
        }
        const std::vector<std::uint8_t> bytes = BmpFileBytes(image);
        // The file is exactly the 14-byte file header followed by the image's block.
        ASSERT_EQ(bytes.size(), 14 + image.BlockSize());
        CxImage back;
        std::string error;
        ASSERT_TRUE(ReadBmp(bytes.data(), bytes.size(), back, error)) << error;
        EXPECT_EQ(back.BitsPerPixel(), bits);
        ExpectSamePixels(image, back);
        // Writing out what was read must reproduce the same bytes.
        EXPECT_EQ(BmpFileBytes(back), bytes);
    }
}

TEST(BmpFile, ReadsTopDownAnd32BitFiles)
{
    const CxImage image = Sample(3, 2);
    // 3 x 2 pixels at 4 bytes each need no row padding, and the pixel data starts at offset 54,
    // after the 14- and 40-byte headers.
    std::vector<std::uint8_t> bytes(14 + 40 + 3 * 2 * 4, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Header fields are set at their byte offsets: pixel offset at 10, header size at 14, width at
    // 18, height at 22, planes at 26 and depth at 28; every other byte stays zero, so no
    // compression is set.
    bytes[10] = 54;
    bytes[14] = 40;
    bytes[18] = 3;
    const std::int32_t height = -2;  // rows top first
    std::memcpy(&bytes[22], &height, 4);
    bytes[26] = 1;
    bytes[28] = 32;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Rgb colour = PixelAt(image, x, y);
            // Pixel bytes go blue, green, red with the fourth byte left zero, and rows are written
            // top first, as the negative height says.
            std::uint8_t* at = &bytes[static_cast<std::size_t>(54 + 4 * (3 * y + x))];
            at[0] = colour.blue;
            at[1] = colour.green;
            at[2] = colour.red;
        }
    CxImage back;
    std::string error;
    ASSERT_TRUE(ReadBmp(bytes.data(), bytes.size(), back, error)) << error;
    // 32-bit input is read back as 24 bits per pixel.
    EXPECT_EQ(back.BitsPerPixel(), 24);
    ExpectSamePixels(image, back);
}

TEST(BmpFile, DamagedFilesGiveAClearErrorAndAnEmptyImage)
{
    // A valid 24-bit 5 x 4 file whose 15-byte rows are padded to 16.
    const std::vector<std::uint8_t> good = BmpFileBytes(Sample(5, 4));
    // Each call copies the good file and changes one byte, so every case differs from a valid file
    // in that byte alone.
    auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const struct
    {
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{}, "not a BMP file"},
        {{'B', 'M', 0, 0}, "truncated BMP file (header)"},
        {std::vector<std::uint8_t>(good.begin(), good.end() - 1), "truncated BMP file (pixels)"},
        {with(0, 'P'), "not a BMP file"},
        {with(14, 12), "unsupported BMP header"},
        {with(28, 16), "unsupported BMP depth"},
        {with(30, 1), "compressed BMP files are not supported"},
        {with(18, 0), "BMP width and height must be greater than zero"},
        {with(25, 0x7F), "truncated BMP file (pixels)"},  // height near 2^31
        {with(10, 200), "truncated BMP file (pixels)"},
    };
    for (const auto& c : cases) {
        // A non-empty image going in shows that a failed read clears it rather than leaving the
        // old pixels.
        CxImage image = Sample(2, 2);
        std::string error;
        EXPECT_FALSE(ReadBmp(c.bytes.data(), c.bytes.size(), image, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(image.IsEmpty());
    }
}

TEST(ImageFiles, PngRoundTripAndFormatByContent)
{
    // At 801 pixels wide the red component wraps past 255 several times along the row.
    const CxImage image = Sample(801, 3);
    const std::string png = TempPath("round.png");
    std::string error;
    ASSERT_TRUE(SavePngFile(image, png, error)) << error;
    CxImage back;
    ASSERT_TRUE(LoadImageFile(png, back, error)) << error;
    ExpectSamePixels(image, back);

    const std::string bmp = TempPath("named.png");  // a BMP whatever its name says
    ASSERT_TRUE(SaveBmpFile(image, bmp));
    ASSERT_TRUE(LoadImageFile(bmp, back, error)) << error;
    ExpectSamePixels(image, back);
}

TEST(ImageFiles, BrokenFilesAreRefusedWithAReason)
{
    std::string error;
    CxImage image;
    // A missing file fails when it is read, before any format is chosen.
    EXPECT_FALSE(LoadImageFile(TempPath("missing.png"), image, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);

    const std::string empty = TempPath("empty.bmp");
    // A file of zero bytes matches neither signature.
    WriteBytes(empty, {});
    EXPECT_FALSE(LoadImageFile(empty, image, error));
    EXPECT_NE(error.find("neither a BMP nor a PNG"), std::string::npos);

    const std::string png = TempPath("cut.png");
    ASSERT_TRUE(SavePngFile(Sample(40, 40), png, error));
    std::ifstream in(png, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeping only half the PNG's bytes makes the decoder run out of input.
    bytes.resize(bytes.size() / 2);
    WriteBytes(png, bytes);
    EXPECT_FALSE(LoadImageFile(png, image, error));
    EXPECT_NE(error.find("damaged PNG"), std::string::npos) << error;
    EXPECT_TRUE(image.IsEmpty());
    // An empty image cannot be saved as PNG.
    EXPECT_FALSE(SavePngFile(CxImage{}, png, error));
}

// Found by fuzzing: a critical chunk of unknown name, the name holding a line break. The reason
// stays one line of printable text, whichever decoder reads it.
TEST(ImageFiles, AReasonQuotesNoControlCodesFromTheFile)
{
    const std::vector<std::uint8_t> file = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x10, 0x01, 0x00, 0x00, 0x00, 0x03, 0x08, 0x04, 0x00, 0x00, 0x00, 0xf8, 0xd4, 0xad, 0x09, 0x00,
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x00, 0x3d, 0x11, 0x49, 0x44, 0x41, 0x54, 0x0a};
    CxImage image;
    std::string error;
    EXPECT_FALSE(ReadPng(file.data(), file.size(), image, error));
    EXPECT_FALSE(error.empty());
    // Every character must be printable ASCII, 0x20 to 0x7E, so no line break from the chunk name
    // reaches the reason.
    EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char ch) { return ch >= 0x20 && ch <= 0x7E; })) << error;
    EXPECT_TRUE(image.IsEmpty());
}

// Found by fuzzing: short files whose chunks declare far more than they hold. The decoders size
// a buffer from that before reading (stb for a data chunk of 1.4 GB; libpng cleared a gigabyte
// for a text chunk, 15 seconds): now such a chunk is refused first, whichever decoder is built.
TEST(ImageFiles, AChunkLongerThanTheFileIsRefusedBeforeItIsRead)
{
    const std::vector<std::uint8_t> files[] = {
        {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
         0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0x2c, 0x3e, 0xe4, 0x86, 0x00, 0x00, 0x00,
         0x09, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x2d, 0x4a, 0x54, 0x4e,
         0x52, 0x74, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0xe3, 0x60, 0x60, 0x64, 0x02, 0x00, 0x00, 0x08,
         0x00, 0x04, 0x36, 0xe0, 0xb0, 0xa6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
        {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
         0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x04, 0x08, 0x02, 0x00, 0x00, 0x00, 0xd3, 0x6d, 0x82, 0x99, 0x00,
         0x00, 0x00, 0x04, 0x67, 0x41, 0x4d, 0x41, 0x00, 0x00, 0xb1, 0x8f, 0x0b, 0xfc, 0x61, 0x05, 0x40, 0x00,
         0x00, 0x03, 0x74, 0x45, 0x58, 0x74, 0x6b, 0x00, 0x76, 0xcb, 0x04, 0xf3, 0x90, 0x00, 0x00, 0x00, 0x07,
         0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x30, 0xcd, 0x52, 0x1f, 0x9a, 0xfc, 0xf4, 0x00},
    };
    for (const auto& file : files) {
        CxImage image;
        std::string error;
        EXPECT_FALSE(ReadPng(file.data(), file.size(), image, error));
        EXPECT_TRUE(image.IsEmpty());
        // The reason is compared word for word, so each decoder must give this same text.
        EXPECT_EQ(error, "damaged PNG file: a chunk runs past the end of the file");
    }
}

// What follows the end chunk is not read, as the decoders do not read it.
TEST(ImageFiles, BytesAfterTheEndChunkAreLeftUnread)
{
    const std::string png = TempPath("tail.png");
    std::string error;
    const CxImage image = Sample(6, 3);
    ASSERT_TRUE(SavePngFile(image, png, error)) << error;
    std::ifstream in(png, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Extra bytes are appended after the end chunk, and the read must still succeed with the
    // original pixels.
    bytes.insert(bytes.end(), {0x7F, 0xFF, 0xFF, 0xFF, 'j', 'u', 'n', 'k'});
    CxImage back;
    ASSERT_TRUE(ReadPng(bytes.data(), bytes.size(), back, error)) << error;
    ExpectSamePixels(image, back);
}

// A 65-byte PNG that claims 8192 x 8192 pixels is turned down from its header, before any
// pixel memory is taken: no screen is that large.
TEST(ImageFiles, PicturesLargerThanAnyScreenAreRefusedFromTheHeader)
{
    const std::uint8_t huge[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                 0x48, 0x44, 0x52, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x00, 0x08, 0x02,
                                 0x00, 0x00, 0x00, 0xfd, 0xc8, 0x5d, 0x0e, 0x00, 0x00, 0x00, 0x08, 0x49, 0x44,
                                 0x41, 0x54, 0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x48, 0x06, 0x89,
                                 0xd2, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    CxImage image;
    std::string error;
    EXPECT_FALSE(ReadPng(huge, sizeof huge, image, error));
    // Only the phrase is checked, and the image must stay empty.
    EXPECT_NE(error.find("larger than any screen"), std::string::npos) << error;
    EXPECT_TRUE(image.IsEmpty());
}

}  // namespace
