// The label search over the top-right quarter of a full-HD capture, and the reading of one
// board capture.

#include <benchmark/benchmark.h>

#include <memory>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "screen/FindTemplate.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"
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
        list->LoadFile(TP_DICTIONARY);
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

}  // namespace

BENCHMARK_MAIN();
