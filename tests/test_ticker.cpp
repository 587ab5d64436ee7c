/*
 * Tests ticker message files and the text shown from them. A file is groups of five non-empty
 * lines: start moment, end moment, seconds limit, keyword and text. ParseTickerMoment reads one
 * moment line, and ParseTickerFile collects whole groups into TickerItems. BuildTickerText joins
 * the messages that are due, and ScrollTickerText cuts the joined text for each paint.
 */
#include "ticker/TickerFile.h"
#include "ticker/TickerText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kKeywords = {"ALL", "TAVRIN", "WORD", "POGO"};

// tm_isdst of -1 lets mktime decide whether daylight saving applies in the local zone.
std::time_t LocalTime(int year, int month, int day, int hours, int minutes)
{
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hours;
    moment.tm_min = minutes;
    moment.tm_isdst = -1;
    return std::mktime(&moment);
}

std::string Message(const std::string& start, const std::string& end, const std::string& limit,
                    const std::string& keyword, const std::string& text)
{
    return start + "\n" + end + "\n" + limit + "\n" + keyword + "\n" + text + "\n";
}

std::vector<TickerItem> Parse(const std::string& text)
{
    std::vector<TickerItem> items;
    ParseTickerFile(text, items);
    return items;
}

TEST(TickerMoment, DatesTimesAndTheTwelveHourMarkers)
{
    struct Case { const char* line; int hours; int minutes; int day; };
    // 12 AM maps to hour 0, 12 PM to 12 and 1 PM to 13. The date and time may be split by a space,
    // a dash or a run like " - - ".
    const Case cases[] = {
        {"3/5/2020 1:15 PM", 13, 15, 5},  {"3/5/2020 11:40 AM", 11, 40, 5}, {"3/5/2020 17:05", 17, 5, 5},
        {"3/5/2020-13:15", 13, 15, 5},    {"3/5/2020 - - 9:05", 9, 5, 5},    {"3/5/2020 12:30 AM", 0, 30, 5},
        {"3/5/2020 12:30 PM", 12, 30, 5}, {"2/29/2024 0:00", 0, 0, 29},
    };
    for (const Case& c : cases) {
        std::tm moment{};
        std::time_t time = 0;
        ASSERT_EQ(ParseTickerMoment(c.line, moment, time), TickerMomentRead::kRead) << c.line;
        EXPECT_EQ(moment.tm_hour, c.hours) << c.line;
        EXPECT_EQ(moment.tm_min, c.minutes) << c.line;
        EXPECT_EQ(moment.tm_mday, c.day) << c.line;
        EXPECT_EQ(moment.tm_sec, 0);
        EXPECT_EQ(time, LocalTime(1900 + moment.tm_year, moment.tm_mon + 1, c.day, c.hours, c.minutes)) << c.line;
    }
    std::tm moment{};
    std::time_t time = 0;
    ASSERT_EQ(ParseTickerMoment("3/5/2020 1:15 PM", moment, time), TickerMomentRead::kRead);
    EXPECT_EQ(moment.tm_mon, 2);
    // tm_mon counts from 0 and tm_year from 1900, so March 2020 is month 2, year 120.
    EXPECT_EQ(moment.tm_year, 120);
}

TEST(TickerMoment, AbsurdOrMissingFieldsAreInvalidAndNoSeparatorEndsTheFile)
{
    // Out-of-range fields, February 29 outside a leap year, very large or tiny years, and missing
    // or wordy times all give kInvalid.
    for (const char* line : {"13/1/2020 1:00", "2/30/2021 1:00", "2/29/2023 1:00", "0/1/2020 1:00", "1/1/2020 24:00",
                             "1/1/2020 1:60", "1/1/99999999999999 1:00", "1/1/1 1:00", "-1/-1/2020 1:00",
                             "hello world", "1/1/2020 noon", "1/1/2020 1", "1/1 1:00"}) {
        std::tm moment{};
        std::time_t time = 0;
        EXPECT_EQ(ParseTickerMoment(line, moment, time), TickerMomentRead::kInvalid) << line;
    }
    std::tm moment{};
    std::time_t time = 0;
    // A date with no separator and no time gives kEndOfFile, not kInvalid.
    EXPECT_EQ(ParseTickerMoment("3/5/2020", moment, time), TickerMomentRead::kEndOfFile);
}

TEST(TickerFile, GroupsOfFiveNonEmptyLinesInAnyLineEnding)
{
    const std::string first = "3/5/2020 1:15 PM\r\n\r\n3/6/2020 11:40 AM\r\n60\r\nALL\r\nHello there\r\n";
    const std::string second = "\n\n3/5/2020 17:05\r3/7/2020-13:15\r\r 30abc\rTAVRIN\r  spaced text  \r";
    // Blank lines are skipped, and LF, CRLF and a lone CR each end a line. A limit such as "
    // 30abc" reads its leading digits, 30. The text keeps its own spaces. The trailing eleventh
    // line starts a group that never completes, so only two items result.
    const std::vector<TickerItem> items = Parse(first + second + "extra eleventh line");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].start.tm_hour, 13);
    EXPECT_EQ(items[0].end.tm_hour, 11);
    EXPECT_EQ(items[0].secondsLimit, 60);
    EXPECT_EQ(items[0].keyword, "ALL");
    EXPECT_EQ(items[0].text, "Hello there");
    EXPECT_EQ(items[1].end.tm_mday, 7);
    EXPECT_EQ(items[1].secondsLimit, 30);
    EXPECT_EQ(items[1].text, "  spaced text  ");
}

