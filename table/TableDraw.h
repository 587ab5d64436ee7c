#pragma once

#include "screen/CxImage.h"

struct TableState;

// The whole client area of the table at 1:1, into a new 24-bit picture.
void DrawTable(const TableState& state, CxImage& client);
