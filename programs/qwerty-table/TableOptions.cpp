/*
 * Turns the parsed command line of qwerty-table into a TableOptions value, and describes the
 * program for its help text. Each entry of one table pairs an option's spec with the reader that
 * checks its value and stores it in the matching field. ReadTableOptions first rejects operands,
 * then runs every reader through ReadProgramOptions, and then rejects option combinations that
 * contradict each other. TableProgram builds the help description from the same table, so the help
 * and the parsing cannot drift apart.
 */
#include "programs/qwerty-table/TableOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <type_traits>

#include "common/OptionTable.h"

namespace {

// 64 bits everywhere: long has 32 on Windows, too few for a seed.
bool ParseNumber(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    // from_chars takes no leading whitespace or '+'. The check that ptr reached the end rejects
    // trailing text, so "12x" fails although "12" was read.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= min && value <= max;
}

// A whole number in [Low, High], a sign allowed.
template <auto Member, std::int64_t Low, std::int64_t High>
bool ReadNumber(const ParsedOption& option, TableOptions& options, std::string&)
{
    std::int64_t number = 0;
    const bool ok = ParseNumber(option.values.front(), Low, High, number);
    // The number is stored even when ok is false; the false return is what marks the option as
    // bad. The cast narrows to the member's own type, so the High bounds in kOptions must fit that
    // type (4294967295 fits the unsigned seed).
    options.*Member = static_cast<std::remove_reference_t<decltype(options.*Member)>>(number);
    return ok;
}

// "X,Y" with each part in -20000..20000. For example "100,-50" gives x 100 and y -50. "100" has no
// comma and fails, and "1,2,3" fails because "2,3" leaves text after the 2.
bool ReadPosition(const ParsedOption& option, TableOptions& options, std::string&)
{
    const std::string& text = option.values.front();
    const std::size_t comma = text.find(',');
    std::int64_t x = 0, y = 0;
    if (comma == std::string::npos || !ParseNumber(text.substr(0, comma), -20000, 20000, x)
        || !ParseNumber(text.substr(comma + 1), -20000, 20000, y))
        return false;
    // positionGiven is set only when both parts are good, so x and y are never half-written.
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
    // The negated range test also rejects a NaN that from_chars can read from "nan", because every
    // comparison with NaN is false.
    if (result.ec != std::errc() || result.ptr != end || !(value >= 0.75 && value <= 2.0))
        return false;
    scale = value;
    return true;
}

bool IsRackText(const std::string& text)
{
    // An empty rack passes, since only the length is bounded above.
    return text.size() <= 8
        && std::all_of(text.begin(), text.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || ch == '?'; });
}

