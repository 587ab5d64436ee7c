#pragma once

#include "screen/BitmapId.h"
#include "screen/CxImage.h"

// The program's bitmap resources, drawn from the table's own art and pixel font.
// False for an id the program has no bitmap for.
bool MakeBitmap(BitmapId id, CxImage& image);
