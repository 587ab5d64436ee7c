/*
 * Checks how screen pixels map to a shared screen stream's logical units and back, how that
 * mapping follows a resized screen, how the shared screen is found as the game window, and the
 * texts shown for each desktop dialog and each refusal. StreamGeometry holds the frame's width and
 * height, then the logical width and height; their ratio is the screen's scale on each axis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameList.h"
#include "platform/ScreenShare.h"
#include "platform/sim/SimDesktop.h"

namespace {

TEST(ScreenShare, AScreenPointLiesOnTheStreamInItsLogicalUnitsAndComesBack)
{
    struct Case { StreamGeometry stream; ImagePoint screen; StreamPoint expected; ImagePoint back; };
    const std::vector<Case> cases = {
        // Unscaled: the same numbers.
        {{1600, 1000, 1600, 1000}, {412, 317}, {412, 317}, {412, 317}},
        // A screen scaled by 2: half the units, and back to the very pixel, odd ones too.
        {{3200, 2000, 1600, 1000}, {101, 77}, {50.5, 38.5}, {101, 77}},
        // Fractional scaling (1.25).
        {{2000, 1250, 1600, 1000}, {999, 5}, {799.2, 4}, {999, 5}},
        // Off the screen: held on its edge.
        {{1600, 1000, 1600, 1000}, {-20, 1200}, {0, 999}, {0, 999}},
        {{1600, 1000, 1600, 1000}, {1600, 0}, {1599, 0}, {1599, 0}},
    };
    for (const Case& c : cases) {
        StreamPoint point;
        ASSERT_TRUE(StreamPointOf(c.screen, c.stream, point));
        EXPECT_DOUBLE_EQ(point.x, c.expected.x) << c.screen.x << "," << c.screen.y;
        EXPECT_DOUBLE_EQ(point.y, c.expected.y) << c.screen.x << "," << c.screen.y;
        ImagePoint back;
        ASSERT_TRUE(ScreenPointOf(point, c.stream, back));
        EXPECT_EQ(back, c.back) << c.screen.x << "," << c.screen.y;
    }
}

TEST(ScreenShare, AStreamOfUnknownSizeMovesNothing)
{
    // A geometry with any zero size can't be converted: both calls fail and leave their outputs at
    // (7, 7).
    const StreamGeometry unknown[] = {{}, {1600, 1000, 0, 0}, {0, 0, 800, 500}};
    for (const StreamGeometry& stream : unknown) {
        StreamPoint point{7, 7};
        ImagePoint screen{7, 7};
        EXPECT_FALSE(StreamPointOf({1, 1}, stream, point));
        EXPECT_FALSE(ScreenPointOf({1, 1}, stream, screen));
        EXPECT_EQ(point, (StreamPoint{7, 7}));
        EXPECT_EQ(screen, (ImagePoint{7, 7}));
    }
}

TEST(ScreenShare, AScreenThatChangesSizeKeepsItsScaleAndItsPointsFollow)
{
    struct Case { StreamGeometry was; int width; int height; StreamGeometry now; };
    const std::vector<Case> cases = {
        {{1600, 1000, 1600, 1000}, 1920, 1200, {1920, 1200, 1920, 1200}},
        {{3200, 2000, 1600, 1000}, 2560, 1600, {2560, 1600, 1280, 800}},
        // Fractional scaling (1.25), and a screen turned on its side.
        {{2000, 1250, 1600, 1000}, 1250, 2000, {1250, 2000, 1000, 1600}},
        {{1600, 1000, 1600, 1000}, 1600, 1000, {1600, 1000, 1600, 1000}},
        // Nothing known to scale from, or no size to scale to: as it was.
        {{0, 0, 1600, 1000}, 1920, 1200, {0, 0, 1600, 1000}},
        {{1600, 1000, 1600, 1000}, 0, 1200, {1600, 1000, 1600, 1000}},
    };
    for (const Case& c : cases) {
        const StreamGeometry now = ResizedStream(c.was, c.width, c.height);
        EXPECT_EQ(std::vector<int>({now.frameWidth, now.frameHeight, now.logicalWidth, now.logicalHeight}),
                  std::vector<int>({c.now.frameWidth, c.now.frameHeight, c.now.logicalWidth, c.now.logicalHeight}))
            << c.width << "x" << c.height;
    }
    // The far corner of the new screen is reached, not held at the old one's edge.
    StreamPoint corner;
    // On the resized stream the new corner (2559, 1599) maps to (1279.5, 799.5); keeping the old
    // geometry would hold it at the old edge.
    ASSERT_TRUE(StreamPointOf({2559, 1599}, ResizedStream({3200, 2000, 1600, 1000}, 2560, 1600), corner));
    EXPECT_DOUBLE_EQ(corner.x, 1279.5);
    EXPECT_DOUBLE_EQ(corner.y, 799.5);
}

TEST(ScreenShare, TheSharedScreenIsTheGameTheGameBoxNames)
{
    // The game search finds the screen's window by its title alone, as it finds a browser's.
    CSimDesktop desktop(1600, 1000);
    const WindowHandle screen = desktop.AddWindow(SharedScreenTitle(1600, 1000), {0, 0, 1600, 1000});
    // The game list is expected to pick this window by its title, and the title is expected to
    // contain the screen size.
    const GameListEntry entry = RefreshGameList(desktop);
    EXPECT_EQ(entry.m_hGameWnd, screen);
    EXPECT_EQ(entry.m_strComboItem, SharedScreenTitle(1600, 1000));
    EXPECT_NE(entry.m_strComboItem.find("1600x1000"), std::string::npos);
}

TEST(ScreenShare, EachDialogSaysWhatItWaitsForAndEachRefusalWhy)
{
    EXPECT_NE(PortalWaitText(PortalDialog::ScreenSharing).find("screen sharing"), std::string::npos);
    EXPECT_NE(PortalWaitText(PortalDialog::RemoteInteraction).find("Allow remote interaction"), std::string::npos);
    struct Case { PortalDialog dialog; std::uint32_t response; std::string expected; };
    const std::vector<Case> cases = {
        {PortalDialog::ScreenSharing, 0, ""},
        {PortalDialog::RemoteInteraction, 0, ""},
        {PortalDialog::ScreenSharing, 1, "the screen sharing was refused in the desktop's dialog"},
        {PortalDialog::RemoteInteraction, 1, "the remote interaction was refused in the desktop's dialog"},
        {PortalDialog::RemoteInteraction, 2, "the desktop ended the request for remote interaction (response 2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortalRefusalText(c.dialog, c.response), c.expected);
}

}  // namespace
