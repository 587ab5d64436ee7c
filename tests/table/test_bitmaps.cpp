/*
 * Regenerates the bitmaps with make-bitmaps and checks each BitmapId in kBitmapIds. The file named
 * by its resource number must equal both the committed copy and the embedded bytes. The committed
 * folder must also hold no other .bmp files. A second test loads each listed bitmap from the
 * embedded data and checks its size and 24-bit depth.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/AtomicFile.h"
#include "screen/BmpFile.h"
#include "tools/bitmaps/BitmapArt.h"
#include "bitmaps/EmbeddedBitmaps.h"

namespace {

const std::string kCommitted = std::string(TP_SOURCE_DIR) + "/resources/bitmaps/";

TEST(Bitmaps, RegeneratedFilesEqualTheCommittedAndEmbeddedOnes)
{
    const std::string folder = testing::TempDir() + "/tp_bitmaps";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(std::system((std::string(TP_BIN_DIR) + "/make-bitmaps " + folder).c_str()), 0);
    for (const BitmapId bitmap : kBitmapIds) {
        // Files on disk are named by the resource number, while the embedded lookup below takes
        // the enum value itself.
        const int id = ResourceNumber(bitmap);
        std::string made;
        std::string committed;
        ASSERT_TRUE(ReadWholeFile(folder + "/" + std::to_string(id) + ".bmp", made)) << id;
        ASSERT_TRUE(ReadWholeFile(kCommitted + std::to_string(id) + ".bmp", committed)) << id;
        EXPECT_TRUE(made == committed) << id << ": run make-bitmaps resources/bitmaps";
        const auto embedded = EmbeddedBitmap(bitmap);
        EXPECT_TRUE(std::string(embedded.begin(), embedded.end()) == committed) << id;
    }
        // A number with no picture, cast to BitmapId, still gives an empty range.
        EXPECT_TRUE(EmbeddedBitmap(static_cast<BitmapId>(133)).empty());
    // The committed folder holds the pictures of the id list and nothing else.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCommitted))
        files += entry.path().extension() == ".bmp";
    // An extra committed picture, or one missing from the folder, changes this count and fails
    // here.
    EXPECT_EQ(files, kBitmapIds.size());
}

TEST(Bitmaps, SizesAndDepth)
{
    const struct
    {
        BitmapId id;
        int width, height;
    } sizes[] = {
        {BitmapId::BoardBackground, 241, 241}, {BitmapId::TileSheet, 378, 84}, {BitmapId::RackPatches, 135, 15}, {BitmapId::OptionsLabel, 48, 13}, {BitmapId::BoardPatches, 390, 5}, {BitmapId::AutoPlayButton, 120, 52},
        {BitmapId::ClearBoardButton, 120, 52},  {BitmapId::CheckButton, 59, 52},  {BitmapId::ScanButton, 59, 52},  {BitmapId::SolveButton, 59, 52}, {BitmapId::PlayButton, 59, 52}, {BitmapId::ChangeButton, 59, 52},
        {BitmapId::BrowseIcon, 23, 84},   {BitmapId::PlaySoundIcon, 23, 84},  {BitmapId::LookUpIcon, 23, 84},  {BitmapId::AddIcon, 23, 84}, {BitmapId::RemoveIcon, 23, 84}, {BitmapId::ProgramIcon, 32, 32},
    };
    for (const auto& s : sizes) {
        CxImage image;
        ASSERT_TRUE(LoadEmbeddedBitmap(s.id, image)) << ResourceNumber(s.id);
        EXPECT_EQ(image.Width(), s.width) << ResourceNumber(s.id);
        EXPECT_EQ(image.Height(), s.height) << ResourceNumber(s.id);
        EXPECT_EQ(image.BitsPerPixel(), 24) << ResourceNumber(s.id);
    }
}

}  // namespace
