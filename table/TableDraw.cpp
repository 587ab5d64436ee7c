/*
 * Paints the table's whole client area from a TableState, one layer over another. The order is
 * background, the header with player badges and the Options label, the board with the user's rack,
 * the side panel and the drop highlight. After those come whichever prompt, letter chooser and
 * invalid-move popup the state calls for, and last the tile held at the pointer, so it lies above
 * everything. Positions come from table_layout, mostly as offsets from the board origin. The same
 * constants feed the hit tests in TableGeometry, so a button drawn here covers the area that takes
 * its clicks.
 */
#include "table/TableDraw.h"

#include <string>

#include "screen/RecognitionGeometry.h"
#include "table/PixelFont.h"
#include "table/TableArt.h"
#include "table/TableGeometry.h"
#include "table/TableLayout.h"
#include "table/TableState.h"

namespace tl = table_layout;
namespace bg = board_geometry;
using namespace table_art;

namespace {

constexpr Rgb kBackground{48, 56, 72};
constexpr Rgb kTurnOn{230, 60, 30};      // green 1..99: the user's turn
constexpr Rgb kTurnOff{110, 110, 110};   // green 100 and above
constexpr Rgb kSubmitReady{40, 70, 180}; // green below 100: the placement would be accepted
constexpr Rgb kSubmitIdle{170, 170, 170};
constexpr Rgb kHighlight{60, 230, 60};   // red below 200, green above 200
constexpr Rgb kPromptGround{255, 255, 255};
constexpr Rgb kPopupGround{240, 240, 240};
constexpr Rgb kChooserGround{250, 240, 210};
constexpr Rgb kText{235, 235, 235};

// Rectangles given from the board origin.
void FillFromOrigin(CxImage& image, int x, int y, int width, int height, Rgb colour)
{
    FillRect(image, tl::kOrigin.x + x, tl::kOrigin.y + y, width, height, colour);
}

void DrawHeader(CxImage& image, const TableState& state)
{
    // The header band runs from the top of the client area down to the board origin's row.
    FillRect(image, 0, 0, tl::kClientWidth, tl::kOrigin.y, kHeader);
    pixel_font::DrawText(image, 8, 6, "QWERTY TABLE", kLabelInk);
    for (std::size_t p = 0; p < state.players.size(); ++p) {
        // Badges sit side by side, kBadgeStride apart; seat 0 is labelled as the user and every
        // other seat as an opponent.
        const int left = tl::kBadgeLeft + tl::kBadgeStride * static_cast<int>(p);
        FillFromOrigin(image, left, tl::kBadgeTop, tl::kBadgeWidth, tl::kBadgeHeight, kBadge[ColourNumber(state.players[p].colour)]);
        // The text stays above the colour spot, which must show the bare badge.
        const std::string text = (p == 0 ? "YOU " : "OPP ") + std::to_string(state.players[p].score);
        pixel_font::DrawText(image, tl::kOrigin.x + left + 4, tl::kOrigin.y + tl::kBadgeTop + 2, text, kBlack);
        // A short bar under the badge marks whose turn it is, and only while a game is being
        // played.
        if (static_cast<int>(p) == state.turn && state.phase == TablePhase::Playing)
            FillFromOrigin(image, left, tl::kBadgeTop + tl::kBadgeHeight + 2, tl::kBadgeWidth, 2, kLabelInk);
    }
    const ImagePoint label = tl::Client(tl::kLabelTopLeft);
    DrawOptionsLabel(image, label.x, label.y);
}

void DrawBoard(CxImage& image, const TableState& state)
{
    FillFromOrigin(image, 0, 0, bg::kCaptureWidth, bg::kCaptureHeight, kFrame);
    // The rack strip reaches five pixels above the rack line and five below the rack tiles, inside
    // the frame's two-pixel border.
    FillFromOrigin(image, 2, bg::kRackLine - 5, bg::kCaptureWidth - 4, bg::kRackTileHeight + 10, kRackGround);
    if (state.phase == TablePhase::StartPrompt) {
        // Before a game starts the cells are not drawn; the frame above the rack is covered in the
        // hidden colour down to eight pixels above the rack line.
        FillFromOrigin(image, 0, 0, bg::kCaptureWidth, bg::kRackLine - 8, kHidden);
    } else {
        for (int cell = 0; cell < kTableCells; ++cell) {
            // Cells are numbered row by row, 15 to a row: cell 17 is row 1, column 2.
            const ImagePoint corner = tl::Client(bg::CellCorner(cell / 15, cell % 15));
            const auto i = static_cast<std::size_t>(cell);
            const int pending = state.PendingAt(cell);
            // A committed letter is drawn if present, then a tile laid this turn in the user's
            // colour, and otherwise the empty cell with its bonus mark if it has one.
            if (state.letter[i] != ' ')
                DrawBoardTile(image, corner.x, corner.y, state.letter[i], state.colour[i]);
            else if (pending >= 0)
                DrawBoardTile(image, corner.x, corner.y, state.pending[static_cast<std::size_t>(pending)].letter,
                              state.UserColour());
            else
                DrawEmptyCell(image, corner.x, corner.y, state.bonus[i]);
        }
    }
    // The rack below reads players[0], so it is skipped when there are no players.
    if (state.players.empty())
        return;
    for (int slot = 0; slot < tl::kRackSlots; ++slot) {
        // Only seat 0's rack is shown; a ' ' slot is left as bare rack ground.
        const char tile = state.players[0].rack[static_cast<std::size_t>(slot)];
        if (tile != ' ')
            DrawRackTile(image, tl::kOrigin.x + tl::RackSlotLeft(slot), tl::kOrigin.y + bg::kRackLine, tile,
                         state.UserColour());
    }
}

void DrawSidePanel(CxImage& image, const TableState& state)
{
    pixel_font::DrawText(image, tl::kOrigin.x + tl::kTurnLeft, tl::kOrigin.y + tl::kTurnTop - 10, "TURN", kText);
    // The turn box takes the on colour only on the user's turn.
    FillFromOrigin(image, tl::kTurnLeft, tl::kTurnTop, tl::kTurnWidth, tl::kTurnHeight,
                   state.IsUsersTurn() ? kTurnOn : kTurnOff);

    // The caption sits in the upper part so that the probe row shows the bare face.
    const bool ready = state.IsUsersTurn() && state.placementAcceptable;
    // The submit face takes the ready colour only when it is the user's turn and the current
    // placement is acceptable; a black one-pixel outline surrounds it.
    FillFromOrigin(image, tl::kSubmitLeft, tl::kSubmitTop, tl::kSubmitWidth, tl::kSubmitHeight, kBlack);
    FillFromOrigin(image, tl::kSubmitLeft + 1, tl::kSubmitTop + 1, tl::kSubmitWidth - 2, tl::kSubmitHeight - 2,
                   ready ? kSubmitReady : kSubmitIdle);
    pixel_font::DrawText(image, tl::kOrigin.x + tl::kSubmitLeft + (tl::kSubmitWidth - pixel_font::TextWidth("SUBMIT")) / 2,
                         tl::kOrigin.y + tl::kSubmitTop + 2, "SUBMIT", kWhite);

    // The recall button, like the popup, is placed at client pixels rather than from the board
    // origin, matching InRecall.
    DrawButton(image, tl::kRecallLeft, tl::kRecallTop, tl::kRecallWidth, tl::kRecallHeight, kSubmitIdle, kBlack,
               "RECALL");
    const std::string bag = "BAG " + std::to_string(state.bag.size());
    // The bag count sits 300 pixels below the board origin, in the turn box's column.
    pixel_font::DrawText(image, tl::kOrigin.x + tl::kTurnLeft, tl::kOrigin.y + 300, bag, kText);
}

void DrawHighlight(CxImage& image, const TableState& state)
{
    // Drawn only while a rack tile is held and the pointer is over a cell that is not occupied.
    if (state.heldSlot < 0)
        return;
    const int cell = table_geometry::CellAt(state.pointer);
    if (cell < 0 || state.CellOccupied(cell))
        return;
    // A frame three pixels wide just outside the cell; its right side carries the drop probe.
    const ImagePoint corner = tl::Client(bg::CellCorner(cell / 15, cell % 15));
    // The frame starts three pixels left of and above the cell and is six pixels wider and taller.
    // Its four three-pixel bars therefore sit outside the cell and leave the cell picture
    // untouched.
    const int left = corner.x - 3;
    const int top = corner.y - 3;
    const int width = bg::kCellWidth + 6;
    const int height = bg::kCellHeight + 6;
    FillRect(image, left, top, width, 3, kHighlight);
    FillRect(image, left, top + height - 3, width, 3, kHighlight);
    FillRect(image, left, top, 3, height, kHighlight);
    FillRect(image, left + width - 3, top, 3, height, kHighlight);
}

// The play-again prompt lies over the board as a white panel; the start prompt shows only a
// white bar at the left of the hidden board, which must stay dark where the board-shown pixel is.
void DrawPrompt(CxImage& image, const tl::PromptGeometry& prompt, bool panel, const char* question, const char* button)
{
    // Without a panel, only an eight-pixel-wide bar is painted.
    FillFromOrigin(image, prompt.left, prompt.top, panel ? prompt.width : 8, prompt.height, kPromptGround);
    // The question is dark on the white panel and light on the dark hidden board.
    pixel_font::DrawText(image, tl::kOrigin.x + 20, tl::kOrigin.y + prompt.top + 40, question, panel ? kBlack : kText);
    // The button is centred on prompt.click, the same rectangle InPromptButton tests.
    const int left = prompt.click.x - tl::kPromptButtonWidth / 2;
    const int top = prompt.click.y - tl::kPromptButtonHeight / 2;
    DrawButton(image, tl::kOrigin.x + left, tl::kOrigin.y + top, tl::kPromptButtonWidth, tl::kPromptButtonHeight,
               kSubmitReady, kWhite, button);
}

void DrawChooser(CxImage& image)
{
    FillFromOrigin(image, tl::kChooserLeft, tl::kChooserTop, tl::kChooserWidth, tl::kChooserHeight, kBlack);
    FillFromOrigin(image, tl::kChooserLeft + 1, tl::kChooserTop + 1, tl::kChooserWidth - 2, tl::kChooserHeight - 2,
                   kChooserGround);
    pixel_font::DrawText(image, tl::kOrigin.x + tl::kChooserLeft + 6, tl::kOrigin.y + tl::kChooserTop + 2,
                         "CHOOSE A LETTER", kBlack);
    // Each key is centred at its column's x and its row's y, the same rectangles ChooserLetterAt
    // tests; rows are nul-terminated strings and may differ in length.
    for (std::size_t row = 0; row < tl::kChooserRows.size(); ++row) {
        const char* letters = tl::kChooserRows[row];
        for (std::size_t col = 0; letters[col] != '\0'; ++col) {
            const char key[2] = {letters[col], 0};
            DrawButton(image, tl::kOrigin.x + tl::kChooserColumnX[col] - tl::kChooserKeyWidth / 2,
                       tl::kOrigin.y + tl::kChooserRowY[row] - tl::kChooserKeyHeight / 2, tl::kChooserKeyWidth,
                       tl::kChooserKeyHeight, kTileBody[0], kWhite, key);
        }
    }
}

void DrawPopup(CxImage& image)
{
    // The popup is placed at client pixels, as InPopupOk tests it.
    FillRect(image, tl::kPopupLeft, tl::kPopupTop, tl::kPopupWidth, tl::kPopupHeight, kBlack);
    FillRect(image, tl::kPopupLeft + 1, tl::kPopupTop + 1, tl::kPopupWidth - 2, tl::kPopupHeight - 2, kPopupGround);
    pixel_font::DrawTextCentred(image, tl::kPopupLeft + tl::kPopupWidth / 2, tl::kPopupTop + 24,
                                "That is not a valid move.", kBlack);
    DrawButton(image, tl::kPopupOkLeft, tl::kPopupOkTop, tl::kPopupOkWidth, tl::kPopupOkHeight, kSubmitIdle, kBlack,
               "OK");
}

}  // namespace

void DrawTable(const TableState& state, CxImage& client)
{
    client.Create(tl::kClientWidth, tl::kClientHeight, 24);
    FillRect(client, 0, 0, tl::kClientWidth, tl::kClientHeight, kBackground);
    DrawHeader(client, state);
    DrawBoard(client, state);
    DrawSidePanel(client, state);
    DrawHighlight(client, state);
    // Prompts, chooser and popup are painted after the board and panel so that they cover them.
    if (state.phase == TablePhase::PlayAgainPrompt)
        DrawPrompt(client, tl::kPromptPlayAgain, true, "Game over. Play again?", "PLAY");
    if (state.phase == TablePhase::StartPrompt)
        DrawPrompt(client, tl::kPromptStart, false, "Ready for a new game?", "START");
    if (state.chooserFor >= 0)
        DrawChooser(client);
    if (state.popup)
        DrawPopup(client);
    // The held tile is drawn last, over any popup, offset up and left from the pointer; a held
    // blank '?' is drawn as a ' ' tile, the board art's blank.
    if (state.heldSlot >= 0)
        DrawBoardTile(client, state.pointer.x - 10, state.pointer.y - 9, state.heldTile == '?' ? ' ' : state.heldTile,
                      state.UserColour());
}
