#pragma once

#include <QPixmap>
#include <QSize>

#include "screen/BitmapId.h"

// The program's pictures, read from the embedded bitmap files. A picture that is
// missing or not of its expected size is replaced by one drawn here, so every control can
// always draw.
QPixmap ProgramBitmap(BitmapId id);

// The size a picture must have; an empty size for an id the program does not use.
QSize ProgramBitmapSize(BitmapId id);
