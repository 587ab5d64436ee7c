/*
 * Parses the qwerty-table command line into TableOptions and supplies its usage text.
 * ParseTableOptions walks the arguments once. --help and --refuse take no single value; every
 * other option consumes the next argument, which must pass that option's own check. The first
 * failure stops parsing and leaves a message in error. A repeated option overwrites its earlier
 * value, while --refuse words accumulate.
 */
#include "sim/TableOptions.h"

#include <algorithm>
#include <charconv>

namespace {

bool ParseNumber(const std::string& text, long min, long max, long& value)
{
    // The whole text must be one decimal number within min..max. "12x", "", " 5" and "+5" all
    // fail, because from_chars either stops early or finds no digits.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= min && value <= max;
}

bool ParsePosition(const std::string& text, TableOptions& options)
{
    // Splits at the first comma: "10,-20" gives x 10 and y -20, while "1,2,3" fails on "2,3".
    // Options change only when both coordinates parse within ±20000.
    const std::size_t comma = text.find(',');
    long x = 0, y = 0;
    if (comma == std::string::npos || !ParseNumber(text.substr(0, comma), -20000, 20000, x)
        || !ParseNumber(text.substr(comma + 1), -20000, 20000, y))
        return false;
    options.positionGiven = true;
    options.x = static_cast<int>(x);
    options.y = static_cast<int>(y);
    return true;
}

bool ParseScale(const std::string& text, double& scale)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The negated range test also refuses NaN and infinities, which from_chars can return for
    // "nan" or "inf".
    if (result.ec != std::errc() || result.ptr != end || !(value >= 0.75 && value <= 2.0))
        return false;
    scale = value;
    return true;
}

bool IsRackText(const std::string& text)
{
    // At most eight characters, each a lower-case letter or '?'; an empty rack passes.
    return text.size() <= 8
        && std::all_of(text.begin(), text.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || ch == '?'; });
}

bool IsWord(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

}  // namespace

bool ParseTableOptions(const std::vector<std::string>& args, TableOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--refuse") {
            // Every word up to the next option.
            const std::size_t first = i + 1;
            // Stops at the next argument starting with "--". So "--refuse cat dog --seed 3" takes
            // cat and dog, while "-h" after it counts as a word and fails IsWord.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                if (!IsWord(args[++i]))
                    return error = "bad word for --refuse: " + args[i] + " (lower-case a-z)", false;
                options.refused.push_back(args[i]);
            }
            // i still equals the option's own index when no word followed it.
            if (i + 1 == first)
                return error = "--refuse needs at least one word", false;
            continue;
        }
        // Reached for any other argument in last place. An option name gets "needs a value";
        // anything else is reported as unexpected.
        if (i + 1 >= args.size()) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unexpected argument " + arg;
            return false;
        }
        // Consumed even for an unknown option, so the final error names both the option and its
        // value.
        const std::string& value = args[++i];
        long number = 0;
        if (arg == "--screenshot") {
            options.screenshotPath = value;
        } else if (arg == "--state-out") {
            options.statePath = value;
        } else if (arg == "--dict") {
            options.dictionaryPath = value;
        } else if (arg == "--title" && !value.empty()) {
            options.title = value;
        } else if (arg == "--seed" && ParseNumber(value, 0, 4294967295L, number)) {
            options.seed = static_cast<unsigned>(number);
        } else if (arg == "--moves" && ParseNumber(value, 0, 100000, number)) {
            options.moves = static_cast<int>(number);
        } else if (arg == "--players" && ParseNumber(value, 2, 3, number)) {
            options.players = static_cast<int>(number);
        } else if (arg == "--colour" && ParseNumber(value, 0, 2, number)) {
            options.colour = static_cast<int>(number);
        } else if (arg == "--opponent-delay" && ParseNumber(value, 0, 3600000, number)) {
            options.opponentDelayMs = static_cast<int>(number);
        } else if (arg == "--rack" && IsRackText(value)) {
            options.rackGiven = true;
            options.rack = value;
        } else if (arg == "--position" && ParsePosition(value, options)) {
        } else if (arg == "--scale" && ParseScale(value, options.scale)) {
        } else {
            error = "bad option " + arg + " " + value;
            return false;
        }
    }
    return true;
}

const char* TableUsage()
{
    return "usage: qwerty-table [--seed N] [--moves K] [--players 2|3] [--colour 0|1|2] [--rack LETTERS]\n"
           "                    [--refuse WORD...] [--opponent-delay MS] [--state-out FILE.json] [--dict FILE]\n"
           "                    [--title TEXT] [--position X,Y] [--scale F] [--screenshot FILE.png]\n"
           "Deals a game from seed N and plays K turns. With --screenshot, writes the table's client\n"
           "area and ends; otherwise shows the table as a window that takes the mouse. --state-out\n"
           "keeps the table's state in FILE.json after every change. --scale F (0.75 to 2.0) draws the\n"
           "table as a browser zoomed to F would, smoothly; the state file gives the zoom and the board\n"
           "origin.\n";
}
