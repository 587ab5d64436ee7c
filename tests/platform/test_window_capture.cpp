/*
 * Tests that check what the capture code reads off the simulated desktop: a label bitmap found
 * inside one quadrant of a window's client area, window points turned into client points, the game
 * board located on its table, and a client area captured where part of it lies off screen. Each
 * test builds a CSimDesktop, adds windows with known pictures or a drawn table, and calls the real
 * capture functions against it. Covering, minimising, closing and raising windows show that only
 * what is visible on screen can be matched. Centres come back in window coordinates, so the
 * expected points add the frame side and the title bar to client positions.
 */
#include <gtest/gtest.h>

#include "platform/WindowCapture.h"
#include "platform/sim/SimDesktop.h"
#include "screen/FindTemplate.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"
#include "tests/table/TableFixture.h"

namespace {

// Width of the window frame's left side, and so the x offset from a window point to its client
// point.
constexpr int kFrame = CSimDesktop::kFrameSide;
// Height of the title bar, and so the y offset from a window point to its client point.
constexpr int kTitleBar = CSimDesktop::kTitleBarHeight;

CxImage Label()
{
    CxImage label;
    LoadEmbeddedBitmap(BitmapId::OptionsLabel, label);
    return label;
}

// A plain window whose client area shows the label with its top-left corner at labelAt.
struct LabelWindow
{
    CSimDesktop desktop{1280, 1024};
    WindowHandle window = kNoWindow;

