// The fast PNG path against the general decoder, its refusals of damaged files, and the Paeth
// predictor against the format's definition.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PngBuilder.h"
#include "screen/ImageFiles.h"
#include "screen/PngCodec.h"
#include "screen/PngFastDecode.h"
#include "screen/PngRows.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The general decoder's pixels, rows top first, 3 * width bytes each.
Bytes GeneralDecoderPixels(const Bytes& file, std::uint32_t width, std::uint32_t height)
{
    // The buffer holds 3 bytes per pixel with rows packed at stride 3 * width; a failed decode is
    // reported, but the buffer is still returned for comparison.
    Bytes pixels(3 * std::size_t{width} * height);
    std::string error;
    EXPECT_TRUE(
        PngCodecDecodeBgr(file.data(), file.size(), width, height, pixels.data(), 3 * std::ptrdiff_t{width}, error))
        << error;
    return pixels;
}

// Stored rows run bottom first, so walking y down from the last stored row gives rows top first;
// only 3 * width bytes of each row are taken, leaving out padding, which assumes a 24-bit image.
Bytes ImagePixels(const CxImage& image)
{
    Bytes pixels;
    for (int y = image.Height() - 1; y >= 0; --y)
        pixels.insert(pixels.end(), image.StoredRow(y), image.StoredRow(y) + 3 * image.Width());
    return pixels;
}

// The default filter of -1 is passed to the builder as it is; the cases that keep it are the ones
// named "every filter".
PngRecipe Recipe(std::uint32_t width, std::uint32_t height, int colourType, int depth, int filter = -1)
{
    PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colourType = colourType;
    recipe.depth = depth;
    recipe.filter = filter;
    if (colourType == 6 || colourType == 4) {  // opaque, as the general decoder blends any other alpha
        const int alpha = colourType == 6 ? 3 : 1;
        // The previous sample function is captured by value and wrapped: the alpha channel, index
        // 3 for RGBA and 1 for grey with alpha, returns 0xFFFF, and every other channel passes
        // through.
        recipe.sample = [sample = recipe.sample, alpha](std::uint32_t x, std::uint32_t y, int ch) {
            return ch == alpha ? 0xFFFFu : sample(x, y, ch);
        };
    }
    return recipe;
}

PngRecipe With(PngRecipe recipe, const std::string& type, Bytes body)
{
    // Each call appends another chunk to before, after any chunk added earlier.
    recipe.before.emplace_back(type, std::move(body));
    return recipe;
}

PngRecipe Split(PngRecipe recipe, std::size_t chunkBytes)
{
    // chunkBytes sets how many data bytes go in each chunk, as the 1- and 100-byte cases use.
    recipe.chunkBytes = chunkBytes;
    return recipe;
}

