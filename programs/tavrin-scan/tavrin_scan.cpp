// tavrin-scan: reads a saved screenshot of a game table's client area, or with --live the game
// window on the desktop, into a board file and a rack, as the scan reads the live window.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/CommandLine.h"
#include "common/InputFile.h"
#include "common/JsonWriter.h"
#include "common/LargeMemory.h"
#include "common/MappedFile.h"
#include "common/OptionTable.h"
#include "common/ProgramStart.h"
#include "common/Utf8Path.h"
#include "screen/FindTemplate.h"
#include "screen/ImageFiles.h"
#include "screen/RecognitionGeometry.h"
#include "screen/ScanImage.h"
#include "screen/ScanReport.h"
#include "bitmaps/EmbeddedBitmaps.h"
#ifdef TP_SCAN_LIVE
#include "platform/BasicServices.h"
#include "platform/DesktopInput.h"
#include "platform/GameList.h"
#include "platform/WindowCapture.h"
#include "platform/native/NativeDesktop.h"
#endif
#ifdef TP_SCAN_LIVE_HELPER
#include "programs/tavrin-scan/LiveHelper.h"
#endif

namespace {

// Exit statuses as the help text gives them: 1 when no table is found, 3 when a board was found
// but not read for sure.
constexpr int kNoBoard = 1;
constexpr int kUsageError = kUsageExitCode;
constexpr int kNotReadable = 3;
// 16 << 20 bytes, that is 16 MiB.
constexpr std::size_t kRunHeapBytes = std::size_t{16} << 20;

// screenshot stays empty with --live; ReadScanArgs fills it only for a file scan.
struct ScanArgs
{
    std::string screenshot;
    std::string out;
    bool json = false;
    bool live = false;
};

// --format maps "text" to false and "json" to true in ScanArgs::json.
constexpr OptionChoice<bool> kFormats[] = {{"text", false}, {"json", true}};

constexpr ProgramOption<ScanArgs> kOptions[] = {
    {{"live", 0, OptionArity::None, {}, {}, "find the game window on the desktop ($DISPLAY), raise it and read it"},
     ReadSwitch<&ScanArgs::live>},
    {{"out", 'o', OptionArity::One, {}, "FILE.qwr", "also write the board file to FILE.qwr"}, ReadText<&ScanArgs::out>},
    {{"format", 0, OptionArity::One, {}, "text|json",
      "text (default): the rack on the first line, then the board file\n"
      "unless --out is given; json: origin, colour, rack, the cells as\n"
      "records (row, column, letter, colour, bonus) and the board file text"},
     ReadChoice<&ScanArgs::json, kFormats>},
    {kHelpOption},
    {kVersionOption},
};
constexpr auto kSpecs = OptionSpecsOf(kOptions);

// Built once as a function-local static; Fail also reads its name.
const ProgramInfo& ScanProgram()
{
    static const ProgramInfo program = DescribeProgram(
        "tavrin-scan", kSpecs,
        {"[OPTION]... SCREENSHOT\n[OPTION]... --live",
         "Reads a game table's board and rack from a screenshot or from the desktop.\n",
         "\n"
         "Arguments:\n"
         "  SCREENSHOT           a BMP or PNG picture of the table's client area, - for standard input\n"
         "\n"
         "Exit status:\n"
         "  0 on success; 1 when no game table is found; 2 on bad usage or an unreadable picture;\n"
         "  3 when a board was found but could not be read for sure (partly outside the picture, or\n"
         "  places covered or unreadable: they are listed, and with --format json printed as\n"
         "  {\"error\", \"scale\", \"unreadable\"}).\n"
         "\n"
         "Wayland:\n"
         "  On sway and other wlroots compositors --live sees every window ($WAYLAND_DISPLAY); on\n"
         "  GNOME and KDE it reads the screen shared in the desktop's own dialogs (it says which\n"
         "  one waits for you); elsewhere it sees the windows of X11 clients only (through\n"
         "  XWayland, $DISPLAY). When the game cannot be seen it says why in one line: start the\n"
         "  browser as an X11 client, or log in to an X11 session.\n"});
    return program;
}

// Every failure reported through here exits with the usage status: bad arguments, an unreadable
// picture, a board file that cannot be written, missing bitmaps.
int Fail(const std::string& message)
{
    std::cerr << ScanProgram().name << ": " << message << '\n';
    return kUsageError;
}

// Exactly one operand without --live, none with it. "--live a.png" and "a.png b.png" both fail,
// naming the last operand.
bool ReadScanArgs(const ParsedCommandLine& parsed, ScanArgs& args, std::string& error)
{
    if (!ReadProgramOptions(parsed, kOptions, args, error))
        return false;
    // The comma expression sets the error, then returns false.
    if (parsed.operands.size() > 1 || (args.live && !parsed.operands.empty()))
        return error = "unexpected argument " + parsed.operands.back(), false;
    if (parsed.operands.empty() && !args.live)
        return error = "no screenshot given", false;
    if (!args.live)
        args.screenshot = parsed.operands.front();
    return true;
}

// Every field a scan reports, in one object.
std::string ScanJson(const ScanReading& reading, const CQwertyBoard& board, const std::string& boardText)
{
    JsonWriter json;
    json.BeginObject();
    json.Key("origin").BeginArray().Number(reading.origin.x).Number(reading.origin.y).EndArray();
    // The zoom is reported as the placement's percentage.
    json.Key("zoom").Number(reading.placement.Percent());
    // A scan that is printed has read the player's colour.
    json.Key("colour").Number(ColourNumber(reading.playerColour.value_or(board.m_nPlayerColour)));
    json.Key("rack").String(reading.rack);
    json.Key("cells").BeginArray(JsonWriter::Items::OnePerLine);
    // Walks all cells row by row. Cells with neither a letter nor a bonus are left out, so an
    // empty board gives an empty array.
    for (int row = 0; row < CQwertyBoard::kSize; ++row)
        for (int col = 0; col < CQwertyBoard::kSize; ++col) {
            const int index = CQwertyBoard::CellIndex(row, col);
            // As the board file has it: lower case, "q" for the Qu tile.
            int letter = board.m_aLetter[index];
            if (letter >= 'A' && letter <= 'Z')
                letter += 'a' - 'A';
            const bool hasLetter = letter >= 'a' && letter <= 'z';
            if (!hasLetter && !board.m_aBonus[index])
                continue;
            json.BeginObject()
                .Key("row").Number(row)
                .Key("column").Number(col)
                .Key("letter").String(hasLetter ? std::string(1, static_cast<char>(letter)) : std::string())
                .Key("colour").Number(ColourNumber(board.m_aColour[index]))
                .Key("bonus").Bool(board.m_aBonus[index] != 0)
                .EndObject();
        }
    json.EndArray();
    json.Key("board").String(boardText);
    json.EndObject();
    return json.Text();
}

// The reference pictures come from the bitmaps embedded in the program, not from files.
bool LoadReferences(ReferenceBitmaps& references)
{
    return LoadReferenceBitmaps(&LoadEmbeddedBitmap, references);
}

// Also used when a live capture fails, so that case exits with 1 as well.
int NoBoard()
{
    std::cerr << "The selected game has no qwerty board\n";
    return kNoBoard;
}

// The line on stderr; with --format json, the places that could not be read on stdout too.
int NotReadable(ScanStatus status, const ScanReading& reading, bool json)
{
    // The same failure text goes to stderr and, with JSON, into the object's "error" field.
    std::cerr << ScanFailureText(status, reading) << '\n';
    if (json)
        std::cout << "{\"error\": " << JsonQuoted(ScanFailureText(status, reading)) << ", \"scale\": "
                  << reading.placement.scale << ", \"unreadable\": " << UnreadableJson(reading) << "}\n";
    return kNotReadable;
}

// A picture file is mapped, not copied: its pages come straight from the system's file cache.
// Standard input, and a file that cannot be mapped, are read whole.
int ReadScreenshot(const std::string& path, CxImage& client)
{
    // How the source is named in ReadImage's error messages.
    const std::string name = path == "-" ? "standard input" : path;
    std::string error;
    if (path != "-") {
        std::error_code sizeError;
        // The error_code overload does not throw. A size that cannot be read, or one over the
        // picture limit, skips mapping and leaves the verdict to ReadInput below.
        const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(path), sizeError);
        const std::shared_ptr<const MappedFile> mapped =
            !sizeError && size <= kMaxPictureFileBytes ? MappedFile::Open(path) : nullptr;
        if (mapped) {
            const std::span<const std::byte> bytes = mapped->Bytes();
            // A view over the mapped pages. mapped stays in scope until ReadImage returns, so the
            // mapping outlives the view.
            const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return ReadImage(content, name, client, error) ? 0 : Fail(error);
        }
    }
    std::string content;
    // The same picture-size cap applies whether the bytes come from the file or from standard
    // input.
    const InputRead read = ReadInput(path, std::cin, kMaxPictureFileBytes, content);
    if (read == InputRead::TooLarge)
        return Fail(TooLargeInputText(path, kMaxPictureFileBytes, "picture"));
    // Any other result of the read is reported as a plain failure to read.
    if (read != InputRead::Read)
        return Fail("cannot read " + path);
    return ReadImage(content, name, client, error) ? 0 : Fail(error);
}

