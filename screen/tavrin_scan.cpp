// tavrin-scan: reads a saved screenshot of a game table's client area, or with --live the game
// window on the desktop, into a board file and a rack, as the scan reads the live window.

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
#include "screen/ScanReport.h"
#include "tools/bitmaps/EmbeddedBitmaps.h"
#ifdef TP_SCAN_LIVE
#include "platform/BasicServices.h"
#include "platform/DesktopInput.h"
#include "platform/GameList.h"
#include "platform/WindowCapture.h"
#include "platform/x11/X11Desktop.h"
#endif

namespace {

// These exit codes match the usage text; 0 means read.
constexpr int kNoBoard = 1;
constexpr int kUsageError = 2;
constexpr int kNotReadable = 3;

const char* Usage()
{
    return "usage: tavrin-scan SCREENSHOT.bmp|.png|--live [--out FILE.qwr] [--format text|json]\n"
           "--live: finds the game window on the desktop ($DISPLAY), raises it and reads it.\n"
           "text: the rack on the first line; the board file text follows unless --out is given.\n"
           "Exit codes: 0 read, 1 no board, 2 usage or file error, 3 a board that could not be read\n"
           "for sure (partly outside the picture, or places covered or unreadable: listed).\n";
}

// Every message through here exits with the usage or file error code, 2.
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
    bool live = false;
};

// --out and --format consume the next argument. Given last, they fall to the "--" branch and are
// reported as unexpected. --live is taken only once and only before any screenshot; a path after
// --live, a second path or any other option is rejected. Each "error = ..., false" sets the
// message and returns false.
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
        } else if (arg == "--live" && !args.live && args.screenshot.empty()) {
            args.live = true;
        } else if (arg.rfind("--", 0) == 0 || !args.screenshot.empty() || args.live) {
            return error = "unexpected argument " + arg, false;
        } else {
            args.screenshot = arg;
        }
    }
    if (args.screenshot.empty() && !args.live)
        return error = "no screenshot given", false;
    return true;
}

bool LoadReferences(ReferenceBitmaps& references)
{
    // The reference pictures come from the bitmaps built into the program.
    return LoadReferenceBitmaps(&LoadEmbeddedBitmap, references);
}

int NoBoard()
{
    std::cerr << "The selected game has no qwerty board\n";
    return kNoBoard;
}

// The line on stderr; with --format json, the places that could not be read on stdout too.
int NotReadable(ScanStatus status, const ScanReading& reading, bool json)
{
    // NoBoard is handled by main first, so this serves OutsidePicture and Unreadable. The JSON
    // carries the zoom found, which the reading holds for both.
    std::cerr << ScanFailureText(status, reading) << '\n';
    if (json)
        std::cout << "{\"error\": " << JsonQuoted(ScanFailureText(status, reading)) << ", \"scale\": "
                  << reading.placement.scale << ", \"unreadable\": " << UnreadableJson(reading) << "}\n";
    return kNotReadable;
}

#ifdef TP_SCAN_LIVE
constexpr int kRaisePauseMs = 500;

// The game window as the program finds it: raised, given time to draw, and its client area
// copied from the screen.
int CaptureLiveGame(CxImage& client)
{
    std::string error;
    auto desktop = CX11Desktop::Open("", error);
    if (!desktop)
        return Fail(error);
    SteadyClock clock;
    RememberedCursor cursor;
    const GameListEntry game = RefreshGameList(*desktop);
    if (game.m_hGameWnd == kNoWindow) {
        std::cerr << "Either the selected game is closed or no longer valid\n";
        return kNoBoard;
    }
    desktop->BringToTop(game.m_hGameWnd);
    // The pause gives the raised window time to draw over whatever covered it before the screen is
    // copied.
    PauseWithWaitCursor(cursor, clock, kRaisePauseMs);
    // The board is located at any zoom in the capture itself.
    if (!CaptureClientArea(*desktop, *desktop, game.m_hGameWnd, client))
        return NoBoard();
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    ScanArgs args;
    std::string error;
    if (!ParseArgs(argc, argv, args, error))
        return Fail(error + "\n" + Usage());

    CxImage client;
    if (args.live) {
#ifdef TP_SCAN_LIVE
        // A nonzero result is already the exit code and has been reported.
        if (const int failed = CaptureLiveGame(client))
            return failed;
#else
        // Builds without TP_SCAN_LIVE have no desktop code, so --live always fails here.
        return Fail("this build has no desktop access (logic only): --live is not available");
#endif
    } else if (!LoadImageFile(args.screenshot, client, error)) {
        return Fail(error);
    }
    ReferenceBitmaps references;
    if (!LoadReferences(references))
        return Fail("the program's reference bitmaps are missing");

    auto board = std::make_unique<CQwertyBoard>();
    ScanReading reading;
    const ScanStatus status = ScanClientImage(client, references, *board, reading);
    if (status == ScanStatus::NoBoard)
        return NoBoard();
    if (status != ScanStatus::Read)
        return NotReadable(status, reading, args.json);
    // The board text is made once and shared by the JSON output and the text output.
    const std::string boardText = BoardFileText(*board);
    // A save failure exits with 2 before anything is written to stdout.
    if (!args.out.empty() && !SaveBoardFile(*board, args.out))
        return Fail("File could not be opened: " + args.out);
    if (args.json) {
        std::cout << "{\"origin\": [" << reading.origin.x << ", " << reading.origin.y << "], \"colour\": "
                  << reading.playerColour << ", \"rack\": " << JsonQuoted(reading.rack)
                  << ", \"board\": " << JsonQuoted(boardText) << "}\n";
    } else {
        // In text mode the rack is always printed; the board text follows only when it was not
        // saved to a file.
        std::cout << reading.rack << '\n';
        if (args.out.empty())
            std::cout << boardText;
    }
    // If writing to stdout failed, the run exits with 2 even though the scan read the board.
    return std::cout.good() ? 0 : kUsageError;
}
