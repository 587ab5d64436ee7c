/*
 * Regenerates every bitmap with the make-bitmaps tool into a temporary folder. For each id from
 * BitmapIds, it checks that the new file, the committed file under resources/bitmaps and the
 * embedded bytes are identical. A second test decodes each embedded bitmap and checks its width,
 * height and 24-bit depth.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/AtomicFile.h"
#include "screen/BmpFile.h"
#include "tools/bitmaps/BitmapArt.h"
#include "tools/bitmaps/EmbeddedBitmaps.h"

namespace {

const std::string kCommitted = std::string(TP_SOURCE_DIR) + "/resources/bitmaps/";

TEST(Bitmaps, RegeneratedFilesEqualTheCommittedAndEmbeddedOnes)
{
    const std::string folder = testing::TempDir() + "/tp_bitmaps";
    std::filesystem::create_directories(folder);
    // The tool's exit status must be 0. The assert stops the test here, so no comparison below
    // reads files left from an earlier run.
    ASSERT_EQ(std::system((std::string(TP_BIN_DIR) + "/make-bitmaps " + folder).c_str()), 0);
    for (const int id : BitmapIds()) {
        std::string made;
        std::string committed;
        ASSERT_TRUE(ReadWholeFile(folder + "/" + std::to_string(id) + ".bmp", made)) << id;
        ASSERT_TRUE(ReadWholeFile(kCommitted + std::to_string(id) + ".bmp", committed)) << id;
        // The message names the command that rewrites the committed folder when the art changes.
        EXPECT_TRUE(made == committed) << id << ": run make-bitmaps resources/bitmaps";
        const auto embedded = EmbeddedBitmap(id);
        EXPECT_TRUE(std::string(embedded.begin(), embedded.end()) == committed) << id;
    }
    // A number with no embedded picture gives an empty byte range rather than a failure.
    EXPECT_TRUE(EmbeddedBitmap(133).empty());
}

TEST(Bitmaps, SizesAndDepth)
{
    const struct
    {
        int id, width, height;
    } sizes[] = {
        {129, 241, 241}, {135, 378, 84}, {130, 135, 15}, {132, 48, 13}, {156, 390, 5}, {131, 120, 52},
        {152, 120, 52},  {139, 59, 52},  {140, 59, 52},  {141, 59, 52}, {142, 59, 52}, {154, 59, 52},
        {146, 23, 84},   {147, 23, 84},  {149, 23, 84},  {150, 23, 84}, {151, 23, 84}, {128, 32, 32},
    };
    for (const auto& s : sizes) {
        CxImage image;
        ASSERT_TRUE(LoadEmbeddedBitmap(s.id, image)) << s.id;
        EXPECT_EQ(image.Width(), s.width) << s.id;
        EXPECT_EQ(image.Height(), s.height) << s.id;
        EXPECT_EQ(image.BitsPerPixel(), 24) << s.id;
    }
}

}  // namespace
