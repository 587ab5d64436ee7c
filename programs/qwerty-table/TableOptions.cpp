#include "programs/qwerty-table/TableOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

// 64 bits everywhere: long has 32 on Windows, too few for a seed.
bool ParseNumber(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= min && value <= max;
}

bool ParsePosition(const std::string& text, TableOptions& options)
{
    const std::size_t comma = text.find(',');
    std::int64_t x = 0, y = 0;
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
    if (result.ec != std::errc() || result.ptr != end || !(value >= 0.75 && value <= 2.0))
        return false;
    scale = value;
    return true;
}

bool IsRackText(const std::string& text)
{
    return text.size() <= 8
        && std::all_of(text.begin(), text.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || ch == '?'; });
}

bool IsWord(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

constexpr OptionSpec kSpecs[] = {
    {"seed", 0, OptionArity::One},
    {"moves", 0, OptionArity::One},
    {"players", 0, OptionArity::One},
    {"colour", 0, OptionArity::One},
    {"rack", 0, OptionArity::One},
    {"refuse", 0, OptionArity::OneOrMore},
    {"opponent-delay", 0, OptionArity::One},
    {"state-out", 0, OptionArity::One},
    {"dict", 0, OptionArity::One},
    {"title", 0, OptionArity::One},
    {"position", 0, OptionArity::One},
    {"screenshot", 0, OptionArity::One},
    {"scale", 0, OptionArity::One},
    {"serve", 0, OptionArity::Optional},
    {"listen", 0, OptionArity::One},
    {"help", 'h', OptionArity::None},
    {"version", 'V', OptionArity::None},
};

constexpr ProgramInfo kProgram{
    "qwerty-table",
    "Usage: qwerty-table [OPTION]...\n"
    "A simulated game table: deals a game from a seed and plays a number of turns.\n"
    "\n"
    "With --screenshot it writes the table's client area and ends; with --serve it serves the\n"
    "table as a web page for a browser; otherwise it shows the table as a window that takes\n"
    "the mouse. Either way an opponent plays back.\n"
    "\n"
    "Options:\n"
    "  --seed N             deal the game from seed N (default: 1)\n"
    "  --moves K            play K turns before showing the table (default: 0)\n"
    "  --players 2|3        the number of players (default: 2)\n"
    "  --colour 0|1|2       the player's colour (default: as the seed deals it)\n"
    "  --rack LETTERS       the player's rack after the turns: up to 8 of a-z and ?\n"
    "  --refuse WORD...     words the table refuses (lower-case a-z)\n"
    "  --opponent-delay MS  how long the opponent thinks (default: 1500)\n"
    "  --state-out FILE.json\n"
    "                       keep the table's state in FILE.json after every change\n"
    "  --dict FILE          the word list (default: the shipped list)\n"
    "  --title TEXT         the window's title\n"
    "  --position X,Y       where the window opens\n"
    "  --scale F            draw the table as a browser zoomed to F would, smoothly (0.75 to\n"
    "                       2.0; default: 1); the state file gives the zoom and the board origin\n"
    "  --screenshot FILE.png\n"
    "                       write the table's client area to FILE.png and end\n"
    "  --serve [PORT]       serve the table as a web page on PORT (default: any free one) and\n"
    "                       print the address to open; it holds a random access token. The\n"
    "                       browser zooms the page: --scale and --position do not apply\n"
    "  --listen ADDRESS     the address --serve listens on (default: 127.0.0.1, this machine\n"
    "                       only); another lets other machines play the table\n"
    "  -h, --help           show this text and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0 on success; 2 on bad usage or a file that cannot be read or written.\n"};

}  // namespace

std::span<const OptionSpec> TableOptionSpecs()
{
    return kSpecs;
}

const ProgramInfo& TableProgram()
{
    return kProgram;
}

bool ReadTableOptions(const ParsedCommandLine& parsed, TableOptions& options, std::string& error)
{
    if (!parsed.operands.empty())
        return error = "unexpected argument " + parsed.operands.front(), false;
    for (const ParsedOption& option : parsed.options) {
        const std::string_view name = option.name;
        if (name == "help" || name == "version")
            continue;
        if (name == "refuse") {
            for (const std::string& word : option.values) {
                if (!IsWord(word))
                    return error = "bad word for --refuse: " + word + " (lower-case a-z)", false;
                options.refused.push_back(word);
            }
            continue;
        }
        if (name == "serve") {
            options.serve = true;
            std::int64_t port = 0;
            if (!option.values.empty() && !ParseNumber(option.values.front(), 1, 65535, port))
                return error = "bad value \"" + option.values.front() + "\" for " + option.spelling + " (a port, 1 to 65535)", false;
            options.port = static_cast<int>(port);
            continue;
        }
        const std::string& value = option.values.front();
        std::int64_t number = 0;
        bool ok = true;
        if (name == "screenshot") {
            options.screenshotPath = value;
        } else if (name == "state-out") {
            options.statePath = value;
        } else if (name == "dict") {
            options.dictionaryPath = value;
        } else if (name == "title") {
            ok = !value.empty();
            options.title = value;
        } else if (name == "seed") {
            ok = ParseNumber(value, 0, 4294967295, number);
            options.seed = static_cast<unsigned>(number);
        } else if (name == "moves") {
            ok = ParseNumber(value, 0, 100000, number);
            options.moves = static_cast<int>(number);
        } else if (name == "players") {
            ok = ParseNumber(value, 2, 3, number);
            options.players = static_cast<int>(number);
        } else if (name == "colour") {
            ok = ParseNumber(value, 0, 2, number);
            options.colour = static_cast<int>(number);
        } else if (name == "opponent-delay") {
            ok = ParseNumber(value, 0, 3600000, number);
            options.opponentDelayMs = static_cast<int>(number);
        } else if (name == "rack") {
            ok = IsRackText(value);
            options.rackGiven = true;
            options.rack = value;
        } else if (name == "position") {
            ok = ParsePosition(value, options);
        } else if (name == "scale") {
            ok = ParseScale(value, options.scale);
        } else if (name == "listen") {
            ok = !value.empty();
            options.listenAddress = value;
        }
        if (!ok)
            return error = "bad value \"" + value + "\" for " + option.spelling, false;
    }
    if (options.serve && !options.screenshotPath.empty())
        return error = "--serve and --screenshot do not go together", false;
    if (options.serve && (options.scale != 1 || options.positionGiven))
        return error = "with --serve the browser places and zooms the page: drop --scale and --position", false;
    if (parsed.Has("listen") && !options.serve)
        return error = "--listen goes with --serve", false;
    return true;
}