    LabelWindow(int clientWidth, int clientHeight, ImagePoint labelAt)
    {
        // The rectangle is the client area at screen (100, 50), sized to the picture set below.
        window = desktop.AddWindow("label", {100, 50, 100 + clientWidth, 50 + clientHeight});
        CxImage picture;
        picture.Create(clientWidth, clientHeight, 24);
        // A uniform grey background leaves the label as the only thing that can match.
        FillRect(picture, 0, 0, clientWidth, clientHeight, {212, 208, 200});
        Paste(picture, Label(), labelAt.x, labelAt.y);
        desktop.SetPicture(window, picture);
    }
};

TEST(FindImageInWindow, QuadrantsOfAnOddClientArea)
{
    // 801 x 301: the right half starts at x = 400, the bottom half at y = 150.
    struct Case
    {
        int quadrant;
        ImagePoint labelAt;
        bool found;
    };
    // The pairs find the label's size, 48 by 13: in the top-right quadrant (2) x = 753 fits since
    // 753 + 48 = 801, and y = 137 fits since 137 + 13 = 150, while 138 crosses into the bottom
    // half. Quadrant 1 is top-left (352 + 48 = 400), 3 bottom-left and 4 bottom-right. Quadrant 0
    // reaches the bottom-right corner and quadrant 7 still finds a label at the top-left.
    const Case cases[] = {
        {2, {400, 10}, true},  {2, {399, 10}, false}, {2, {753, 137}, true}, {2, {753, 138}, false},
        {1, {352, 137}, true}, {1, {353, 137}, false}, {3, {0, 150}, true},  {3, {0, 149}, false},
        {4, {400, 288}, true}, {4, {400, 289}, false}, {0, {753, 288}, true}, {7, {0, 0}, true},
    };
    for (const Case& c : cases) {
        LabelWindow setup(801, 301, c.labelAt);
        ImagePoint centre;
        const bool found = FindImageInWindow(setup.desktop, setup.desktop, setup.window, Label(), c.quadrant, centre);
        EXPECT_EQ(found, c.found) << "quadrant " << c.quadrant << " at " << c.labelAt.x << "," << c.labelAt.y;
        // The centre is only checked when both the search and the case agree that the label was
        // found.
        if (found && c.found) {
            // Window coordinates: the frame's left side and title bar come first.
            EXPECT_EQ(centre, (ImagePoint{c.labelAt.x + 24 + kFrame, c.labelAt.y + 6 + kTitleBar}));
        }
    }
}

TEST(FindImageInWindow, CoveringWindowsShowAndGoneWindowsFindNothing)
{
    // A label at client (600, 20) has its centre at (624, 26), which lies in the top-right
    // quadrant of the 801 by 301 area.
    LabelWindow setup(801, 301, {600, 20});
    ImagePoint centre;
    ASSERT_TRUE(FindBitmapInWindow(setup.desktop.Services(&LoadEmbeddedBitmap), setup.window, BitmapId::OptionsLabel, 2, centre));
    EXPECT_EQ(centre, (ImagePoint{624 + kFrame, 26 + kTitleBar}));
    // The cover is added last, so it lies on top, over the label's place at client (600, 20) of
    // the window at (100, 50).
    const WindowHandle cover = setup.desktop.AddWindow("cover", {700, 60, 760, 90});
    EXPECT_FALSE(FindImageInWindow(setup.desktop, setup.desktop, setup.window, Label(), 2, centre));
    // Once the cover is minimised, the label is visible again and is found.
    setup.desktop.SetMinimised(cover, true);
    EXPECT_TRUE(FindImageInWindow(setup.desktop, setup.desktop, setup.window, Label(), 2, centre));
    setup.desktop.Close(setup.window);
    // After the window is closed, the search fails instead of reading stale pixels.
    EXPECT_FALSE(FindImageInWindow(setup.desktop, setup.desktop, setup.window, Label(), 2, centre));
    // An id with no embedded bitmap makes the search fail.
    EXPECT_FALSE(FindBitmapInWindow(setup.desktop.Services(&LoadEmbeddedBitmap), setup.window, static_cast<BitmapId>(999), 2, centre));
}

TEST(WindowToClient, TakesTheFrameOff)
{
    CSimDesktop desktop(1280, 1024);
    const WindowHandle window = desktop.AddWindow("w", {300, 200, 500, 400});
    ImagePoint point{kFrame + 5, kTitleBar + 7};
    // WindowToClient takes the frame side and the title bar off, so (kFrame + 5, kTitleBar + 7)
    // becomes (5, 7).
    ASSERT_TRUE(WindowToClient(desktop, window, point));
    EXPECT_EQ(point, (ImagePoint{5, 7}));
    desktop.Close(window);
    EXPECT_FALSE(WindowToClient(desktop, window, point));
}

// Three windows added in turn: the later one lies higher, so the table sits between a large window
// below it and a smaller one above it.
struct TableOnDesktop : ::testing::Test
{
    CQwertyTable table{TableWords(), 11};
    CTableHost host{table, 0};
    CSimDesktop desktop{1920, 1080};
    DesktopServices services = desktop.Services(&LoadEmbeddedBitmap);
    WindowHandle below = desktop.AddWindow("below", {0, 0, 1900, 1000});
    WindowHandle game = desktop.AddTable("Room in QWERTY table", {333, 121}, host);
    WindowHandle above = desktop.AddWindow("above", {1200, 700, 1500, 900});
};

TEST_F(TableOnDesktop, LocateBoardFindsTheOriginAmongOtherWindows)
{
    ImagePoint origin{-1, -1};
    // LocateBoard returns 1 when it places the board and writes its origin.
    ASSERT_EQ(LocateBoard(services, game, origin), 1);
    EXPECT_EQ(origin, table_layout::kOrigin);

    // A window over the label: the board is not found and the old origin stays.
    const ImagePoint label = table_layout::Client(table_layout::kLabelCentre);
    // A 10 by 6 window centred on the label's screen point: the client origin (333, 121) plus the
    // label's client centre.
    desktop.AddWindow("cover", {333 + label.x - 5, 121 + label.y - 3, 333 + label.x + 5, 121 + label.y + 3});
    ImagePoint kept{7, 7};
    EXPECT_EQ(LocateBoard(services, game, kept), 0);
    // On failure LocateBoard returns 0 and leaves the origin as it was.
    EXPECT_EQ(kept, (ImagePoint{7, 7}));
    // Raising the game over the cover makes the label visible again.
    ASSERT_TRUE(desktop.BringToTop(game));
    EXPECT_EQ(LocateBoard(services, game, kept), 1);

    // A window over the board's lower left (the program's own, say) hides the edges the exact
    // place is measured on: the label alone places a table at 100% to the pixel.
    desktop.AddWindow("dialog", {333 - 100, 121 + 300, 333 + 300, 121 + 500});
    // The dialog lies over the board's lower left, so this run can place the board only by its
    // label.
    ImagePoint byLabel{-1, -1};
    EXPECT_EQ(LocateBoard(services, game, byLabel), 1);
    EXPECT_EQ(byLabel, table_layout::kOrigin);
}

TEST_F(TableOnDesktop, ClientCaptureBeyondTheScreenIsBlack)
{
    // The client starts at (1820, 1030), so only its first 100 by 50 pixels are on the screen.
    desktop.MoveClient(game, {1920 - 100, 1080 - 50});
    CxImage client;
    ASSERT_TRUE(CaptureClientArea(desktop, desktop, game, client));
    ASSERT_EQ(client.Width(), table_layout::kClientWidth);
    // Column 100 is the first one past the screen's right edge, so it captures black.
    EXPECT_EQ(PixelAt(client, 100, 10), (Rgb{0, 0, 0}));
    // Row 60 is past the screen's bottom edge (1030 + 50 = 1080), so it captures black as well.
    EXPECT_EQ(PixelAt(client, 10, 60), (Rgb{0, 0, 0}));
    CxImage whole;
    table.Draw(whole);
    // Pixel (99, 49) is the last one on screen in both directions and matches the table's own
    // drawing.
    EXPECT_EQ(PixelAt(client, 99, 49), PixelAt(whole, 99, 49));
}

}  // namespace