#ifdef TP_SCAN_LIVE
// Milliseconds given to the raised window to redraw before it is captured.
constexpr int kRaisePauseMs = 500;

// The game window as the program finds it: raised, given time to draw, and its client area
// copied from the screen.
int CaptureLiveGame(CxImage& client)
{
    // Where the session hides the game, that is the one line to give, not the system's error.
    NativeDesktop native = OpenConsoleDesktop(std::cerr);
    // The hint belongs to native and stays valid while native lives, to the end of this function.
    const std::string& hint = native.hiddenGameHint;
    IDesktop* desktop = native.desktop.get();
    // Without a desktop and without a hint, the system's reason is the message, with the usage
    // status.
    if (!desktop && hint.empty())
        return Fail(native.error);
    // With a hint, only the hint is printed, and the run counts as no board found (status 1).
    if (!desktop) {
        std::cerr << hint << '\n';
        return kNoBoard;
    }
    // The clock and the cursor serve only the wait-cursor pause after the raise.
    SteadyClock clock;
    RememberedCursor cursor;
    // kNoWindow in the entry means no game window was found.
    const GameListEntry game = RefreshGameList(*desktop);
    if (game.m_hGameWnd == kNoWindow) {
        // When the session hides the game, its hint explains the miss better than the generic
        // line.
        std::cerr << (hint.empty() ? "Either the selected game is closed or no longer valid" : hint) << '\n';
        return kNoBoard;
    }
    // Best effort: a window left over the board makes the reading fail with its reason.
    (void)desktop->BringToTop(game.m_hGameWnd);
    PauseWithWaitCursor(cursor, clock, kRaisePauseMs);
    // The board is located at any zoom in the capture itself.
    if (!CaptureClientArea(*desktop, *desktop, game.m_hGameWnd, client))
        return NoBoard();
    // 0 means the client picture is in place for the scan.
    return 0;
}
#endif

}  // namespace

