#pragma once

#include <array>

#include "screen/ImagePixels.h"
#include "screen/RecognitionGeometry.h"

// The table window's client area. Points marked "from the origin" are relative to the board
// origin; the recovery points are fixed client points.
namespace table_layout {

constexpr int kClientWidth = 760;
constexpr int kClientHeight = 540;
constexpr ImagePoint kOrigin{20, 80};

constexpr ImagePoint Client(ImagePoint fromOrigin) { return {kOrigin.x + fromOrigin.x, kOrigin.y + fromOrigin.y}; }

constexpr int kLabelWidth = 48;
constexpr int kLabelHeight = 13;
constexpr ImagePoint kLabelCentre{513, -47};  // from the origin
constexpr ImagePoint kLabelTopLeft{kLabelCentre.x - kLabelWidth / 2, kLabelCentre.y - kLabelHeight / 2};
constexpr int kHeaderTop = -80;  // the header band spans the client area above the board

constexpr ImagePoint kCellTarget{17, 17};  // of cell (0, 0), from the origin; +23 per column, +21 per row
constexpr ImagePoint CellTarget(int row, int col) { return {kCellTarget.x + 23 * col, kCellTarget.y + 21 * row}; }
constexpr int kDropProbeOffset = 15;

constexpr int kRackSlots = board_geometry::kRackSlots;
constexpr int kRackSlotStride = board_geometry::kRackSlotStride;
constexpr int RackSlotLeft(int slot) { return board_geometry::kRackFirstX + kRackSlotStride * slot; }
constexpr ImagePoint RackGrabPoint(int slot) { return {RackSlotLeft(slot) + 11, 370}; }

constexpr ImagePoint kSubmitProbe{411, 371};
constexpr int kSubmitLeft = 382, kSubmitTop = 360, kSubmitWidth = 62, kSubmitHeight = 24;
constexpr ImagePoint kTurnProbe{367, 269};
constexpr int kTurnLeft = 362, kTurnTop = 258, kTurnWidth = 40, kTurnHeight = 22;

constexpr ImagePoint kRecallPoint{504, 481};  // client point
constexpr int kRecallLeft = 470, kRecallTop = 472, kRecallWidth = 70, kRecallHeight = 19;  // client
constexpr ImagePoint kPopupClosePoint{346, 311};  // client point
constexpr int kPopupLeft = 196, kPopupTop = 236, kPopupWidth = 230, kPopupHeight = 92;  // client
constexpr int kPopupOkLeft = 318, kPopupOkTop = 300, kPopupOkWidth = 56, kPopupOkHeight = 22;  // client

// In-game prompts between games, from the origin: a probe inside the panel and its button.
struct PromptGeometry
{
    ImagePoint probe;
    ImagePoint click;
    int left, top, width, height;  // panel
};
constexpr PromptGeometry kPromptPlayAgain{{2, 30}, {261, 238}, 0, 22, 300, 230};
constexpr PromptGeometry kPromptStart{{2, 52}, {181, 272}, 0, 45, 260, 245};
constexpr int kPromptButtonWidth = 72, kPromptButtonHeight = 20;

// The letter chooser for a blank tile, from the origin.
constexpr std::array<int, 4> kChooserRowY{140, 170, 200, 230};
constexpr std::array<const char*, 4> kChooserRows{"ABCDEFG", "HIJKLM", "NOPQRST", "UVWXYZ"};
constexpr std::array<int, 7> kChooserColumnX{60, 93, 125, 158, 192, 224, 252};
constexpr int kChooserKeyWidth = 26, kChooserKeyHeight = 24;
constexpr int kChooserLeft = 38, kChooserTop = 118, kChooserWidth = 240, kChooserHeight = 136;

// Where the player's own badge (its colour at the spot) and the opponents' badges sit.
constexpr int kBadgeLeft = 40, kBadgeTop = -42, kBadgeWidth = 90, kBadgeHeight = 22;  // from the origin
constexpr int kBadgeStride = 110;

}  // namespace table_layout