bool IsWord(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

bool ReadRack(const ParsedOption& option, TableOptions& options, std::string&)
{
    // rackGiven is set even when the letters are then refused.
    options.rackGiven = true;
    options.rack = option.values.front();
    return IsRackText(options.rack);
}

bool ReadRefused(const ParsedOption& option, TableOptions& options, std::string& error)
{
    // Words are appended until the first bad one, which ends the read with its own message. The
    // earlier words stay in refused.
    for (const std::string& word : option.values) {
        if (!IsWord(word))
            return error = "bad word for --refuse: " + word + " (lower-case a-z)", false;
        options.refused.push_back(word);
    }
    return true;
}

bool ReadServe(const ParsedOption& option, TableOptions& options, std::string& error)
{
    options.serve = true;
    std::int64_t port = 0;
    // The port is optional: with no value it stays 0, which TableOptions reads as any free port.
    // "--serve 8080" gives 8080, and "--serve 0" fails the 1..65535 range.
    if (!option.values.empty() && !ParseNumber(option.values.front(), 1, 65535, port))
        return error = BadValueText(option) + " (a port, 1 to 65535)", false;
    options.port = static_cast<int>(port);
    return true;
}

using Option = ProgramOption<TableOptions>;
constexpr OptionArity kValue = OptionArity::One;

// The order here is the order the help text lists the options in.
constexpr Option kOptions[] = {
    {{"seed", 0, kValue, {}, "N", "deal the game from seed N (default: 1)"},
     ReadNumber<&TableOptions::seed, 0, 4294967295>},
    {{"moves", 0, kValue, {}, "K", "play K turns before showing the table (default: 0)"},
     ReadNumber<&TableOptions::moves, 0, 100000>},
    {{"players", 0, kValue, {}, "2|3", "the number of players (default: 2)"}, ReadNumber<&TableOptions::players, 2, 3>},
    {{"colour", 0, kValue, {}, "0|1|2", "the player's colour (default: as the seed deals it)"},
     ReadNumber<&TableOptions::colour, 0, 2>},
    {{"rack", 0, kValue, {}, "LETTERS", "the player's rack after the turns: up to 8 of a-z and ?"}, ReadRack},
    {{"refuse", 0, OptionArity::OneOrMore, {}, "WORD...", "words the table refuses (lower-case a-z)"}, ReadRefused},
    {{"opponent-delay", 0, kValue, {}, "MS", "how long the opponent thinks (default: 1500)"},
     ReadNumber<&TableOptions::opponentDelayMs, 0, 3600000>},
    {{"state-out", 0, kValue, {}, "FILE.json", "keep the table's state in FILE.json after every change"},
     ReadText<&TableOptions::statePath>},
    {{"dict", 0, kValue, {}, "FILE", "the word list (default: the shipped list)"}, ReadText<&TableOptions::dictionaryPath>},
    {{"title", 0, kValue, {}, "TEXT", "the window's title"}, ReadNonEmptyText<&TableOptions::title>},
    {{"position", 0, kValue, {}, "X,Y", "where the window opens"}, ReadPosition},
    {{"scale", 0, kValue, {}, "F",
      "draw the table as a browser zoomed to F would, smoothly (0.75 to\n"
      "2.0; default: 1); the state file gives the zoom and the board origin"},
     ReadWith<&TableOptions::scale, ParseScale>},
    {{"screenshot", 0, kValue, {}, "FILE.png", "write the table's client area to FILE.png and end"},
     ReadText<&TableOptions::screenshotPath>},
    {{"serve", 0, OptionArity::Optional, {}, "[PORT]",
      "serve the table as a web page on PORT (default: any free one) and\n"
      "print the address to open; it holds a random access token. The\n"
      "browser zooms the page: --scale and --position do not apply"},
     ReadServe},
    {{"listen", 0, kValue, {}, "ADDRESS",
      "the address --serve listens on (default: 127.0.0.1, this machine\n"
      "only); another lets other machines play the table"},
     ReadNonEmptyText<&TableOptions::listenAddress>},
    {kHelpOption},
    {kVersionOption},
};
// The specs alone, derived from kOptions at compile time, for the help description.
constexpr auto kSpecs = OptionSpecsOf(kOptions);

}  // namespace

const ProgramInfo& TableProgram()
{
    // Built once, on the first call, and shared by every later caller.
    static const ProgramInfo program = DescribeProgram(
        "qwerty-table", kSpecs,
        {"[OPTION]...",
         "A simulated game table: deals a game from a seed and plays a number of turns.\n"
         "\n"
         "With --screenshot it writes the table's client area and ends; with --serve it serves the\n"
         "table as a web page for a browser; otherwise it shows the table as a window that takes\n"
         "the mouse. Either way an opponent plays back.\n",
         "\n"
         "Exit status:\n"
         "  0 on success; 2 on bad usage or a file that cannot be read or written.\n"});
    return program;
}

bool ReadTableOptions(const ParsedCommandLine& parsed, TableOptions& options, std::string& error)
{
    if (!parsed.operands.empty())
        return error = "unexpected argument " + parsed.operands.front(), false;
    if (!ReadProgramOptions(parsed, kOptions, options, error))
        return false;
    // The conflict checks come after every reader has run, so they see the final values.
    if (options.serve && !options.screenshotPath.empty())
        return error = "--serve and --screenshot do not go together", false;
    // The exact compare is sound because scale defaults to exactly 1, so "--scale 1" still passes
    // with --serve.
    if (options.serve && (options.scale != 1 || options.positionGiven))
        return error = "with --serve the browser places and zooms the page: drop --scale and --position", false;
    // The listen address has a non-empty default, so only Has can tell whether --listen was
    // written.
    if (parsed.Has("listen") && !options.serve)
        return error = "--listen goes with --serve", false;
    return true;
}
