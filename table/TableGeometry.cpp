/*
 * Turns client pixels into table hits: board cells, rack slots, the buttons, the prompt button and
 * the chooser's keys, plus one board-adjacency test on a TableState. It uses the same table_layout
 * rectangles that TableDraw paints. Most tests first shift the point to board-origin coordinates;
 * the recall button and the popup's OK button are tested at client pixels, as they are drawn.
 */
#include "table/TableGeometry.h"

#include <cstring>

#include "screen/RecognitionGeometry.h"
#include "table/TableState.h"

namespace tl = table_layout;
namespace bg = board_geometry;

namespace table_geometry {

namespace {

bool Inside(ImagePoint p, int left, int top, int width, int height)
{
    // The rectangle is half-open: the left and top edges are inside, the right and bottom edges
    // are not.
    return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
}

ImagePoint FromOrigin(ImagePoint client)
{
    return {client.x - tl::kOrigin.x, client.y - tl::kOrigin.y};
}

}  // namespace

int CellAt(ImagePoint client)
{
    const ImagePoint p = FromOrigin(client);
    // Points above or left of the grid are rejected before dividing, since integer division
    // truncates toward zero and would put them in row or column 0.
    if (p.x < bg::kCellLeft || p.y < bg::kCellTop)
        return -1;
    const int col = (p.x - bg::kCellLeft) / bg::kCellWidth;
    const int row = (p.y - bg::kCellTop) / bg::kCellHeight;
    // Points right of or below the grid give a row or column of 15 or more and are rejected.
    return row < 15 && col < 15 ? 15 * row + col : -1;
}

int RackSlotAt(ImagePoint client)
{
    const ImagePoint p = FromOrigin(client);
    for (int slot = 0; slot < tl::kRackSlots; ++slot)
        if (Inside(p, tl::RackSlotLeft(slot), bg::kRackLine, bg::kRackTileWidth, bg::kRackTileHeight))
            return slot;
    return -1;
}

bool InSubmit(ImagePoint client)
{
    return Inside(FromOrigin(client), tl::kSubmitLeft, tl::kSubmitTop, tl::kSubmitWidth, tl::kSubmitHeight);
}

bool InRecall(ImagePoint client)
{
    return Inside(client, tl::kRecallLeft, tl::kRecallTop, tl::kRecallWidth, tl::kRecallHeight);
}

bool InPopupOk(ImagePoint client)
{
    return Inside(client, tl::kPopupOkLeft, tl::kPopupOkTop, tl::kPopupOkWidth, tl::kPopupOkHeight);
}

bool InPromptButton(const tl::PromptGeometry& prompt, ImagePoint client)
{
    return Inside(FromOrigin(client), prompt.click.x - tl::kPromptButtonWidth / 2,
                  prompt.click.y - tl::kPromptButtonHeight / 2, tl::kPromptButtonWidth, tl::kPromptButtonHeight);
}

char ChooserLetterAt(ImagePoint client)
{
    const ImagePoint p = FromOrigin(client);
    for (std::size_t row = 0; row < tl::kChooserRows.size(); ++row) {
        const char* letters = tl::kChooserRows[row];
        for (std::size_t col = 0; letters[col] != '\0'; ++col)
            if (Inside(p, tl::kChooserColumnX[col] - tl::kChooserKeyWidth / 2,
                       tl::kChooserRowY[row] - tl::kChooserKeyHeight / 2, tl::kChooserKeyWidth, tl::kChooserKeyHeight))
                return static_cast<char>(letters[col] - 'A' + 'a');
    }
    return ' ';
}

ImagePoint ChooserPoint(char letter)
{
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (std::size_t row = 0; row < tl::kChooserRows.size(); ++row) {
        const char* found = std::strchr(tl::kChooserRows[row], upper);
        // strchr finds the terminator when searched for '\0', so that case is excluded; a letter
        // on no row gives the point (0, 0).
        if (found && upper != '\0')
            return {tl::kChooserColumnX[static_cast<std::size_t>(found - tl::kChooserRows[row])], tl::kChooserRowY[row]};
    }
    return {};
}

bool HasNeighbourOrSelf(const TableState& state, int cell)
{
    const int row = cell / 15;
    const int col = cell % 15;
    // Checks the cell itself and its four orthogonal neighbours, skipping any outside the grid, so
    // cell 0 checks only itself, cell 1 and cell 15.
    const int around[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : around) {
        const int r = row + d[0];
        const int c = col + d[1];
        if (r >= 0 && r < 15 && c >= 0 && c < 15 && state.CellOccupied(15 * r + c))
            return true;
    }
    return false;
}

}  // namespace table_geometry
