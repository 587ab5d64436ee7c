#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// One message of the news file.
struct TickerItem
{
    std::tm start{};
    std::tm end{};
    // start and end as local time, for the comparisons with the clock.
    std::time_t startTime = 0;
    std::time_t endTime = 0;
    int secondsLimit = 0;
    std::string keyword;
    std::string text;
};

enum class TickerMomentRead { kRead, kInvalid, kEndOfFile };

// "month/day/year hours:minutes", the date and time parted by the line's first space (its
// first "-" when it has no space) and any run of spaces and dashes, with an optional AM or PM
// after the time. 12 AM is midnight and 12 PM noon. kEndOfFile: the line has neither a space
// nor a "-"; kInvalid: a field is missing or out of its range (no 31 April, no 25:00).
TickerMomentRead ParseTickerMoment(std::string_view line, std::tm& moment, std::time_t& localTime);

// The news file: non-empty lines (ended by CR, LF or both) in groups of five (start, end,
// seconds limit, keyword, text); a last group of fewer lines is ignored. A moment line with no
// space and no "-" ends the reading, keeping the messages before it; a group with a moment
// that cannot be read is left out. Appends to items.
void ParseTickerFile(std::string_view text, std::vector<TickerItem>& items);
