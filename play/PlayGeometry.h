#pragma once

#include "screen/BoardPlacement.h"
#include "screen/ImagePixels.h"

// The game's points that auto-play and the turn watcher click and probe. Points are client
// points of the game window, given at zoom 1 and measured from the board origin unless they
// say otherwise; every one goes through the board's placement, so that they follow the zoom
// the board was found at (at zoom 1 on a whole origin, origin + point).
namespace play_geometry {

constexpr int kColumnStep = 23;
constexpr int kRowStep = 21;
constexpr ImagePoint kCellTarget{17, 17};

inline ImagePoint Offset(const BoardPlacement& board, ImagePoint from) { return board.Pixel(from); }
inline ImagePoint CellTarget(const BoardPlacement& board, int row, int col)
{
    return board.Pixel({kCellTarget.x + kColumnStep * col, kCellTarget.y + kRowStep * row});
}

constexpr int kRackLineY = 357;
constexpr int kRackStripWidth = 336;
constexpr int kRackStripHeight = 28;
constexpr int kRackFirstEdge = 6;
constexpr int kGrabDx = 11;
constexpr int kGrabY = 370;
constexpr int kDropProbeDx = 15;
// The pixel that shows the drop highlight round the cell under a client point, on the
// highlight's right side (3 pixels wide at zoom 1): kDropProbeDx to the right at zoom 1; zoomed,
// the pixel over the middle of that side, so that a smooth zoom mixes in nothing beside it.
inline ImagePoint DropProbe(const BoardPlacement& board, ImagePoint client)
{
    if (board.scale == 1)
        return {client.x + kDropProbeDx, client.y};
    const ImagePoint at = board.FromPixel(client);
    const int cellLeft = kCellTarget.x - 10 + kColumnStep * ((at.x - (kCellTarget.x - 10)) / kColumnStep);
    return {board.Pixel({cellLeft + kColumnStep + 1, at.y}).x, client.y};
}

constexpr ImagePoint kSubmit{411, 371};
// Client points of the page whatever the board origin: they follow the zoom from the client
// area's top-left corner.
constexpr ImagePoint kRecoveryFirst{504, 481};
constexpr ImagePoint kRecoverySecond{346, 311};
inline ImagePoint Fixed(const BoardPlacement& board, ImagePoint client) { return BoardPlacement{0, 0, board.scale}.Pixel(client); }

constexpr ImagePoint kTurnProbe{367, 269};
struct InGamePrompt
{
    ImagePoint probe;
    ImagePoint click;
};
constexpr InGamePrompt kPrompt1{{2, 30}, {261, 238}};
constexpr InGamePrompt kPrompt2{{2, 52}, {181, 272}};

// The chooser key of a letter (A-Z, either case) played with a blank; false for anything else.
bool ChooserPoint(const BoardPlacement& board, char letter, ImagePoint& point);

}  // namespace play_geometry