TEST(PngFastPath, GivesTheGeneralDecodersPixels)
{
    const struct
    {
        const char* name;
        PngRecipe recipe;
        bool fast;  // the fast path's own kind of picture
    } cases[] = {
        {"RGB, no filter", Recipe(33, 5, 2, 8, 0), true},
        {"RGB, sub", Recipe(33, 5, 2, 8, 1), true},
        {"RGB, up", Recipe(33, 5, 2, 8, 2), true},
        {"RGB, average", Recipe(33, 5, 2, 8, 3), true},
        {"RGB, paeth", Recipe(33, 5, 2, 8, 4), true},
        {"RGB, every filter, odd width", Recipe(7, 11, 2, 8), true},
        {"RGB, one pixel", Recipe(1, 1, 2, 8, 4), true},
        {"RGB, one column", Recipe(1, 9, 2, 8), true},
        {"RGB, one row", Recipe(301, 1, 2, 8), true},
        {"RGBA, every filter", Recipe(13, 10, 6, 8), true},
        {"RGBA, paeth, one pixel", Recipe(1, 1, 6, 8, 4), true},
        {"RGB, data in 1-byte chunks", Split(Recipe(5, 5, 2, 8), 1), true},
        {"RGB, data in 100-byte chunks", Split(Recipe(40, 6, 2, 8), 100), true},
        {"RGB, screen gamma", With(Recipe(9, 4, 2, 8), "gAMA", {0, 0, 0xB1, 0x8F}), true},
        {"RGB, text before the data", With(Recipe(9, 4, 2, 8), "tEXt", {'a', 0, 'b'}), true},
        {"RGB, linear gamma", With(Recipe(9, 4, 2, 8), "gAMA", {0, 1, 0x86, 0xA0}), false},
        {"RGB, transparent colour", With(Recipe(9, 4, 2, 8), "tRNS", {0, 1, 0, 2, 0, 3}), false},
        {"RGB, 16 bits", Recipe(9, 4, 2, 16), false},
        {"RGBA, 16 bits", Recipe(9, 4, 6, 16), false},
        {"grey, 1 bit", Recipe(11, 3, 0, 1), false},
        {"grey, 4 bits", Recipe(11, 3, 0, 4), false},
        {"grey, 8 bits", Recipe(11, 3, 0, 8), false},
        {"grey and alpha", Recipe(11, 3, 4, 8), false},
        {"palette, 2 bits", Recipe(11, 3, 3, 2), false},
        {"palette, 8 bits", Recipe(11, 3, 3, 8), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = PngFileOf(c.recipe);
        const std::uint32_t width = c.recipe.width, height = c.recipe.height;
        Bytes fast(3 * std::size_t{width} * height);
        std::string error;
        const PngFastResult result =
            PngFastDecodeBgr(file.data(), file.size(), width, height, fast.data(), 3 * std::ptrdiff_t{width}, error);
        // A build without the fast decoder must answer NotCovered for every file, whether or not
        // the file is of the fast kind.
        const bool built = PngFastDecoderBuilt();
        EXPECT_EQ(result, built && c.fast ? PngFastResult::Decoded : PngFastResult::NotCovered) << error;

        const Bytes expected = GeneralDecoderPixels(file, width, height);
        // Fast-path pixels are compared only when that path decoded, while ReadPng's result is
        // compared with the general decoder in every case.
        if (result == PngFastResult::Decoded) {
            EXPECT_EQ(fast, expected);
        }
        CxImage image;
        ASSERT_TRUE(ReadPng(file.data(), file.size(), image, error)) << error;
        EXPECT_EQ(ImagePixels(image), expected);
    }
}

TEST(PngFastPath, DropsAlpha)
{
    if (!PngFastDecoderBuilt())
        GTEST_SKIP() << "this build has no fast PNG path";
    PngRecipe recipe = Recipe(17, 6, 6, 8);
    // Alpha varies with x, so blending it in would change the colours; colour samples can exceed
    // 255 and the expected byte is their low 8 bits, e.g. x 16, y 5, channel 0 gives 344, read as
    // 88.
    recipe.sample = [](std::uint32_t x, std::uint32_t y, int ch) {
        return ch == 3 ? x * 15 : x * 9 + y * 40 + static_cast<std::uint32_t>(ch);
    };
    const Bytes file = PngFileOf(recipe);
    CxImage image;
    std::string error;
    ASSERT_TRUE(ReadPng(file.data(), file.size(), image, error)) << error;
    for (std::uint32_t y = 0; y < recipe.height; ++y)
        for (std::uint32_t x = 0; x < recipe.width; ++x) {
            // Rows are stored bottom first and pixels as blue, green, red, so channel ch of row y
            // sits in stored row height - 1 - y at byte 2 - ch.
            const std::uint8_t* pixel = image.StoredRow(static_cast<int>(recipe.height - 1 - y)) + 3 * x;
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(pixel[2 - ch], recipe.sample(x, y, ch) & 0xFF) << x << "," << y;
        }
}

// Where the chunk of that type starts (its length field), or the file's size.
std::size_t ChunkAt(const Bytes& file, const char* type)
{
    // Chunks start after the 8-byte signature, and each takes 12 bytes beyond its big-endian body
    // length for length, type and check value, e.g. a 13-byte body advances 25 bytes.
    for (std::size_t at = 8; at + 8 <= file.size();) {
        if (std::memcmp(&file[at + 4], type, 4) == 0)
            return at;
        at += 12
            + (std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 | std::size_t{file[at + 2]} << 8
               | file[at + 3]);
    }
    return file.size();
}

// The chunk's check value made right again after its body was changed.
void Recheck(Bytes& file, std::size_t chunk)
{
    // The check value covers the 4 type bytes and the body, and is written big-endian right after
    // the body, at chunk + 8 + length.
    const std::size_t length = std::size_t{file[chunk]} << 24 | std::size_t{file[chunk + 1]} << 16
        | std::size_t{file[chunk + 2]} << 8 | file[chunk + 3];
    const std::uint32_t crc = png_builder::Crc(&file[chunk + 4], 4 + length);
    for (int i = 0; i < 4; ++i)
        file[chunk + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

TEST(PngFastPath, RefusesDamagedFilesWithTheReason)
{
    if (!PngFastDecoderBuilt())
        GTEST_SKIP() << "this build has no fast PNG path";
    const PngRecipe recipe = With(Recipe(20, 8, 2, 8), "tEXt", {'k', 0, 'v'});
    const Bytes good = PngFileOf(recipe);
    const Bytes filtered = png_builder::FilteredData(recipe);
    const std::size_t data = ChunkAt(good, "IDAT");
    auto flipped = [&](std::size_t at) {
        Bytes file = good;
        // XOR with 0x10 changes exactly one bit of the chosen byte.
        file[at] ^= 0x10;
        return file;
    };
    auto dataChanged = [&](std::size_t fromEnd) {  // a byte of the compressed data, counted from its end
        // IEND's start minus 4 is the first check-value byte of the chunk before it, so fromEnd 1
        // is the last data byte, which relies on the data being the chunk right before IEND.
        // Recheck then repairs that chunk's check value, so only the compressed data's own checks
        // can catch the change.
        Bytes file = flipped(ChunkAt(good, "IEND") - 4 - fromEnd);
        Recheck(file, data);
        return file;
    };
    constexpr const char* kCorrupt = "its image data is corrupt (bad compressed data or check value)";
    // Byte 3 of the data body, past the chunk's 8-byte length and type, is changed, and then the
    // chunk's check value is repaired.
    Bytes blockLength = flipped(data + 8 + 3);
    Recheck(blockLength, data);
    Bytes unknownFilter = filtered;
    // Each row is one filter byte plus 3 * 20 pixel bytes, 61 in all, so index 122 is row 2's
    // filter byte, counted from 0 as the reason counts it.
    unknownFilter[2 * (1 + 3 * 20)] = 5;
    // The tEXt case changes a body byte at chunk + 9, leaving the stored check value wrong.
    // Cutting 12 bytes removes IEND entirely and cutting 5 ends inside it. Cutting 20 also drops
    // the data's check value and 4 body bytes, so the declared length runs past the end.
    const struct
    {
        const char* name;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"data's check value", flipped(ChunkAt(good, "IEND") - 1), "bad check value (CRC) in its IDAT chunk"},
        {"a text chunk's check value", flipped(ChunkAt(good, "tEXt") + 9), "bad check value (CRC) in its tEXt chunk"},
        {"a flipped pixel (data's own check value)", dataChanged(10), kCorrupt},
        {"data's own check value", dataChanged(1), kCorrupt},
        {"a block's length", blockLength, kCorrupt},
        {"a row short", PngFileOf(recipe, Bytes(filtered.begin(), filtered.end() - 1)),
         "its image data ends before its last row"},
        {"an unknown filter", PngFileOf(recipe, unknownFilter), "row 2 has an unknown filter type 5"},
        {"no end chunk", Bytes(good.begin(), good.end() - 12), "the file ends before its last chunk"},
        {"cut in the end chunk", Bytes(good.begin(), good.end() - 5), "the file ends inside a chunk"},
        {"cut in the data", Bytes(good.begin(), good.end() - 20), "a chunk runs past the end of the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CxImage image;
        std::string error;
        EXPECT_FALSE(ReadPng(c.file.data(), c.file.size(), image, error));
        // Every reason carries the same prefix.
        EXPECT_EQ(error, std::string("damaged PNG file: ") + c.reason);
        EXPECT_TRUE(image.IsEmpty());
    }
    CxImage image;
    std::string error;
    // The unchanged file must read, so each failure above comes from its one change.
    EXPECT_TRUE(ReadPng(good.data(), good.size(), image, error)) << error;
}

TEST(PngRows, PaethPredictsAsTheFormatDefinesIt)
{
    // All 256^3 triples, 16,777,216 of them, are tried, and FAIL returns at the first disagreement
    // with the reference.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            for (int c = 0; c < 256; ++c)
                if (PngPaeth(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c))
                    != png_builder::PaethReference(a, b, c))
                    FAIL() << a << " " << b << " " << c;
}

}  // namespace
