#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// A whole decimal number in [low, high], at most 9 digits.
bool ParseBoundedNumber(const std::string& text, int low, int high, int& value);
// "ROW,COL", each 0 to 14.
bool ParseCellOption(const std::string& text, ListFilters& filters);
// "start", "end", "use" or "all".
bool ParseCellFilterOption(const std::string& text, ListFilters& filters);
// "2" to "8", "9+" or "all".
bool ParseLengthOption(const std::string& text, ListFilters& filters);
// The option "cell", "cell-filter" or "length" read into filters: whether its value is good;
// nothing for any other option.
std::optional<bool> ReadListFilterOption(std::string_view name, const std::string& value, ListFilters& filters);

