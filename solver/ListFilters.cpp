#include "solver/ListFilters.h"

#include <cstdlib>

bool ParseBoundedNumber(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

bool ParseCellOption(const std::string& text, ListFilters& filters)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    return ParseBoundedNumber(text.substr(0, comma), 0, 14, filters.selectedRow)
        && ParseBoundedNumber(text.substr(comma + 1), 0, 14, filters.selectedCol);
}

bool ParseCellFilterOption(const std::string& text, ListFilters& filters)
{
    static const char* const kNames[] = {"start", "end", "use", "all"};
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
    filters.lengthFilter = length - 2;
    return true;
}

std::optional<bool> ReadListFilterOption(std::string_view name, const std::string& value, ListFilters& filters)
{
    if (name == "cell")
        return ParseCellOption(value, filters);
    if (name == "cell-filter")
        return ParseCellFilterOption(value, filters);
    if (name == "length")
        return ParseLengthOption(value, filters);
    return std::nullopt;
}