TEST(TickerFile, HostileFiles)
{
    const std::string good = Message("1/1/2020 1:00", "1/1/2030 1:00", "60", "ALL", "ok");
    struct Case { std::string text; std::size_t count; };
    // kEndOfFile stops the whole parse, so a good group after it is lost. An invalid date drops
    // only its own group, and reading goes on. An incomplete last group is dropped.
    const Case cases[] = {
        {"", 0},
        {"\n\r\n\r", 0},
        {"nospace\n" + good, 0},                                   // the first line ends the reading
        {good + "nospace\n" + good, 1},
        {good + Message("1/1/2020 1:00", "nodash_nospace", "1", "ALL", "x") + good, 1},
        {Message("13/45/2020 1:00", "1/1/2030 1:00", "60", "ALL", "bad date") + good, 1},
        {good + "1/1/2020 1:00\n1/1/2030 1:00\n60\nALL\n", 1},     // an incomplete last group
        {std::string("1/1/2020 1:00\n1/1/2030 1:00\n\x80\xff\x01\n") + std::string("ALL\0x", 5) + "\n"
             + std::string(1 << 20, 'x') + "\n", 1},
        {std::string(1 << 20, '1') + " " + std::string(1 << 20, '9') + "\n" + good, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text).size(), c.count) << c.text.substr(0, 60);
    // A limit line with no leading digit reads as 0. The keyword keeps its embedded zero byte, and
    // a text of 1 << 20 bytes is kept whole.
    const std::vector<TickerItem> binary = Parse(cases[7].text);
    ASSERT_EQ(binary.size(), 1u);
    EXPECT_EQ(binary[0].secondsLimit, 0);
    EXPECT_EQ(binary[0].keyword, std::string("ALL\0x", 5));
    EXPECT_EQ(binary[0].text.size(), std::size_t{1} << 20);
}

TEST(TickerText, DueMessagesByKeywordWindowAndCounter)
{
    // At noon, "A" and "B" are due, and "B" counts because its start and end both equal now.
    // "lower" is skipped because keywords compare against the list with case. "later" has not
    // begun and "over" has ended.
    const std::time_t now = LocalTime(2020, 3, 5, 12, 0);
    const std::string text = Message("3/5/2020 11:00 AM", "3/5/2020 1:00 PM", "60", "ALL", "A")
                           + Message("3/5/2020 12:00", "3/5/2020 12:00", "5", "WORD", "B")
                           + Message("3/5/2020 11:00", "3/5/2020 13:00", "60", "all", "lower")
                           + Message("3/5/2020 12:01", "3/5/2020 13:00", "60", "ALL", "later")
                           + Message("3/5/2020 10:00", "3/5/2020 11:59", "60", "ALL", "over");
    const std::vector<TickerItem> items = Parse(text);
    ASSERT_EQ(items.size(), 5u);
    struct Case { int counter; const char* expected; };
    // A message is shown while the counter is below its limit: "B" (limit 5) shows at 4 but not at
    // 5, and at 60 nothing is left.
    for (const Case& c : {Case{0, "A ... B"}, Case{4, "A ... B"}, Case{5, "A"}, Case{59, "A"}, Case{60, ""}}) {
        std::string built;
        BuildTickerText(items, kKeywords, c.counter, now, built);
        EXPECT_EQ(built, c.expected) << c.counter;
    }
    std::string appended = "X";
    BuildTickerText(items, kKeywords, 0, now, appended);
    // New text is appended to what the string already holds, joined with " ... ".
    EXPECT_EQ(appended, "X ... A ... B");
}

TEST(TickerText, ScrollingMovesOneCharacterAndWraps)
{
    std::size_t position = 0;
    // Text no longer than the width comes back whole, and the position stays at 0.
    EXPECT_EQ(ScrollTickerText("short", 10, position), "short");
    EXPECT_EQ(position, 0u);

    const std::string text = "abcdefgh";
    std::vector<std::string> shown;
    // Each paint shows the text from the position and moves it one character on. Once fewer
    // characters than the width remain, " ... " and the whole text follow. After the last
    // character the position wraps to 0.
    for (int paint = 0; paint < 9; ++paint)
        shown.push_back(ScrollTickerText(text, 4, position));
    EXPECT_EQ(shown[0], "abcdefgh");
    EXPECT_EQ(shown[4], "efgh");
    EXPECT_EQ(shown[5], "fgh ... abcdefgh");
    EXPECT_EQ(shown[7], "h ... abcdefgh");
    EXPECT_EQ(shown[8], "abcdefgh");

    position = 50;  // the text became shorter since the last paint
    // A position past the end starts again from the first character and then moves on to 1.
    EXPECT_EQ(ScrollTickerText(text, 4, position), "abcdefgh");
    EXPECT_EQ(position, 1u);
}

}  // namespace
