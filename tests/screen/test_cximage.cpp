#include <gtest/gtest.h>

#include <cstring>

#include "screen/CxImage.h"

namespace {

std::uint32_t HeaderField(const CxImage& image, int offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, image.Block() + offset, 4);  // little-endian hosts only, as the block is
    return value;
}

TEST(CxImage, CreateRoundsDepthAndPadsRows)
{
    struct Case
    {
        int width, requestedBits, bits, bytesPerRow, palette;
    } const cases[] = {
        {1, 0, 1, 4, 2},     {33, 1, 1, 8, 2},     {9, 2, 4, 8, 16},  {8, 4, 4, 4, 16},
        {5, 5, 8, 8, 256},   {4, 8, 8, 4, 256},    {1, 9, 24, 4, 0},  {5, 24, 24, 16, 0},
        {801, 32, 24, 2404, 0},
    };
    for (const Case& c : cases) {
        CxImage image;
        ASSERT_TRUE(image.Create(c.width, 3, c.requestedBits));
        EXPECT_EQ(image.BitsPerPixel(), c.bits) << c.width << "/" << c.requestedBits;
        EXPECT_EQ(image.BytesPerRow(), c.bytesPerRow) << c.width << "/" << c.requestedBits;
        EXPECT_EQ(image.PaletteSize(), c.palette);
        EXPECT_EQ(image.BlockSize(), 40u + 4u * c.palette + 3u * c.bytesPerRow);
        EXPECT_EQ(HeaderField(image, 0), 40u);
        EXPECT_EQ(HeaderField(image, 4), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(HeaderField(image, 8), 3u);
        EXPECT_EQ(HeaderField(image, 20), 3u * c.bytesPerRow);
        EXPECT_EQ(HeaderField(image, 16), 0u);  // no compression
    }
}

TEST(CxImage, RowsAreStoredBottomUpInBlueGreenRed)
{
    CxImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    std::uint8_t* bottom = image.StoredRow(0);
    bottom[3] = 1;  // blue of pixel (1, stored row 0)
    bottom[4] = 2;
    bottom[5] = 3;
    EXPECT_EQ(image.Bits(), image.StoredRow(0));
    EXPECT_EQ(image.GetPixelColour(1, 0), (CxImage::Colour{3, 2, 1}));
    EXPECT_EQ(image.GetPixelColour(1, 1), (CxImage::Colour{0, 0, 0}));
}

TEST(CxImage, PaletteImagesAnswerWithThePaletteColour)
{
    CxImage image;
    ASSERT_TRUE(image.Create(3, 1, 4));
    image.SetPaletteEntry(5, {10, 20, 30});
    image.SetPaletteEntry(12, {40, 50, 60});
    image.StoredRow(0)[0] = 0x5C;  // pixels 0 and 1
    image.StoredRow(0)[1] = 0x50;  // pixel 2
    EXPECT_TRUE(image.HasPalette());
    EXPECT_EQ(image.GetPixelColour(0, 0), (CxImage::Colour{10, 20, 30}));
    EXPECT_EQ(image.GetPixelColour(1, 0), (CxImage::Colour{40, 50, 60}));
    EXPECT_EQ(image.GetPixelColour(2, 0), (CxImage::Colour{10, 20, 30}));
}

TEST(CxImage, FailedCreateLeavesAnEmptyBufferAndSaysWhy)
{
    CxImage image;
    ASSERT_TRUE(image.Create(4, 4, 24));
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 5}}) {
        EXPECT_FALSE(image.Create(width, height, 24));
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.LastError(), "CxImage::Create : width and height must be greater than zero");
    }
    EXPECT_FALSE(image.Create(1 << 30, 1 << 30, 24));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.LastError(), "CxImage::Create can't allocate memory");
    EXPECT_EQ(image.GetPixelColour(0, 0), (CxImage::Colour{}));
}

}  // namespace
