// The desktop layer on a 1920 x 1080 screen: copying the 359 x 395 board area of the game
// window, and a whole LocateBoard (label loaded, client area captured, table searched at every zoom). On
// the simulated desktop always; on the X server of $DISPLAY when a game window is there, also
// the scan without its pause as the command reads the game and as the window does it (raise,
// read, dialog moved off the board, order restored). tests/e2e/measure_scan.sh runs these.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dictionary/Dictionary.h"
#include "board/QwertyBoard.h"
#include "play/GameScan.h"
#include "platform/BasicServices.h"
#include "platform/GameList.h"
#include "platform/WindowCapture.h"
#include "platform/sim/SimDesktop.h"
#include "platform/x11/X11Desktop.h"
#include "screen/RecognitionGeometry.h"
#include "screen/ScanImage.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"
#include "bitmaps/EmbeddedBitmaps.h"

namespace {

constexpr DesktopRect kBoardArea{table_layout::kOrigin.x, table_layout::kOrigin.y,
                                 table_layout::kOrigin.x + board_geometry::kCaptureWidth,
                                 table_layout::kOrigin.y + board_geometry::kCaptureHeight};

// A maximised game window showing the table low in the top-right quarter of its client area,
// so that the label comes late in the search's raster order.
struct SimScreen
{
    CDictionary words{""};
    CQwertyTable table{words, 5};
    CSimDesktop desktop{1920, 1080};
    WindowHandle game = kNoWindow;
    ImagePoint tableAt;

    SimScreen()
    {
        const DesktopRect client{CSimDesktop::kFrameSide, CSimDesktop::kTitleBarHeight, 1920 - CSimDesktop::kFrameSide,
                                 1080 - CSimDesktop::kFrameSide};
        game = desktop.AddWindow("Room in QWERTY table", client);
        tableAt = {client.Width() - table_layout::kClientWidth - 10, client.Height() / 2 - 60};
        CxImage picture, drawn;
        picture.Create(client.Width(), client.Height(), 24);
        FillRect(picture, 0, 0, picture.Width(), picture.Height(), {40, 40, 40});
        table.Draw(drawn);
        Paste(picture, drawn, tableAt.x, tableAt.y);
        desktop.SetPicture(game, picture);
    }
};

void BM_SimCaptureBoardArea(benchmark::State& state)
{
    SimScreen screen;
    const DesktopRect area{screen.tableAt.x + kBoardArea.left, screen.tableAt.y + kBoardArea.top,
                           screen.tableAt.x + kBoardArea.right, screen.tableAt.y + kBoardArea.bottom};
    CxImage capture;
    for (auto _ : state)
        benchmark::DoNotOptimize(CaptureClientRegion(screen.desktop, screen.desktop, screen.game, area, capture));
}
BENCHMARK(BM_SimCaptureBoardArea)->Unit(benchmark::kMicrosecond);

void BM_SimLocateBoard(benchmark::State& state)
{
    SimScreen screen;
    const DesktopServices services = screen.desktop.Services(&LoadEmbeddedBitmap);
    ImagePoint origin;
    for (auto _ : state)
        benchmark::DoNotOptimize(LocateBoard(services, screen.game, origin));
    if (!(origin == ImagePoint{screen.tableAt.x + table_layout::kOrigin.x, screen.tableAt.y + table_layout::kOrigin.y}))
        state.SkipWithError("the board was not located");
}
BENCHMARK(BM_SimLocateBoard)->Unit(benchmark::kMillisecond);

// The X server's desktop with the game window it shows; skipped without one.
struct X11Screen
{
    std::unique_ptr<CX11Desktop> desktop;
    WindowHandle game = kNoWindow;
    std::string error;

    X11Screen()
    {
        desktop = CX11Desktop::Open("", error);
        if (desktop && (game = RefreshGameList(*desktop).m_hGameWnd) == kNoWindow)
            error = "no game window on the display";
    }
    bool Ready() const { return game != kNoWindow; }
};

void BM_X11CaptureBoardArea(benchmark::State& state)
{
    X11Screen screen;
    if (!screen.Ready()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    CxImage capture;
    for (auto _ : state)
        benchmark::DoNotOptimize(CaptureClientRegion(*screen.desktop, *screen.desktop, screen.game, kBoardArea, capture));
}
BENCHMARK(BM_X11CaptureBoardArea)->Unit(benchmark::kMicrosecond);

void BM_X11LocateBoard(benchmark::State& state)
{
    X11Screen screen;
    if (!screen.Ready()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    SteadyClock clock;
    RememberedCursor cursor;
    const DesktopServices services{*screen.desktop, *screen.desktop, *screen.desktop, clock, cursor,
                                   &LoadEmbeddedBitmap};
    ImagePoint origin;
    for (auto _ : state)
        benchmark::DoNotOptimize(LocateBoard(services, screen.game, origin));
}
BENCHMARK(BM_X11LocateBoard)->Unit(benchmark::kMillisecond);

// The command's reading after its pause: the client area captured, the references loaded, the
// board located and read.
void BM_X11ScanLikeTheCommand(benchmark::State& state)
{
    X11Screen screen;
    if (!screen.Ready()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    auto board = std::make_unique<CQwertyBoard>();
    for (auto _ : state) {
        CxImage client;
        ReferenceBitmaps references;
        ScanReading reading;
        if (!CaptureClientArea(*screen.desktop, *screen.desktop, screen.game, client)
            || !LoadReferenceBitmaps(&LoadEmbeddedBitmap, references)
            || ScanClientImage(client, references, *board, reading) != ScanStatus::Read)
            state.SkipWithError("the board was not read");
    }
}
BENCHMARK(BM_X11ScanLikeTheCommand)->Unit(benchmark::kMillisecond);

// The window's scan with its 500 ms pause taken out: all that the pause does not explain.
class NoPauseClock final : public IClock
{
public:
    std::int64_t NowMs() override { return m_clock.NowMs(); }
    void SleepMs(int) override {}

private:
    SteadyClock m_clock;
};

// The main dialog as far as the scan asks: its window (the program's, when it runs) and nothing
// else.
class DialogOnly final : public IPlayHost
{
public:
    explicit DialogOnly(WindowHandle dialog) : m_dialog(dialog) {}
    void SetStatus(const StatusText&) override {}
    WindowHandle DialogWindow() override { return m_dialog; }
    void ClearBoard() override {}
    void SetRack(const std::string&) override {}
    bool IsAutoMode() override { return false; }
    void ToggleAutoMode() override {}
    const CBoardCombination* SelectedResult() override { return nullptr; }
    bool SelectNextRow() override { return false; }
    bool StopRequested() override { return false; }

private:
    WindowHandle m_dialog;
};

void BM_X11ScanLikeTheWindow(benchmark::State& state)
{
    X11Screen screen;
    if (!screen.Ready()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    NoPauseClock clock;
    RememberedCursor cursor;
    const DesktopServices services{*screen.desktop, *screen.desktop, *screen.desktop, clock, cursor,
                                   &LoadEmbeddedBitmap};
    DialogOnly host(screen.desktop->FindByExactTitle("Tavrin Pello 2.5 - Pogo"));
    auto board = std::make_unique<CQwertyBoard>();
    BoardPlacement origin;
    for (auto _ : state)
        if (ScanGame(services, host, screen.game, origin, *board) != ScanOutcome::Read)
            state.SkipWithError("the board was not read");
}
BENCHMARK(BM_X11ScanLikeTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
