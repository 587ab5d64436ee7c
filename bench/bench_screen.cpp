// The label search over the top-right quarter of a full-HD capture, the reading of one board
// capture, and the whole scan of full-HD and 4K screens at several zooms.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "screen/FindTemplate.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"
#include "screen/Resample.h"
#include "screen/ScanImage.h"
#include "sim/QwertyTable.h"
#include "sim/ReferencePictures.h"
#include "sim/TableLayout.h"
#include "sim/TableSession.h"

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

CDictionary& Words()
{
    static const std::unique_ptr<CDictionary> words = [] {
        auto list = std::make_unique<CDictionary>(TP_DICTIONARY);
        if (!list->LoadFile(TP_DICTIONARY))
            throw std::runtime_error("cannot read the word list " TP_DICTIONARY);
        list->SortBuckets();
        return list;
    }();
    return *words;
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

// A whole screen with the table zoomed (argument: percent) near its lower right, or none
// (argument 0): the scan as tavrin-scan and the program run it, the zoom search included.
CxImage Screen(int width, int height, int percent)
{
    CxImage screen;
    screen.Create(width, height, 24);
    FillRect(screen, 0, 0, width, height, {58, 110, 165});
    FillRect(screen, 40, 40, 500, 300, {250, 250, 250});
    for (int line = 0; line < 12; ++line)
        FillRect(screen, 60, 60 + 20 * line, 300 + 10 * line, 8, {20, 20, 20});
    if (percent > 0) {
        CxImage client, zoomed;
        CQwertyTable table(Words(), 21);
        PlayMoves(table, 7);
        table.Draw(client);
        RenderScaled(client, percent / 100.0, 0.5, 0.25, ScaleFilter::Area, zoomed);
        Paste(screen, zoomed, width - zoomed.Width() - 31, height - zoomed.Height() - 17);
    }
    return screen;
}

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
