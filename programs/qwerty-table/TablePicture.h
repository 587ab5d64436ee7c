#pragma once

#include <utility>

#include "screen/CxImage.h"
#include "screen/Resample.h"
#include "table/QwertyTable.h"

// The table's client area as its screenshots and both windows show it, at the table's zoom.
inline void DrawTablePicture(const CQwertyTable& table, double scale, CxImage& picture)
{
    table.Draw(picture);
    if (scale != 1) {
        CxImage zoomed;
        RenderScaled(picture, scale, 0, 0, ScaleFilter::Area, zoomed);
        picture = std::move(zoomed);
    }
}
