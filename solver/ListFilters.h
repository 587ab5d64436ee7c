#pragma once

#include <string>

// The results list's filters as the command-line tools take them: the selected cell, which
// words the cell filter keeps and which lengths the length filter keeps (the codes of the
// window's two filter boxes).
struct ListFilters
{
    int selectedRow = 7;  // the board's initial selection
    int selectedCol = 7;
    int cellFilter = 3;    // "All words"
    int lengthFilter = 8;  // "All words"
};

// "ROW,COL", each 0 to 14.
bool ParseCellOption(const std::string& text, ListFilters& filters);
// "start", "end", "use" or "all".
bool ParseCellFilterOption(const std::string& text, ListFilters& filters);
// "2" to "8", "9+" or "all".
bool ParseLengthOption(const std::string& text, ListFilters& filters);
