// The play logic's texts and the game's points it clicks and probes.

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "play/GameScan.h"
#include "play/PlayGeometry.h"
#include "play/TurnWatcher.h"
#include "table/TableGeometry.h"
#include "table/TableLayout.h"

namespace {

namespace tl = table_layout;
namespace pg = play_geometry;

TEST(PlayTexts, ScanCompletionTimes)
{
    // Milliseconds shown as seconds with three decimals, so 1050 becomes 1.050 and 7 becomes
    // 0.007.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1050, "Scanning completion time: 1.050 seconds"},
        {12345, "Scanning completion time: 12.345 seconds"},
        {7, "Scanning completion time: 0.007 seconds"},
        {0, "Scanning completion time: 0.000 seconds"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(ScanCompletionText(ms), text);
}

TEST(PlayGeometry, CellTargetsAndChooserKeys)
{
    // Cell targets step by 23 pixels per column (186 to 209) and by 21 per row (109 to 130).
    EXPECT_EQ(pg::CellTarget({100, 50}, 2, 3), (ImagePoint{186, 109}));
    EXPECT_EQ(pg::CellTarget({100, 50}, 2, 4), (ImagePoint{209, 109}));
    EXPECT_EQ(pg::CellTarget({100, 50}, 3, 3), (ImagePoint{186, 130}));
    // The lowercase 't' gives the same key as 'T'.
    const std::pair<char, ImagePoint> keys[] = {
        {'A', {60, 140}}, {'G', {252, 140}}, {'M', {224, 170}}, {'T', {252, 200}}, {'t', {252, 200}},
        {'Q', {158, 200}}, {'U', {60, 230}}, {'Z', {224, 230}},
    };
    for (const auto& [letter, point] : keys) {
        ImagePoint key;
        ASSERT_TRUE(pg::ChooserPoint({0, 0}, letter, key)) << letter;
        EXPECT_EQ(key, point) << letter;
    }
    ImagePoint key{7, 7};
    // A character that is not a letter fails and leaves the point untouched.
    EXPECT_FALSE(pg::ChooserPoint({0, 0}, '?', key));
    EXPECT_EQ(key, (ImagePoint{7, 7}));
}

// The table at a zoom shows table pixel floor(p / zoom) at window pixel p, as its window maps
// the mouse back: every point the program clicks or probes lands on its control at every zoom.
TEST(PlayGeometry, EveryPointHitsItsControlAtEveryZoom)
{
    namespace tg = table_geometry;
    for (const double zoom : {0.75, 1.0, 1.1, 1.25, 1.333, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(zoom);
        // The board's origin is scaled by the zoom, along with its scale.
        const BoardPlacement board{tl::kOrigin.x * zoom, tl::kOrigin.y * zoom, zoom};
        // Maps a window pixel back to a table pixel, as the table's window does.
        auto table = [zoom](ImagePoint p) {
            return ImagePoint{static_cast<int>(std::floor(p.x / zoom)), static_cast<int>(std::floor(p.y / zoom))};
        };
        auto fromOrigin = [&](ImagePoint p) {
            const ImagePoint t = table(p);
            return ImagePoint{t.x - tl::kOrigin.x, t.y - tl::kOrigin.y};
        };
        for (int row = 0; row < 15; ++row)
            for (int col = 0; col < 15; ++col) {
                const ImagePoint target = pg::CellTarget(board, row, col);
                // Every cell target has to fall inside its own cell, numbered row by row.
                ASSERT_EQ(tg::CellAt(table(target)), 15 * row + col) << row << " " << col;
                // The drop probe shows the right side of the highlight frame round that cell and
                // nothing beside it, even smoothly zoomed.
                const ImagePoint probe = pg::DropProbe(board, target);
                for (const int edge : {probe.x, probe.x + 1}) {
                    // The x position in table pixels from the cell's left edge, where cells start
                    // at 7 + 23 * col; the probe and the pixel to its right must both lie from 23
                    // to 26.
                    const double x = edge / zoom - tl::kOrigin.x - (7 + 23 * col);
                    EXPECT_TRUE(x >= 23 && x <= 26) << row << " " << col << " " << x;
                }
            }
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            ImagePoint key;
            ASSERT_TRUE(pg::ChooserPoint(board, letter, key));
            EXPECT_EQ(tg::ChooserLetterAt(table(key)), letter - 'A' + 'a');
        }
        for (int slot = 0; slot < tl::kRackSlots; ++slot)
            EXPECT_EQ(tg::RackSlotAt(table(board.Pixel({tl::RackSlotLeft(slot) + pg::kGrabDx, pg::kGrabY}))), slot);
        EXPECT_TRUE(tg::InSubmit(table(pg::Offset(board, pg::kSubmit))));
        EXPECT_TRUE(tg::InRecall(table(pg::Fixed(board, pg::kRecoveryFirst))));
        EXPECT_TRUE(tg::InPopupOk(table(pg::Fixed(board, pg::kRecoverySecond))));
        EXPECT_TRUE(tg::InPromptButton(tl::kPromptPlayAgain, table(pg::Offset(board, pg::kPrompt1.click))));
        EXPECT_TRUE(tg::InPromptButton(tl::kPromptStart, table(pg::Offset(board, pg::kPrompt2.click))));
        // The turn probe, measured from the table origin, has to fall inside the turn indicator.
        const ImagePoint turn = fromOrigin(pg::Offset(board, pg::kTurnProbe));
        EXPECT_TRUE(turn.x >= tl::kTurnLeft && turn.x < tl::kTurnLeft + tl::kTurnWidth && turn.y >= tl::kTurnTop
                    && turn.y < tl::kTurnTop + tl::kTurnHeight);
    }
}

TEST(TurnWatcher, TurnProbeLimits)
{
    // Only readings from 1 to 99 count as the player's turn; 0 and 100 fall outside.
    EXPECT_FALSE(IsPlayersTurn(0));
    EXPECT_TRUE(IsPlayersTurn(1));
    EXPECT_TRUE(IsPlayersTurn(99));
    EXPECT_FALSE(IsPlayersTurn(100));
}

}  // namespace