// The image (from a file or the desktop) is read first, then the reference bitmaps, then the scan
// and the output, each step ending the run with its own status.
int main(int argc, char** argv)
{
    // A scan's blocks of tens of kilobytes, a few megabytes in all at 4K.
    ReserveRunHeap(kRunHeapBytes);
    ParsedCommandLine parsed;
    // When this holds a value, the run ends with that status.
    if (const auto done = ParseProgramArguments(StartProgram(argc, argv), ScanProgram(), parsed, std::cout, std::cerr))
        return *done;
    std::string error;
    ScanArgs args;
    if (!ReadScanArgs(parsed, args, error))
        return ReportUsageError(ScanProgram(), error, std::cerr);

    CxImage client;
    if (args.live) {
#if defined(TP_SCAN_LIVE)
        // A nonzero result is already reported and is passed on as the exit status.
        if (const int failed = CaptureLiveGame(client))
            return failed;
#elif defined(TP_SCAN_LIVE_HELPER)
        // The hand-over replaces this process when it works, so this Fail only runs with its
        // failure reason.
        return Fail(HandOverToLiveHelper(argv, TP_SCAN_LIVE_HELPER, TP_SCAN_LIVE_HELPER_FOLDER));
#else
        return Fail("this build has no desktop access (logic only): --live is not available");
#endif
    } else if (const int failed = ReadScreenshot(args.screenshot, client)) {
        return failed;
    }
    ReferenceBitmaps references;
    // Loaded after the picture, so an unreadable picture is reported before missing bitmaps.
    if (!LoadReferences(references))
        return Fail("the program's reference bitmaps are missing");

    auto board = std::make_unique<CQwertyBoard>();
    ScanReading reading;
    // The scan fills board and reading. Only ScanStatus::Read allows output; NoBoard exits with 1,
    // any other status with 3.
    const ScanStatus status = ScanClientImage(client, references, *board, reading);
    if (status == ScanStatus::NoBoard)
        return NoBoard();
    if (status != ScanStatus::Read)
        return NotReadable(status, reading, args.json);
    // Built once and shared by the JSON "board" field and the text output.
    const std::string boardText = BoardFileText(*board);
    // The board file is written before anything goes to stdout, so a write failure leaves stdout
    // empty.
    if (!args.out.empty() && !SaveBoardFile(*board, args.out))
        return Fail("File could not be opened: " + args.out);
    if (args.json) {
        std::cout << ScanJson(reading, *board, boardText) << '\n';
    } else {
        // Text output puts the rack on the first line; the board text follows only when it was not
        // written to --out.
        std::cout << reading.rack << '\n';
        if (args.out.empty())
            std::cout << boardText;
    }
    // A failed write to stdout turns a good scan into exit status 2.
    return std::cout.good() ? 0 : kUsageError;
}
