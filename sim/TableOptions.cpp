#include "sim/TableOptions.h"

#include <charconv>

namespace {

bool ParseNumber(const std::string& text, long min, long max, long& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= min && value <= max;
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
        if (i + 1 >= args.size()) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unexpected argument " + arg;
            return false;
        }
        const std::string& value = args[++i];
        long number = 0;
        if (arg == "--screenshot") {
            options.screenshotPath = value;
        } else if (arg == "--state-out") {
            options.statePath = value;
        } else if (arg == "--dict") {
            options.dictionaryPath = value;
        } else if (arg == "--seed" && ParseNumber(value, 0, 4294967295L, number)) {
            options.seed = static_cast<unsigned>(number);
        } else if (arg == "--moves" && ParseNumber(value, 0, 100000, number)) {
            options.moves = static_cast<int>(number);
        } else if (arg == "--players" && ParseNumber(value, 2, 3, number)) {
            options.players = static_cast<int>(number);
        } else {
            error = "bad option " + arg + " " + value;
            return false;
        }
    }
    if (!options.help && options.screenshotPath.empty()) {
        error = "--screenshot FILE is required (the table window comes later)";
        return false;
    }
    return true;
}

const char* TableUsage()
{
    return "usage: qwerty-table --screenshot FILE.png [--seed N] [--moves K] [--players 2|3]\n"
           "                    [--state-out FILE.json] [--dict FILE]\n"
           "Deals a game from seed N, plays K turns and writes the table's client area.\n";
}
