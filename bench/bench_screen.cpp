// The label search over the top-right quarter of a full-HD capture, the reading of one board
// capture, and the whole scan of full-HD and 4K screens at several zooms.

#include <benchmark/benchmark.h>

#include <memory>

#include "board/QwertyBoard.h"
#include "screen/FindTemplate.h"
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
    CxImage client;
    table.Draw(client);
    CxImage screen;
    screen.Create(1920, 1080, 24);
    FillRect(screen, 0, 0, 1920, 1080, {40, 40, 40});
    Paste(screen, client, 1920 - 760 - 10, 540 - 60);
    return screen;
}

std::unique_ptr<CQwertyTable> PlayedTable(CDictionary& words)
{
    auto table = std::make_unique<CQwertyTable>(words, 5);
    PlayMoves(*table, 12);
    return table;
}

void BM_FindLabelInFullHdQuarter(benchmark::State& state)
{
    const CxImage screen = FullHdCapture(*PlayedTable(Words()));
    const CxImage label = MakeOptionsLabelBitmap();
    const ClientRegion quarter = QuadrantRegion(1920, 1080, 2);
    CxImage region;
    CopyRegion(screen, quarter.left, quarter.top, quarter.Width(), quarter.Height(), region);
    for (auto _ : state) {
        ImagePoint centre;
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
    CopyRegion(client, table_layout::kOrigin.x, table_layout::kOrigin.y, board_geometry::kCaptureWidth,
               board_geometry::kCaptureHeight, capture);
    const CxImage boardPatches = MakeBoardPatchBitmap();
    const CxImage rackPatches = MakeRackPatchBitmap();
    auto board = std::make_unique<CQwertyBoard>();
    board->m_nPlayerColour = table->State().UserColour();
    for (auto _ : state) {
        ReadBoard(capture, boardPatches, *board);
        benchmark::DoNotOptimize(ReadRack(capture, rackPatches, board->m_nPlayerColour));
    }
}
BENCHMARK(BM_ReadBoardAndRack)->Unit(benchmark::kMicrosecond);

ReferenceBitmaps References()
{
    ReferenceBitmaps references;
    references.label = MakeOptionsLabelBitmap();
    references.boardSheet = MakeBoardSheetBitmap();
    references.rackSheet = MakeRackSheetBitmap();
    return references;
}

void ScanScreen(benchmark::State& state, int width, int height)
{
    const CxImage screen = Screen(width, height, static_cast<int>(state.range(0)));
    const ReferenceBitmaps references = References();
    auto board = std::make_unique<CQwertyBoard>();
    const ScanStatus expected = state.range(0) > 0 ? ScanStatus::Read : ScanStatus::NoBoard;
    for (auto _ : state) {
        ScanReading reading;
        if (ScanClientImage(screen, references, *board, reading) != expected) {
            state.SkipWithError("the scan did not give the expected outcome");
            break;
        }
    }
}

void BM_ScanFullHdScreen(benchmark::State& state) { ScanScreen(state, 1920, 1080); }
BENCHMARK(BM_ScanFullHdScreen)->Arg(0)->Arg(100)->Arg(125)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ScanUhdScreen(benchmark::State& state) { ScanScreen(state, 3840, 2160); }
BENCHMARK(BM_ScanUhdScreen)->Arg(0)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
