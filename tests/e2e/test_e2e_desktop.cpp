// Run by run_e2e.sh against a private X server on which qwerty-table runs among other windows;
// TP_E2E_BIN, TP_E2E_STATE, TP_E2E_TITLE and TP_E2E_WM describe the setting.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/types.h>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "platform/BasicServices.h"
#include "platform/DesktopInput.h"
#include "platform/GameList.h"
#include "platform/WindowCapture.h"
#include "platform/x11/X11Desktop.h"
#include "table/TableLayout.h"
#include "tests/e2e/E2eFiles.h"
#include "bitmaps/EmbeddedBitmaps.h"

namespace tl = table_layout;

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string StateText()
{
    return FileText(Env("TP_E2E_STATE"));
}

// Runs tavrin-scan from TP_E2E_BIN in live mode and gathers all of its standard output. If popen
// fails, the pipe is null, the loop never runs and the result is empty, so every JsonString of it
// reads "<missing key>". The unique_ptr closes the pipe with pclose when the function returns.
std::string RunLiveScan()
{
    const std::string command = Env("TP_E2E_BIN") + "/tavrin-scan --live --format json";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    // fgets fills at most 4095 characters plus the terminator per call, so a longer line arrives
    // in pieces that are appended in order.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    return output;
}

// Polls the state file until it satisfies done, for up to five seconds.
template <typename Done>
bool WaitForState(Done done)
{
    SteadyClock clock;
    const std::int64_t start = clock.NowMs();
    // Five seconds in 50 ms steps is about 100 reads. done is given the raw text, which may be
    // empty before the table first writes its state.
    while (clock.NowMs() - start < 5000) {
        if (done(StateText()))
            return true;
        clock.SleepMs(50);
    }
    return false;
}

// SetUp connects to the X server and finds the table's window; a failed ASSERT there stops the
// test before its body runs.
class Desktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        x11 = CX11Desktop::Open("", error);
        ASSERT_TRUE(x11) << error;
        game = RefreshGameList(*x11).m_hGameWnd;
        ASSERT_NE(game, kNoWindow);
    }
    DesktopServices Services()
    {
        // One CX11Desktop fills the first three service roles. The clock and cursor belong to the
        // fixture, so they live as long as the test.
        return {*x11, *x11, *x11, clock, cursor, &LoadEmbeddedBitmap};
    }
    ImagePoint Screen(ImagePoint client)
    {
        // The point is converted in place. A failure is recorded but not fatal, and the point then
        // comes back unconverted.
        EXPECT_TRUE(x11->ClientToScreen(game, client));
        return client;
    }
    void ExpectLiveScanEqualsState()
    {
        const std::string scan = RunLiveScan();
        const std::string state = StateText();
        EXPECT_EQ(JsonString(scan, "board"), JsonString(state, "board"));
        EXPECT_EQ(JsonString(scan, "rack"), JsonString(state, "rack"));
        EXPECT_EQ(JsonNumber(scan, "colour"), JsonNumber(state, "colour"));
    }

    std::unique_ptr<CX11Desktop> x11;
    SteadyClock clock;
    RememberedCursor cursor;
    WindowHandle game = kNoWindow;
};

TEST_F(Desktop, FindsTheTableAmongOtherWindows)
{
    EXPECT_EQ(RefreshGameList(*x11).m_strComboItem, Env("TP_E2E_TITLE"));
    EXPECT_EQ(x11->HasWindowManager(), Env("TP_E2E_WM") == "1");
    EXPECT_TRUE(x11->IsVisible(game));
    EXPECT_FALSE(x11->IsMinimised(game));
}

TEST_F(Desktop, LocatesTheBoard)
{
    ASSERT_TRUE(x11->BringToTop(game));
    // Starting at {-1, -1} makes the check fail if no locate attempt succeeds; there are up to 20
    // tries 100 ms apart.
    ImagePoint origin{-1, -1};
    for (int attempt = 0; attempt < 20 && !LocateBoard(Services(), game, origin); ++attempt)
        clock.SleepMs(100);
    EXPECT_EQ(origin, tl::kOrigin);
}

TEST_F(Desktop, LiveScanEqualsTheTablesState)
{
    ExpectLiveScanEqualsState();
}

