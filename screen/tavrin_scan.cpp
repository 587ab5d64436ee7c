// tavrin-scan: reads a saved screenshot of a game table's client area into a board file and
// a rack, as the scan reads the live window.

#include <iostream>
#include <memory>
#include <string>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "screen/FindTemplate.h"
#include "screen/ImageFiles.h"
#include "screen/JsonText.h"
#include "screen/RecognitionGeometry.h"
#include "screen/ScanImage.h"
#include "tools/bitmaps/EmbeddedBitmaps.h"

namespace {

constexpr int kNoBoard = 1;
constexpr int kUsageError = 2;

const char* Usage()
{
    return "usage: tavrin-scan SCREENSHOT.bmp|.png [--out FILE.qwr] [--format text|json]\n"
           "text: the rack on the first line; the board file text follows unless --out is given.\n";
}

int Fail(const std::string& message)
{
    std::cerr << "tavrin-scan: " << message << '\n';
    return kUsageError;
}

struct ScanArgs
{
    std::string screenshot;
    std::string out;
    bool json = false;
};

bool ParseArgs(int argc, char** argv, ScanArgs& args, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--out" || arg == "--format") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--out")
                args.out = value;
            else if (value == "json" || value == "text")
                args.json = value == "json";
            else
                return error = "unknown format " + value, false;
        } else if (arg.rfind("--", 0) == 0 || !args.screenshot.empty()) {
            return error = "unexpected argument " + arg, false;
        } else {
            args.screenshot = arg;
        }
    }
    if (args.screenshot.empty())
        return error = "no screenshot given", false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    ScanArgs args;
    std::string error;
    if (!ParseArgs(argc, argv, args, error))
        return Fail(error + "\n" + Usage());

    CxImage client;
    if (!LoadImageFile(args.screenshot, client, error))
        return Fail(error);
    ReferenceBitmaps references;
    if (!LoadEmbeddedBitmap(kLabelBitmapId, references.label)
        || !LoadEmbeddedBitmap(board_geometry::kBoardPatchBitmapId, references.boardPatches)
        || !LoadEmbeddedBitmap(board_geometry::kRackPatchBitmapId, references.rackPatches))
        return Fail("the program's reference bitmaps are missing");

    auto board = std::make_unique<CQwertyBoard>();
    ScanReading reading;
    if (!ScanClientImage(client, references, *board, reading)) {
        std::cerr << "The selected game has no qwerty board\n";
        return kNoBoard;
    }
    const std::string boardText = BoardFileText(*board);
    if (!args.out.empty() && !SaveBoardFile(*board, args.out))
        return Fail("File could not be opened: " + args.out);
    if (args.json) {
        std::cout << "{\"origin\": [" << reading.origin.x << ", " << reading.origin.y << "], \"colour\": "
                  << reading.playerColour << ", \"rack\": " << JsonQuoted(reading.rack)
                  << ", \"board\": " << JsonQuoted(boardText) << "}\n";
    } else {
        std::cout << reading.rack << '\n';
        if (args.out.empty())
            std::cout << boardText;
    }
    return std::cout.good() ? 0 : kUsageError;
}
