// The label search over the top-right quarter of a full-HD capture, the reading of one board
// capture, the whole scan of full-HD and 4K screens at several zooms, and their PNG files
// decoded the fast way and by the general decoder.

#include <benchmark/benchmark.h>

#include <memory>

#include "board/QwertyBoard.h"
#include "screen/FindTemplate.h"
#include "screen/ImageFiles.h"
#include "screen/ImagePixels.h"
#include "screen/PngCodec.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"
#include "screen/Resample.h"
#include "screen/ScanImage.h"
#include "table/QwertyTable.h"
#include "table/ReferencePictures.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"
#include "ScanScreens.h"

namespace {

// A 1920 x 1080 desktop with the table's client area in its lower right, so the label lies
// late in the quarter's raster order.
CxImage FullHdCapture(const CQwertyTable& table)
{
    // The client drawing is pasted at x 1920 - 770 = 1150, y 540 - 60 = 480, on a flat dark grey
    // screen.
    CxImage client;
    table.Draw(client);
    CxImage screen;
    screen.Create(1920, 1080, 24);
    FillRect(screen, 0, 0, 1920, 1080, {40, 40, 40});
    Paste(screen, client, 1920 - 760 - 10, 540 - 60);
    return screen;
}

// The table is on the heap and owned by the caller; twelve moves played give the board and rack
// letters to find and read.
std::unique_ptr<CQwertyTable> PlayedTable(CDictionary& words)
{
    auto table = std::make_unique<CQwertyTable>(words, 5);
    PlayMoves(*table, 12);
    return table;
}

void BM_FindLabelInFullHdQuarter(benchmark::State& state)
{
    // The played table is a temporary: only the screen drawn from it outlives this line.
    const CxImage screen = FullHdCapture(*PlayedTable(Words()));
    const CxImage label = MakeOptionsLabelBitmap();
    // The capture, the label and the copy of quadrant 2 are made once, so only FindTemplate is
    // timed.
    const ClientRegion quarter = QuadrantRegion(1920, 1080, 2);
    CxImage region;
    CopyRegion(screen, quarter.left, quarter.top, quarter.Width(), quarter.Height(), region);
    for (auto _ : state) {
        ImagePoint centre;
        // The search runs over the copied quarter, so centre is relative to that region, not to
        // the screen.
        benchmark::DoNotOptimize(FindTemplate(region, label, centre));
    }
}
BENCHMARK(BM_FindLabelInFullHdQuarter)->Unit(benchmark::kMillisecond);

void BM_ReadBoardAndRack(benchmark::State& state)
{
    const auto table = PlayedTable(Words());
    CxImage client;
    table->Draw(client);
    CxImage capture;
    // One board capture, cut once from the drawn client at the board's origin and at the size the
    // recognition reads.
    CopyRegion(client, table_layout::kOrigin.x, table_layout::kOrigin.y, board_geometry::kCaptureWidth,
               board_geometry::kCaptureHeight, capture);
    const CxImage boardPatches = MakeBoardPatchBitmap();
    const CxImage rackPatches = MakeRackPatchBitmap();
    auto board = std::make_unique<CQwertyBoard>();
    // The rack is read for the colour the table's own state gives the user, so it matches the
    // drawn table.
    board->m_nPlayerColour = table->State().UserColour();
    for (auto _ : state) {
        // The board is filled again on every pass, and DoNotOptimize keeps the rack result from
        // being dropped.
        ReadBoard(capture, boardPatches, *board);
        benchmark::DoNotOptimize(ReadRack(capture, rackPatches, board->m_nPlayerColour));
    }
}
BENCHMARK(BM_ReadBoardAndRack)->Unit(benchmark::kMicrosecond);

ReferenceBitmaps References()
{
    // The three pictures the scan matches against, made in process by the same builders the other
    // benchmarks use.
    ReferenceBitmaps references;
    references.label = MakeOptionsLabelBitmap();
    references.boardSheet = MakeBoardSheetBitmap();
    references.rackSheet = MakeRackSheetBitmap();
    return references;
}

void ScanScreen(benchmark::State& state, int width, int height)
{
    // Range 0 is the table's zoom in percent; 0 draws no table, so NoBoard is expected there and
    // Read for any other value.
    const CxImage screen = Screen(width, height, static_cast<int>(state.range(0)));
    const ReferenceBitmaps references = References();
    auto board = std::make_unique<CQwertyBoard>();
    const ScanStatus expected = state.range(0) > 0 ? ScanStatus::Read : ScanStatus::NoBoard;
    for (auto _ : state) {
        ScanReading reading;
        // The first unexpected outcome ends the run with an error rather than timing a failed
        // scan.
        if (ScanClientImage(screen, references, *board, reading) != expected) {
            state.SkipWithError("the scan did not give the expected outcome");
            break;
        }
    }
}

void BM_ScanFullHdScreen(benchmark::State& state) { ScanScreen(state, 1920, 1080); }
// Arg(0) times a full search over a screen that finds nothing.
BENCHMARK(BM_ScanFullHdScreen)->Arg(0)->Arg(100)->Arg(125)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ScanUhdScreen(benchmark::State& state) { ScanScreen(state, 3840, 2160); }
// The 3840 x 2160 screen holds four times the pixels of full HD at the same zooms, without 125.
BENCHMARK(BM_ScanUhdScreen)->Arg(0)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// The screen with the table at 100% as a PNG file: Arg(1) through ReadPng (the fast path where
// the build has it), Arg(0) through the general decoder alone, into a picture taken once.
void DecodePngScreen(benchmark::State& state, int width, int height)
{
    const CxImage screen = Screen(width, height, 100);
    std::vector<std::uint8_t> rgb;
    // Pixels go top row first as tight RGB triples, 3 bytes each: 1920 x 1080 gives 6,220,800
    // bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb colour = PixelAt(screen, x, y);
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
        }
    std::vector<std::uint8_t> file;
    std::string error;
    if (!PngCodecEncodeRgb(rgb.data(), width, height, file, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CxImage decoded;
    // The target is created once at full size, so the loop times decoding and not allocation.
    decoded.Create(width, height, 24);
    for (auto _ : state) {
        const bool read = state.range(0)
            ? ReadPng(file.data(), file.size(), decoded, error)
            : PngCodecDecodeBgr(file.data(), file.size(), static_cast<std::uint32_t>(width),
                                static_cast<std::uint32_t>(height), decoded.StoredRow(height - 1),
                                -static_cast<std::ptrdiff_t>(decoded.BytesPerRow()), error);
        // A failed decode stops the run and reports the decoder's message.
        if (!read) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}

void BM_DecodePngFullHd(benchmark::State& state)
{
    DecodePngScreen(state, 1920, 1080);
}
BENCHMARK(BM_DecodePngFullHd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodePngUhd(benchmark::State& state)
{
    DecodePngScreen(state, 3840, 2160);
}
BENCHMARK(BM_DecodePngUhd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
