/*
 * Parses command-line words into ListFilters fields, returning false when a word has no accepted
 * form.
 */
#include "solver/ListFilters.h"

#include "common/CommandLine.h"

bool ParseCellOption(const std::string& text, ListFilters& filters)
{
    // Splits at the first comma: the row comes before it, the column after.
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    return ParseBoundedNumber(text.substr(0, comma), 0, 14, filters.selectedRow)
        && ParseBoundedNumber(text.substr(comma + 1), 0, 14, filters.selectedCol);
}

bool ParseCellFilterOption(const std::string& text, ListFilters& filters)
{
    static const char* const kNames[] = {"start", "end", "use", "all"};
    // A name's index is its code: start 0, end 1, use 2, all 3.
    for (int i = 0; i < 4; ++i)
        if (text == kNames[i]) {
            filters.cellFilter = i;
            return true;
        }
    return false;
}

bool ParseLengthOption(const std::string& text, ListFilters& filters)
{
    if (text == "all") {
        filters.lengthFilter = 8;
        return true;
    }
    if (text == "9+") {
        filters.lengthFilter = 7;
        return true;
    }
    int length = 0;
    if (!ParseBoundedNumber(text, 2, 8, length))
        return false;
    // Lengths 2 to 8 become codes 0 to 6, next to "9+" (7) and "all" (8); e.g. "5" gives 3.
    filters.lengthFilter = length - 2;
    return true;
}
