/*
 * Parses the ticker's news file into TickerItem records. ParseTickerFile splits the text into
 * non-empty lines, collects them in groups of five and hands the first two lines of each group to
 * ParseTickerMoment. That reads month/day/year and hours:minutes by hand into a std::tm and a
 * local time_t. ReadNumber and Expect move a shared position through a line the way a scanf format
 * would, and DaysInMonth with the year limits rejects impossible dates before mktime could
 * normalise them.
 */
#include "ticker/TickerFile.h"

#include <climits>

namespace {

constexpr int kMinYear = 1900;
constexpr int kMaxYear = 9999;

// Like %d: blanks, an optional sign, at least one digit. Saturates instead of overflowing.
bool ReadNumber(std::string_view line, std::size_t& at, int& value)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) {
        negative = line[at] == '-';
        ++at;
    }
    if (at >= line.size() || line[at] < '0' || line[at] > '9')
        return false;
    long long number = 0;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        // Digits stop adding up once the number reaches INT_MAX but are still consumed, so at ends
        // after the whole digit run; e.g. 99999999999 gives INT_MAX.
        if (number < INT_MAX)
            number = number * 10 + (line[at] - '0');
    }
    if (number > INT_MAX)
        number = INT_MAX;
    value = static_cast<int>(negative ? -number : number);
    return true;
}

bool Expect(std::string_view line, std::size_t& at, char ch)
{
    if (at >= line.size() || line[at] != ch)
        return false;
    ++at;
    return true;
}

int DaysInMonth(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // month must already be 1..12; the caller's condition tests the month before it calls this. By
    // the leap rule 2000 and 2024 have a 29 February, 1900 does not.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// atoi: the leading number, 0 when there is none.
int LeadingNumber(std::string_view line)
{
    std::size_t at = 0;
    int value = 0;
    return ReadNumber(line, at, value) ? value : 0;
}

}  // namespace

TickerMomentRead ParseTickerMoment(std::string_view line, std::tm& moment, std::time_t& localTime)
{
    // Only a line with neither a space nor a '-' counts as the end of the file; the date is read
    // from the line's start wherever the separator lies.
    std::size_t separator = line.find(' ');
    if (separator == std::string_view::npos)
        separator = line.find('-');
    if (separator == std::string_view::npos)
        return TickerMomentRead::kEndOfFile;

    int month = 0;
    int day = 0;
    int year = 0;
    std::size_t at = 0;
    if (!ReadNumber(line, at, month) || !Expect(line, at, '/') || !ReadNumber(line, at, day)
        || !Expect(line, at, '/') || !ReadNumber(line, at, year))
        return TickerMomentRead::kInvalid;

    // The time is read after the separator and any run of spaces or dashes; e.g. 3/4/2024 - 10:30
    // PM gives 10:30 and then PM.
    at = separator;
    while (at < line.size() && (line[at] == ' ' || line[at] == '-'))
        ++at;
    const std::size_t timeStart = at;
    int hours = 0;
    int minutes = 0;
    if (!ReadNumber(line, at, hours) || !Expect(line, at, ':') || !ReadNumber(line, at, minutes))
        return TickerMomentRead::kInvalid;
    // The marker is the first 'M' from the time onward, and only the letter before it counts; e.g.
    // 12:05 AM becomes 0:05, 1:15 PM becomes 13:15, and 13:00 PM stays 13:00.
    const std::size_t marker = line.find('M', timeStart);
    if (marker != std::string_view::npos && marker > 0) {
        const char before = line[marker - 1];
        if (before == 'P' && hours >= 1 && hours <= 11)
            hours += 12;
        else if (before == 'A' && hours == 12)
            hours = 0;
    }

    // Ranges are checked after the AM/PM adjustment, so 12 AM is tested as hour 0.
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1
        || day > DaysInMonth(month, year) || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return TickerMomentRead::kInvalid;

    moment = std::tm{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hours;
    moment.tm_min = minutes;
    moment.tm_sec = 0;
    // Summer time is the clock's business: the file gives the time on the wall.
    moment.tm_isdst = -1;
    // mktime works on a copy, so moment keeps the fields as they were read, without normalisation
    // or the summer-time flag mktime settles.
    std::tm converted = moment;
    localTime = std::mktime(&converted);
    if (localTime == static_cast<std::time_t>(-1))
        return TickerMomentRead::kInvalid;
    return TickerMomentRead::kRead;
}

void ParseTickerFile(std::string_view text, std::vector<TickerItem>& items)
{
    // The views point into text; assigning them to the item's strings copies them.
    std::string_view group[5];
    int filled = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        // A CR LF pair leaves an empty line between its two characters, which is skipped like any
        // blank line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        group[filled++] = line;
        // The end of reading shows at a moment line, even in a group that stays incomplete.
        if (filled <= 2) {
            std::tm moment{};
            std::time_t time = 0;
            if (ParseTickerMoment(line, moment, time) == TickerMomentRead::kEndOfFile)
                return;
        }
        if (filled < 5)
            continue;
        filled = 0;
        TickerItem item;
        // A group with an unreadable moment is dropped whole, and the next group starts at the
        // line after it.
        if (ParseTickerMoment(group[0], item.start, item.startTime) != TickerMomentRead::kRead
            || ParseTickerMoment(group[1], item.end, item.endTime) != TickerMomentRead::kRead)
            continue;
        item.secondsLimit = LeadingNumber(group[2]);
        item.keyword = group[3];
        item.text = group[4];
        items.push_back(std::move(item));
    }
}
