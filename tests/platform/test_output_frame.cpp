/*
 * Checks how a captured output frame is copied into an image and how a screen point becomes an
 * absolute pointer motion. The fixture writes a known 3 by 2 picture in each of four 32-bit byte
 * layouts, in either row order and with padding after each row, so every layout can be compared
 * with one expected picture. Other tests cover areas reaching past the frame, frames the copy
 * refuses, and clamping the pointer to an output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/wayland/OutputFrame.h"
#include "screen/ImagePixels.h"

namespace {

// A 3 x 2 frame whose pixel (x, y) is red 10x+y, green 100+x, blue 200+y, stored in format,
// with four bytes of padding after each row.
struct FrameFixture
{
    std::vector<std::uint8_t> bytes;
    OutputFrame frame;

    FrameFixture(std::uint32_t format, bool yInverted)
    {
        // Each row holds 12 pixel bytes plus 4 bytes of padding, so the stride is 16.
        const int width = 3, height = 2, stride = 4 * width + 4;
        // Padding bytes are 0xEE, so reading them instead of pixel bytes would change the colours.
        bytes.assign(static_cast<std::size_t>(stride * height), 0xEE);
        // These two formats store bytes as blue, green, red, then a fourth byte; the others put
        // red first.
        const bool blueFirst = format == shm_format::kXrgb8888 || format == shm_format::kArgb8888;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // An inverted frame stores picture row y in memory row height - 1 - y.
                const int row = yInverted ? height - 1 - y : y;
                std::uint8_t* p = &bytes[static_cast<std::size_t>(row * stride + 4 * x)];
                const std::uint8_t red = static_cast<std::uint8_t>(10 * x + y), blue = static_cast<std::uint8_t>(200 + y);
                p[0] = blueFirst ? blue : red;
                p[1] = static_cast<std::uint8_t>(100 + x);
                p[2] = blueFirst ? red : blue;
                // The fourth byte is 0x7F, so the copy must ignore it in every format.
                p[3] = 0x7F;
            }
        frame = {bytes.data(), width, height, stride, format, yInverted};
    }
};

Rgb Expected(int x, int y)
{
    // For example, pixel (2, 1) is red 21, green 102, blue 201.
    return {static_cast<std::uint8_t>(10 * x + y), static_cast<std::uint8_t>(100 + x), static_cast<std::uint8_t>(200 + y)};
}

TEST(OutputFrame, EveryReadableFormatAndRowOrderGivesTheSamePicture)
{
    for (const std::uint32_t format :
         {shm_format::kXrgb8888, shm_format::kArgb8888, shm_format::kXbgr8888, shm_format::kAbgr8888})
        for (const bool yInverted : {false, true}) {
            const FrameFixture fixture(format, yInverted);
            CxImage image;
            ASSERT_TRUE(CopyFrameArea(fixture.frame, {0, 0, 3, 2}, image));
            ASSERT_EQ(image.Width(), 3);
            ASSERT_EQ(image.Height(), 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(PixelAt(image, x, y), Expected(x, y)) << format << " " << yInverted << " " << x << "," << y;
        }
}

TEST(OutputFrame, AnAreaReachingBeyondTheFrameIsBlackThere)
{
    const FrameFixture fixture(shm_format::kXrgb8888, false);
    CxImage image;
    // The area is left, top, right, bottom: (1, -1) to (5, 2) is 4 by 3, starting one row above
    // the frame.
    ASSERT_TRUE(CopyFrameArea(fixture.frame, {1, -1, 5, 2}, image));
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 3);
    const Rgb black{0, 0, 0};
    EXPECT_EQ(PixelAt(image, 0, 0), black);  // above the frame
    // Image row 1 is frame row 0, and image column 0 is frame column 1.
    EXPECT_EQ(PixelAt(image, 0, 1), Expected(1, 0));
    EXPECT_EQ(PixelAt(image, 1, 2), Expected(2, 1));
    // Image column 2 is frame column 3, past the frame's width of 3.
    EXPECT_EQ(PixelAt(image, 2, 1), black);  // right of the frame
    EXPECT_EQ(PixelAt(image, 3, 2), black);
}

TEST(OutputFrame, AFrameThatCannotBeTrustedIsRefused)
{
    const FrameFixture fixture(shm_format::kXrgb8888, false);
    struct Case { const char* what; OutputFrame frame; DesktopRect rect; };
    OutputFrame otherFormat = fixture.frame;
    otherFormat.format = 0x36314752;  // 16-bit RGB565
    OutputFrame shortRows = fixture.frame;
    // An 11-byte stride is shorter than the 12 bytes of one row of pixels.
    shortRows.stride = 11;
    OutputFrame noData = fixture.frame;
    noData.data = nullptr;
    const Case cases[] = {
        {"a format of another depth", otherFormat, {0, 0, 3, 2}},
        {"rows longer than the stride", shortRows, {0, 0, 3, 2}},
        {"no pixels", noData, {0, 0, 3, 2}},
        {"an empty area", fixture.frame, {1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        CxImage image;
        // The image starts non-empty, so IsEmpty below shows that a refused copy leaves it empty.
        image.Create(2, 2, 24);
        EXPECT_FALSE(CopyFrameArea(c.frame, c.rect, image)) << c.what;
        EXPECT_TRUE(image.IsEmpty()) << c.what;
    }
}

TEST(OutputFrame, APointMovesTheVirtualPointerOverTheOutputsExtent)
{
    struct Case { ImagePoint screen; DesktopRect output; AbsoluteMotion motion; };
    const Case cases[] = {
        {{0, 0}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        {{640, 511}, {0, 0, 1280, 1024}, {640, 511, 1280, 1024}},
        {{1279, 1023}, {0, 0, 1280, 1024}, {1279, 1023, 1280, 1024}},
        // The pointer stays on the output.
        {{1280, 2000}, {0, 0, 1280, 1024}, {1279, 1023, 1280, 1024}},
        {{-5, -1}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        // An output that lies elsewhere in the desktop, and one without a size yet.
        {{110, 60}, {100, 50, 300, 250}, {10, 10, 200, 200}},
        {{7, 7}, {0, 0, 0, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const AbsoluteMotion motion = MotionTo(c.screen, c.output);
        EXPECT_EQ(motion.x, c.motion.x) << c.screen.x;
        EXPECT_EQ(motion.y, c.motion.y) << c.screen.y;
        // Points past the output are held at extent minus 1 on each axis, as the (1280, 2000) case
        // shows.
        EXPECT_EQ(motion.xExtent, c.motion.xExtent);
        EXPECT_EQ(motion.yExtent, c.motion.yExtent);
    }
}

}  // namespace
