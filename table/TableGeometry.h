#pragma once

#include "screen/ImagePixels.h"
#include "table/TableLayout.h"

struct TableState;

// Hit tests at client pixels.
namespace table_geometry {

// -1 outside every cell (the grid line right of and below a cell belongs to it).
int CellAt(ImagePoint client);
// -1 outside every rack slot.
int RackSlotAt(ImagePoint client);
bool InSubmit(ImagePoint client);
bool InRecall(ImagePoint client);
bool InPopupOk(ImagePoint client);
bool InPromptButton(const table_layout::PromptGeometry& prompt, ImagePoint client);
// The chooser key under the point, lower case; ' ' for none.
char ChooserLetterAt(ImagePoint client);
// A key's point from the origin; letter in either case.
ImagePoint ChooserPoint(char letter);
// The cell or one of its four neighbours holds a tile.
bool HasNeighbourOrSelf(const TableState& state, int cell);

}  // namespace table_geometry
