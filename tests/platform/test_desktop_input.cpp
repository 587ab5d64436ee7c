/*
 * Drives the simulated desktop's pointer, clock, cursor, windows and pixel capture, and a QWERTY
 * table with an opponent that answers 1.5 s after the user's move. Input reaches the table only
 * through desktop events or the click helpers, and time passes only through the desktop's SleepMs.
 * The tests check the pointer movement tolerance, the wait-cursor pause, dragging and taking back
 * a tile, a covering window taking a press, out-of-area pixel reads, and the prompt windows
 * answering clicks on their first white pixel.
 */
#include <gtest/gtest.h>

#include "platform/DesktopInput.h"
#include "platform/GameSite.h"
#include "platform/WindowCapture.h"
#include "platform/sim/SimDesktop.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"
#include "tests/table/TableFixture.h"

namespace tl = table_layout;

namespace {

TEST(CursorMoved, TenPixelsAreTolerated)
{
    CSimDesktop desktop(1920, 1080);
    const ImagePoint at{500, 400};
    desktop.Send(kPointerMove, at);
    // The pointer counts as unmoved up to 10 pixels on each axis: (510, 390) is 10 off on both,
    // while 511 or 389 is 11 off and counts as moved.
    EXPECT_FALSE(CursorMoved(desktop, {510, 390}));
    EXPECT_TRUE(CursorMoved(desktop, {511, 400}));
    EXPECT_TRUE(CursorMoved(desktop, {500, 389}));
}

TEST(PauseWithWaitCursor, SleepsOnTheClockAndPutsTheCursorBack)
{
    CSimDesktop desktop(800, 600);
    // The desktop serves as both arguments; the pause advances its virtual clock by exactly 500 ms
    // rather than sleeping.
    PauseWithWaitCursor(desktop, desktop, 500);
    EXPECT_EQ(desktop.NowMs(), 500);
    EXPECT_EQ(desktop.Cursor(), CursorShape::Arrow);
    desktop.SetCursor(CursorShape::Wait);
    // The cursor shape found on entry is restored, so a pause begun under Wait leaves Wait.
    PauseWithWaitCursor(desktop, desktop, 0);
    EXPECT_EQ(desktop.Cursor(), CursorShape::Wait);
}

// A table among other windows on a 1920 x 1080 desktop; the opponent answers after 1.5 s.
struct TableInput : ::testing::Test
{
    CQwertyTable table{TableWords(), 5};
    CTableHost host{table, 1500};
    CSimDesktop desktop{1920, 1080};
    DesktopServices services = desktop.Services(&LoadEmbeddedBitmap);
    WindowHandle game = desktop.AddTable("Room in QWERTY table", {401, 133}, host);

