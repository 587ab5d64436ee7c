#pragma once

#include "screen/ImagePixels.h"

// The game's points that auto-play and the turn watcher click and probe. Points are client
// points of the game window, measured from the board origin unless they say otherwise.
namespace play_geometry {

constexpr ImagePoint CellTarget(ImagePoint origin, int row, int col)
{
    return {origin.x + 17 + 23 * col, origin.y + 17 + 21 * row};
}
constexpr int kColumnStep = 23;
constexpr int kRowStep = 21;

constexpr int kRackLineY = 357;
constexpr int kRackStripWidth = 336;
constexpr int kRackStripHeight = 28;
constexpr int kRackFirstEdge = 6;
constexpr int kGrabDx = 11;
constexpr int kGrabY = 370;
constexpr int kDropProbeDx = 15;

constexpr ImagePoint kSubmit{411, 371};
// Fixed client points, whatever the board origin.
constexpr ImagePoint kRecoveryFirst{504, 481};
constexpr ImagePoint kRecoverySecond{346, 311};

constexpr ImagePoint kTurnProbe{367, 269};
struct InGamePrompt
{
    ImagePoint probe;
    ImagePoint click;
};
constexpr InGamePrompt kPrompt1{{2, 30}, {261, 238}};
constexpr InGamePrompt kPrompt2{{2, 52}, {181, 272}};

// The chooser key of a letter (A-Z, either case) played with a blank; false for anything else.
bool ChooserPoint(ImagePoint origin, char letter, ImagePoint& point);

constexpr ImagePoint Offset(ImagePoint origin, ImagePoint from) { return {origin.x + from.x, origin.y + from.y}; }

}  // namespace play_geometry
