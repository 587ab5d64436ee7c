#pragma once

#include <vector>

#include "screen/CxImage.h"

// The program's bitmap resources, drawn from the table's own art and pixel font.
const std::vector<int>& BitmapIds();
// False for an id the program has no bitmap for.
bool MakeBitmap(int id, CxImage& image);