    ImagePoint Screen(ImagePoint client)
    {
        // Converts the client point to screen coordinates in place and fails the test if it can't.
        EXPECT_TRUE(desktop.ClientToScreen(game, client));
        return client;
    }
    void WaitForUsersTurn()
    {
        // 15 s on the virtual clock is far more than the opponent's 1.5 s delay.
        desktop.SleepMs(15000);
        ASSERT_TRUE(table.State().IsUsersTurn());
    }
    int FirstLetterSlot() const
    {
        const auto& rack = table.State().players[0].rack;
        // Slots holding ' ' or '?' are skipped; returns -1 when no slot holds anything else.
        for (int slot = 0; slot < kRackSize; ++slot)
            if (rack[static_cast<std::size_t>(slot)] != ' ' && rack[static_cast<std::size_t>(slot)] != '?')
                return slot;
        return -1;
    }
};

TEST_F(TableInput, WaitingRunsTheOpponentOnTheVirtualClock)
{
    // With an empty rack every input turn ends the user's turn, so the loop hands play to the
    // opponent.
    table.SetUserRack("");  // whatever the seed dealt, the user cannot move: the opponent must play
    while (table.State().IsUsersTurn())
        table.PlayUserTurnByInput(false);
    const int turnBefore = table.State().turn;
    ASSERT_NE(turnBefore, 0);
    desktop.ProcessPending();
    // ProcessPending leaves the clock where it was, so the 1.5 s answer has not happened yet.
    EXPECT_EQ(table.State().turn, turnBefore);  // not yet: the opponent takes 1.5 s
    desktop.SleepMs(15000);
    EXPECT_GE(desktop.NowMs(), 15000);
    EXPECT_TRUE(table.State().IsUsersTurn());
}

TEST_F(TableInput, ADragLandsTheTileOnTheCellAndARightClickTakesItBack)
{
    WaitForUsersTurn();
    const int slot = FirstLetterSlot();
    ASSERT_GE(slot, 0);
    const char letter = table.State().players[0].rack[static_cast<std::size_t>(slot)];
    int cell = 0;
    // The first free cell in row-major order; cell / 15 and cell % 15 are its row and column, so
    // cell 17 is row 1, column 2.
    while (table.State().CellOccupied(cell))
        ++cell;
    const ImagePoint from = Screen(tl::Client(tl::RackGrabPoint(slot)));
    const ImagePoint to = Screen(tl::Client(tl::CellTarget(cell / 15, cell % 15)));

    desktop.Send(kPointerMove, from);
    desktop.Send(kPointerLeftDown, from);
    // The pointer moves through the midpoint with the left button held, so the table sees a drag
    // rather than a jump.
    desktop.Send(kPointerMove | kPointerLeftDown, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    desktop.Send(kPointerMove | kPointerLeftDown, to);
    Rgb probe;
    // Reads the pixel 15 to the right of the target's centre while the tile is still held, to
    // check the drop highlight.
    ASSERT_TRUE(ReadGamePixel(desktop, desktop, game, tl::Client(tl::CellTarget(cell / 15, cell % 15)).x + 15,
                              tl::Client(tl::CellTarget(cell / 15, cell % 15)).y, probe));
    EXPECT_TRUE(probe.red < 200 && probe.green > 200) << "the drop highlight shows under the held tile";
    desktop.Send(kPointerLeftUp, to);
    // The release places one pending tile on the chosen cell with the dragged letter.
    ASSERT_EQ(table.State().pending.size(), 1u);
    EXPECT_EQ(table.State().pending[0].cell, cell);
    EXPECT_EQ(table.State().pending[0].letter, letter);

    // A right click on the pending tile returns it to its rack slot.
    RightClickAt(services, to);
    EXPECT_TRUE(table.State().pending.empty());
    EXPECT_EQ(table.State().players[0].rack[static_cast<std::size_t>(slot)], letter);
}

TEST_F(TableInput, ACoveringWindowTakesThePress)
{
    WaitForUsersTurn();
    const int slot = FirstLetterSlot();
    ASSERT_GE(slot, 0);
    const ImagePoint from = Screen(tl::Client(tl::RackGrabPoint(slot)));
    // The cover is a 40 by 40 window centred on the grab point, so the click lands on it instead
    // of the table.
    desktop.AddWindow("cover", {from.x - 20, from.y - 20, from.x + 20, from.y + 20});
    ClickAt(services, from);
    // No slot is held and the letter stays in the rack: the table never saw the press.
    EXPECT_EQ(table.State().heldSlot, -1);
    EXPECT_NE(table.State().players[0].rack[static_cast<std::size_t>(slot)], ' ');
}

TEST_F(TableInput, ReadGamePixelOutsideTheClientAreaReadsWhite)
{
    Rgb colour;
    // x = kClientWidth is one past the client area's right edge; the read fails and reports white.
    EXPECT_FALSE(ReadGamePixel(desktop, desktop, game, tl::kClientWidth, 0, colour));
    EXPECT_EQ(colour, (Rgb{255, 255, 255}));
    EXPECT_FALSE(ReadGamePixel(desktop, desktop, game, -1, 5, colour));
    ASSERT_TRUE(ReadGamePixel(desktop, desktop, game, 0, 0, colour));
    CxImage whole;
    table.Draw(whole);
    // Inside the area, a read matches the table's own drawing at the same point.
    EXPECT_EQ(colour, PixelAt(whole, 0, 0));
}

// The first pure white pixel of a window's client area, as the turn watcher will look for it.
bool WhitePixel(CSimDesktop& desktop, WindowHandle window, ImagePoint& at)
{
    CxImage client;
    // Scans the captured client area row by row and returns the first white pixel's position,
    // converted to screen coordinates; false if the capture fails or no pixel is white.
    if (!CaptureClientArea(desktop, desktop, window, client))
        return false;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x)
            if (PixelAt(client, x, y) == Rgb{255, 255, 255})
                return at = {x, y}, desktop.ClientToScreen(window, at);
    return false;
}

TEST_F(TableInput, ThePromptWindowsComeAndAnswerAtTheirWhitePixel)
{
    const std::string playAgain(game_site::kPlayAgainTitle);
    const std::string waiting(game_site::kWaitingForPlayersTitle);
    EXPECT_EQ(desktop.FindByExactTitle(playAgain), kNoWindow);
    table.EndGame();
    // The prompt appears only once pending work is processed after EndGame, and it becomes the
    // topmost window.
    desktop.ProcessPending();
    const WindowHandle prompt = desktop.FindByExactTitle(playAgain);
    ASSERT_NE(prompt, kNoWindow);
    EXPECT_EQ(desktop.TopLevelWindows().front(), prompt);

    ImagePoint white;
    ASSERT_TRUE(WhitePixel(desktop, prompt, white));
    // Clicking the prompt's white pixel replaces it with the waiting-for-players window.
    ClickAt(services, white);
    EXPECT_EQ(desktop.FindByExactTitle(playAgain), kNoWindow);
    const WindowHandle second = desktop.FindByExactTitle(waiting);
    ASSERT_NE(second, kNoWindow);
    EXPECT_EQ(table.State().phase, TablePhase::StartPrompt);

    // A click off the white button does nothing.
    ImagePoint grey{2, 2};
    // Client (2, 2) of the waiting window is expected not to be white, so a click there changes
    // nothing.
    ASSERT_TRUE(desktop.ClientToScreen(second, grey));
    ClickAt(services, grey);
    EXPECT_EQ(table.State().phase, TablePhase::StartPrompt);
    ASSERT_TRUE(WhitePixel(desktop, second, white));
    ClickAt(services, white);
    EXPECT_EQ(table.State().phase, TablePhase::Playing);
    EXPECT_EQ(desktop.FindByExactTitle(waiting), kNoWindow);
}

}  // namespace