TEST_F(Desktop, AnXTestDragLandsTheTileOnTheCell)
{
    const std::string before = StateText();
    const std::string rack = JsonString(before, "rack");
    ASSERT_EQ(JsonString(before, "turn"), "player");
    // The first rack slot not holding '?' supplies the tile to drag.
    const std::size_t slot = rack.find_first_not_of('?');
    ASSERT_NE(slot, std::string::npos);
    auto board = std::make_unique<CQwertyBoard>();
    LoadBoardText(*board, JsonString(before, "board"));
    // The search starts at the centre cell (7 * 15 + 7 = 112, row 7, column 7) and moves forward
    // in row order to the first cell holding a space. 225 is the board's 15 × 15 cells.
    int cell = 7 * 15 + 7;
    while (cell < 225 && board->m_aLetter[static_cast<std::size_t>(cell)] != ' ')
        ++cell;
    ASSERT_LT(cell, 225);

    ASSERT_TRUE(x11->BringToTop(game));
    clock.SleepMs(300);
    const ImagePoint from = Screen(tl::Client(tl::RackGrabPoint(static_cast<int>(slot))));
    const ImagePoint to = Screen(tl::Client(tl::CellTarget(cell / 15, cell % 15)));
    x11->Send(kPointerMove, from);
    clock.SleepMs(100);
    x11->Send(kPointerLeftDown, from);
    // The drag goes in ten equal steps with the button held. For example, step 5 is halfway,
    // from.x + (to.x - from.x) * 5 / 10.
    for (int step = 1; step <= 10; ++step) {
        clock.SleepMs(10);
        x11->Send(kPointerMove | kPointerLeftDown,
               {from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
    }
    clock.SleepMs(200);
    x11->Send(kPointerLeftUp, to);

    const char letter = rack[slot];
    const auto hasTile = [&](const std::string& state) {
        auto now = std::make_unique<CQwertyBoard>();
        LoadBoardText(*now, JsonString(state, "board"));
        return now->m_aLetter[static_cast<std::size_t>(cell)] == letter;
    };
    ASSERT_TRUE(WaitForState(hasTile)) << "no " << letter << " on cell " << cell << ":\n" << StateText();
    ExpectLiveScanEqualsState();

    // A right-click on the placed tile should send it back, so the rack text matches the one read
    // before the drag.
    RightClickAt(Services(), to);
    EXPECT_TRUE(WaitForState([&](const std::string& state) { return JsonString(state, "rack") == rack; }));
    EXPECT_FALSE(hasTile(StateText()));
}

// A window of its own that the test closes; killed also when the test fails.
struct VanishingWindow
{
    // pid stays 0 when the shell printed nothing, and Close then signals nobody.
    pid_t pid = 0;
    explicit VanishingWindow(const std::string& title)
    {
        // The shell starts xmessage in the background and echoes its process id ($!), which is
        // read from the first line of the pipe.
        const std::string command = "xmessage -geometry +900+900 -title '" + title + "' gone >/dev/null 2>&1 & echo $!";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        char buffer[32] = {};
        if (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
            pid = static_cast<pid_t>(std::atoi(buffer));
    }
    void Close()
    {
        if (pid > 0)
            kill(pid, SIGTERM);
        // Clearing pid keeps the destructor from signalling again after an explicit Close.
        pid = 0;
    }
    ~VanishingWindow() { Close(); }
};

TEST_F(Desktop, AWindowThatHasGoneAnswersNotFound)
{
    VanishingWindow vanishing("Vanishing window");
    ASSERT_GT(vanishing.pid, 0);
    WindowHandle window = kNoWindow;
    // The window is searched for by title for up to about five seconds, with a sleep after each
    // failed try.
    for (int attempt = 0; attempt < 50 && window == kNoWindow; ++attempt, clock.SleepMs(100))
        window = x11->FindByExactTitle("Vanishing window");
    ASSERT_NE(window, kNoWindow);
    vanishing.Close();
    // The wait has no assert: if the window has not gone after about five seconds, the checks
    // below report it.
    for (int attempt = 0; attempt < 50 && x11->IsWindow(window); ++attempt)
        clock.SleepMs(100);

    // The closed window, and an id the server never gave out.
    for (const WindowHandle gone : {window, WindowHandle{0x1ffffff0}}) {
        // Every query on a handle that is no longer there must report failure rather than a value,
        // and LocateBoard must give 0.
        DesktopRect rect;
        ImagePoint point{1, 1};
        CxImage image;
        Rgb colour;
        EXPECT_FALSE(x11->IsWindow(gone));
        EXPECT_FALSE(x11->IsVisible(gone));
        EXPECT_FALSE(x11->IsMinimised(gone));
        EXPECT_EQ(x11->Title(gone), "");
        EXPECT_FALSE(x11->ClientRect(gone, rect));
        EXPECT_FALSE(x11->WindowRect(gone, rect));
        EXPECT_FALSE(x11->ClientToScreen(gone, point));
        EXPECT_FALSE(x11->ScreenToClient(gone, point));
        EXPECT_FALSE(x11->BringToTop(gone));
        EXPECT_FALSE(x11->SetTopmost(gone, true));
        EXPECT_FALSE(CaptureClientArea(*x11, *x11, gone, image));
        EXPECT_FALSE(ReadGamePixel(*x11, *x11, gone, 0, 0, colour));
        EXPECT_EQ(LocateBoard(Services(), gone, point), 0);
    }
    // The connection is still good.
    EXPECT_EQ(RefreshGameList(*x11).m_hGameWnd, game);
}

}  // namespace
