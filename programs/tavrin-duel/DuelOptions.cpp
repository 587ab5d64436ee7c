/*
 * Describes tavrin-duel's command line as one constant table: each entry pairs an option's spec
 * (name, arity, value label, help text) with a reader that checks the value and stores it into one
 * field of DuelOptions. The specs drawn from that table also make up the ProgramInfo behind the
 * help text, so parsing and help cannot drift apart. ReadDuelOptions applies the table to an
 * already parsed command line and then refuses any operand.
 */
#include "programs/tavrin-duel/DuelOptions.h"

#include "common/OptionTable.h"

namespace {

// The choice tables map each accepted word to a value. --format and --endgame store plain bools,
// and "json" and "weigh" are the true values.
constexpr OptionChoice<DuelRanking> kRankings[] = {{"score", DuelRanking::Score}, {"equity", DuelRanking::Equity}};
constexpr OptionChoice<bool> kFormats[] = {{"text", false}, {"json", true}};
constexpr OptionChoice<bool> kEndgames[] = {{"weigh", true}, {"none", false}};

using Option = ProgramOption<DuelOptions>;
// Each option declared with kValue takes exactly one value.
constexpr OptionArity kValue = OptionArity::One;

// Options that are not given keep DuelOptions' member initialisers; the help texts repeat those
// defaults, so a change to one must be made in both places. The bounds are inclusive: --games 1 to
// 10000000, --seed 0 to 2000000000, --players 2 or 3.
constexpr Option kOptions[] = {
    {{"games", 0, kValue, {}, "N", "at least N games, in whole deals (default: 2000)"},
     ReadBoundedNumber<&DuelOptions::games, 1, 10000000>},
    {{"seed", 0, kValue, {}, "S", "the first deal's seed; the same seed plays the same games (default: 1)"},
     ReadBoundedNumber<&DuelOptions::seed, 0, 2000000000>},
    {{"a", 0, kValue, {}, "score|equity", "A's ranking: by score alone (default), or score and leave"},
     ReadChoice<&DuelOptions::a, kRankings>},
    {{"b", 0, kValue, {}, "score|equity", "B's ranking (default: equity)"}, ReadChoice<&DuelOptions::b, kRankings>},
    {{"players", 0, kValue, {}, "2|3", "players at the table; at 3, B plays against two seats of A (default: 2)"},
     ReadBoundedNumber<&DuelOptions::players, 2, 3>},
    {{"endgame", 0, kValue, {}, "weigh|none", "equity seats weigh the endgame (default), or rank as the window does"},
     ReadChoice<&DuelOptions::weighEndgame, kEndgames>},
    {{"format", 0, kValue, {}, "text|json", "a short report (default), or JSON"}, ReadChoice<&DuelOptions::json, kFormats>},
    {{"dict", 0, kValue, {}, "FILE", "the word list, one word per line (default: the shipped list)"},
     ReadNonEmptyText<&DuelOptions::dictionaryPath>},
    {{"leaves", 0, kValue, {}, "FILE", "the leave values (default: the shipped leaves.dat)"},
     ReadNonEmptyText<&DuelOptions::leavesPath>},
    {kHelpOption},
    {kVersionOption},
};
constexpr auto kSpecs = OptionSpecsOf(kOptions);

}  // namespace

const ProgramInfo& DuelProgram()
{
    // Built on the first call and kept for the life of the program; the initialisation of a
    // function-local static happens once, even with concurrent callers.
    static const ProgramInfo program = DescribeProgram(
        "tavrin-duel", kSpecs,
        {"[OPTION]...",
         "Plays whole games of self-play at the simulated table between two ways of choosing a move,\n"
         "A and B, and tells how B fares against A. Each deal is played once with B at each seat, so\n"
         "that the luck of the draw cancels. At two players, an equity seat weighs its first moves\n"
         "once the bag is empty against the opponent's best answer (the rack it cannot see).\n",
         "\n"
         "Output:\n"
         "  B's wins, draws and losses against A (a win: B alone has the highest score), the win\n"
         "  rate (a draw counts half) and B's mean lead over the best other seat, each with its 95%\n"
         "  interval over the deals, and games per second. A progress line goes to standard error.\n"
         "\n"
         "Exit status:\n"
         "  0 on success; 2 on bad usage or a word list or leave file that cannot be read.\n"});
    return program;
}

const char* RankingName(DuelRanking ranking)
{
    // Any value other than Equity reads as "score".
    return ranking == DuelRanking::Equity ? "equity" : "score";
}

bool ReadDuelOptions(const ParsedCommandLine& parsed, DuelOptions& options, std::string& error)
{
    // Options are read first, so an option error is reported before an extra operand.
    if (!ReadProgramOptions(parsed, kOptions, options, error))
        return false;
    if (!parsed.operands.empty()) {
        // Only the first extra operand is named in the error.
        error = "no operand is taken (\"" + parsed.operands.front() + "\" is extra)";
        return false;
    }
    return true;
}
