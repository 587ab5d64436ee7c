#pragma once

#include <string>

// The table's page: a picture of the table at its own pixels, refreshed when the table changes,
// and the pointer's presses, moves and releases over it sent back in the table's pixels.
// title is escaped here.
std::string TablePageHtml(const std::string& title);
