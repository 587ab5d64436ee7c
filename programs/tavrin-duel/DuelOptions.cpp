#include "programs/tavrin-duel/DuelOptions.h"

#include "solver/ListFilters.h"

namespace {

constexpr OptionSpec kSpecs[] = {
    {"games", 0, OptionArity::One},   {"seed", 0, OptionArity::One},  {"a", 0, OptionArity::One},
    {"b", 0, OptionArity::One},       {"players", 0, OptionArity::One}, {"format", 0, OptionArity::One},
    {"dict", 0, OptionArity::One},    {"leaves", 0, OptionArity::One}, {"help", 'h', OptionArity::None},
    {"version", 'V', OptionArity::None},
};

constexpr ProgramInfo kProgram{
    "tavrin-duel",
    "Usage: tavrin-duel [OPTION]...\n"
    "Plays whole games of self-play at the simulated table between two ways of choosing a move,\n"
    "A and B, and tells how B fares against A. Each deal is played once with B at each seat, so\n"
    "that the luck of the draw cancels.\n"
    "\n"
    "Options:\n"
    "  --games N            at least N games, in whole deals (default: 2000)\n"
    "  --seed S             the first deal's seed; the same seed plays the same games (default: 1)\n"
    "  --a score|equity     A's ranking: by score alone (default), or score and leave\n"
    "  --b score|equity     B's ranking (default: equity)\n"
    "  --players 2|3        players at the table; at 3, B plays against two seats of A (default: 2)\n"
    "  --format text|json   a short report (default), or JSON\n"
    "  --dict FILE          the word list, one word per line (default: the shipped list)\n"
    "  --leaves FILE        the leave values (default: the shipped leaves.dat)\n"
    "  -h, --help           show this text and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "Output:\n"
    "  B's wins, draws and losses against A (a win: B alone has the highest score), the win\n"
    "  rate (a draw counts half) and B's mean lead over the best other seat, each with its 95%\n"
    "  interval over the deals, and games per second. A progress line goes to standard error.\n"
    "\n"
    "Exit status:\n"
    "  0 on success; 2 on bad usage or a word list or leave file that cannot be read.\n"};

bool ReadRanking(const std::string& value, DuelRanking& ranking)
{
    ranking = value == "equity" ? DuelRanking::Equity : DuelRanking::Score;
    return value == "score" || value == "equity";
}

}  // namespace

std::span<const OptionSpec> DuelOptionSpecs()
{
    return kSpecs;
}

const ProgramInfo& DuelProgram()
{
    return kProgram;
}

const char* RankingName(DuelRanking ranking)
{
    return ranking == DuelRanking::Equity ? "equity" : "score";
}

bool ReadDuelOptions(const ParsedCommandLine& parsed, DuelOptions& options, std::string& error)
{
    for (const ParsedOption& option : parsed.options) {
        const std::string_view name = option.name;
        if (name == "help" || name == "version")
            continue;
        const std::string& value = option.values.front();
        bool ok = true;
        if (name == "games") {
            ok = ParseBoundedNumber(value, 1, 10000000, options.games);
        } else if (name == "seed") {
            int seed = 0;
            ok = ParseBoundedNumber(value, 0, 2000000000, seed);
            options.seed = static_cast<unsigned>(seed);
        } else if (name == "a") {
            ok = ReadRanking(value, options.a);
        } else if (name == "b") {
            ok = ReadRanking(value, options.b);
        } else if (name == "players") {
            ok = ParseBoundedNumber(value, 2, 3, options.players);
        } else if (name == "format") {
            ok = value == "text" || value == "json";
            options.json = value == "json";
        } else if (name == "dict") {
            options.dictionaryPath = value;
            ok = !value.empty();
        } else if (name == "leaves") {
            options.leavesPath = value;
            ok = !value.empty();
        }
        if (!ok) {
            error = "bad value \"" + value + "\" for " + option.spelling;
            return false;
        }
    }
    if (!parsed.operands.empty()) {
        error = "no operand is taken (\"" + parsed.operands.front() + "\" is extra)";
        return false;
    }
    return true;
}
