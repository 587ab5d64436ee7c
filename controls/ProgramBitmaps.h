#pragma once

#include <QPixmap>
#include <QSize>

// The program's pictures by resource id, embedded as ":/bitmaps/<id>.bmp". A picture that is
// missing or not of its expected size is replaced by one drawn here, so every control can
// always draw.
QPixmap ProgramBitmap(int id);

// The size a picture must have; an empty size for an id the program does not use.
QSize ProgramBitmapSize(int id);
