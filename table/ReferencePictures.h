#pragma once

#include "screen/CxImage.h"

// The reading's reference pictures, cut from the table's own drawing.
CxImage MakeOptionsLabelBitmap();  // 132: 48 x 13
CxImage MakeBoardPatchBitmap();    // 156: 390 x 5, a..z of colour 0, then 1, then 2
CxImage MakeRackPatchBitmap();     // 130: 135 x 15, a..z and the blank, one band per player colour
// The whole cells and rack slots the reading compares with (screen/BoardReader.h lays them out).
CxImage MakeBoardSheetBitmap();    // 200
CxImage MakeRackSheetBitmap();     // 201
