// make-icons: the program's icon (bitmap 128) as PNG files of the desktop's icon sizes, each
// pixel widened to a square so that the picture stays as sharp as the bitmap.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "screen/ImageFiles.h"
#include "screen/ImagePixels.h"
#include "bitmaps/EmbeddedBitmaps.h"

namespace {

// The only options are help and version; all other command-line arguments are read below as
// operands.
constexpr OptionSpec kSpecs[] = {kHelpOption, kVersionOption};

// Nearest-pixel scaling: each target pixel takes the source pixel at x * width / size, with
// integer division. For a 32-pixel bitmap at size 128, targets 0..3 read source 0 and 4..7 read
// source 1, so each source pixel becomes a 4x4 square. At size 16, every second source pixel is
// taken.
CxImage Scaled(const CxImage& image, int size)
{
    CxImage scaled;
    // The result is always square, whatever the source's proportions.
    scaled.Create(size, size, 24);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            SetPixelAt(scaled, x, y, PixelAt(image, x * image.Width() / size, y * image.Height() / size));
    return scaled;
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo program = DescribeProgram(
        "make-icons", kSpecs,
        {"[OPTION]... FOLDER SIZE...", "Writes the program's icon as FOLDER/SIZExSIZE/apps/tavrin-pello.png for each SIZE.\n"});
    ParsedCommandLine parsed;
    if (const auto done = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc), program, parsed,
                                                std::cout, std::cerr))
        return *done;
    std::string error;
    // operands[0] is FOLDER; every later operand is a SIZE.
    if (parsed.operands.size() < 2)
        return ReportUsageError(program, "FOLDER and at least one SIZE are needed", std::cerr);
    CxImage icon;
    if (!LoadEmbeddedBitmap(BitmapId::ProgramIcon, icon)) {
        std::cerr << "make-icons: the icon bitmap is missing\n";
        return 1;
    }
    for (std::size_t i = 1; i < parsed.operands.size(); ++i) {
        const std::string& size = parsed.operands[i];
        // Only text of at most four digits is parsed, which keeps std::stoi from overflowing.
        // Longer text or text with non-digits becomes 0, which the range check then rejects.
        const int pixels = size.size() <= 4 && size.find_first_not_of("0123456789") == std::string::npos
                               ? std::stoi(size)
                               : 0;
        // A bad SIZE ends the run, and icons already written for earlier sizes stay on disk.
        if (pixels < 16 || pixels > 1024)
            return ReportUsageError(program, "bad size \"" + size + "\" (16 to 1024)", std::cerr);
        // The folder name uses the operand as typed, so "48" gives FOLDER/48x48/apps, and "048"
        // keeps its zero in the name although it is drawn at 48 pixels.
        const std::filesystem::path folder = std::filesystem::path(parsed.operands[0]) / (size + "x" + size) / "apps";
        std::error_code made;
        // The error code is ignored; a folder that could not be made shows up as a failure of the
        // save below.
        std::filesystem::create_directories(folder, made);
        const std::string path = (folder / "tavrin-pello.png").string();
        if (!SavePngFile(Scaled(icon, pixels), path, error)) {
            std::cerr << "make-icons: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
