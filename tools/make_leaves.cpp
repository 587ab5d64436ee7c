// make-leaves: learns the leave values from self-play at the simulated table and writes them
// in the form the programs read (resources/leaves.dat). The same options and word list give
// the same file.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/CommandLine.h"
#include "common/OptionTable.h"
#include "common/ProgramStart.h"
#include "table/LeaveLearning.h"
#include "solver/SearchSetup.h"

namespace {

// Collects what the options set; ReadProgramOptions fills it before main reads any field.
struct LeavesRun
{
    LeaveLearning learning;
    std::string dictionaryPath;  // empty: the shipped list
    std::string outPath;         // empty: standard output
};

// Each entry pairs an option spec with a reader that stores into LeavesRun and returns whether the
// value was accepted; the bounds are the allowed ranges, so --rounds 0 or --lookahead 101 are
// refused.
constexpr ProgramOption<LeavesRun> kOptions[] = {
    {{"games", 0, OptionArity::One, {}, "N", "games of self-play per round (default: 1000)"},
     [](const ParsedOption& option, LeavesRun& run, std::string&) {
         return ParseBoundedNumber(option.values.front(), 1, 1000000, run.learning.gamesPerRound);
     }},
    {{"rounds", 0, OptionArity::One, {}, "N",
      "rounds; each after the first plays by the values the one before learned\n(default: 2)"},
     [](const ParsedOption& option, LeavesRun& run, std::string&) {
         return ParseBoundedNumber(option.values.front(), 1, 20, run.learning.rounds);
     }},
    {{"seed", 0, OptionArity::One, {}, "S", "the first game's seed (default: 1)"},
     [](const ParsedOption& option, LeavesRun& run, std::string&) {
         // The seed is parsed through an int, so it tops out at 2000000000, which the cast to
         // unsigned keeps unchanged; the store happens even on a failed parse, and ok carries the
         // failure.
         int seed = 0;
         const bool ok = ParseBoundedNumber(option.values.front(), 0, 2000000000, seed);
         run.learning.seed = static_cast<unsigned>(seed);
         return ok;
     }},
    {{"lookahead", 0, OptionArity::One, {}, "PERCENT",
      "the part of the next move's leave value added to its score in what follows a move\n(default: 100)"},
     [](const ParsedOption& option, LeavesRun& run, std::string&) {
         return ParseBoundedNumber(option.values.front(), 0, 100, run.learning.lookaheadPercent);
     }},
    {{"dict", 0, OptionArity::One, {}, "FILE", "the word list (default: the shipped list)"},
     ReadText<&LeavesRun::dictionaryPath>},
    {{"out", 0, OptionArity::One, {}, "FILE", "where to write them (default: standard output)"},
     ReadText<&LeavesRun::outPath>},
    {kHelpOption},
    {kVersionOption},
};
// The bare specs, derived from the table, drive both the help text and the parsing.
constexpr auto kSpecs = OptionSpecsOf(kOptions);

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo program = DescribeProgram(
        "make-leaves", kSpecs,
        {"[OPTION]...",
         "Learns what the tiles a move leaves on the rack are worth from self-play and writes the values.\n"});
    ParsedCommandLine parsed;
    const std::vector<std::string> arguments = StartProgram(argc, argv);
    // A value here is an exit code, and main returns it without learning anything.
    if (const auto done = ParseProgramArguments(arguments, program, parsed, std::cout, std::cerr))
        return *done;
    LeavesRun run;
    std::string error;
    if (!ReadProgramOptions(parsed, kOptions, run, error))
        return ReportUsageError(program, error, std::cerr);
    const LeaveLearning& learning = run.learning;
    const std::string& dictionaryPath = run.dictionaryPath;
    const std::string& outPath = run.outPath;

    SearchSetup setup;
    // An empty dictionaryPath selects the shipped list; a list that cannot be set up counts as a
    // usage error.
    if (!SetUpSearch(dictionaryPath, "", setup, error)) {
        std::cerr << "make-leaves: " << error << '\n';
        return kUsageExitCode;
    }
    // Progress lines go to standard error, so standard output carries only the values when no
    // --out is given.
    const LeaveValues values = LearnLeaveValues(*setup.words, *setup.results, learning,
                                                [](const std::string& line) { std::cerr << "make-leaves: " << line << '\n'; });
    // The header records the options used, so the file says how to remake it; with --games 500
    // --rounds 3 --seed 7 --lookahead 50 and no --dict it reads "# Leave values in points, learned
    // by make-leaves --games 500 --rounds 3 --seed 7 --lookahead 50 from the shipped word list."
    const std::string text = "# Leave values in points, learned by make-leaves --games " + std::to_string(learning.gamesPerRound)
        + " --rounds " + std::to_string(learning.rounds) + " --seed " + std::to_string(learning.seed)
        + " --lookahead " + std::to_string(learning.lookaheadPercent)
        + (dictionaryPath.empty() ? std::string(" from the shipped word list") : std::string(" --dict ") + dictionaryPath)
        + ".\n" + values.ToText();
    if (outPath.empty()) {
        std::cout << text;
        // Exit 1 when the stream reports a failed write.
        return std::cout.good() ? 0 : 1;
    }
    // A failed write reports its reason through error.
    if (!WriteFileAtomically(outPath, text, &error)) {
        std::cerr << "make-leaves: " << error << '\n';
        return 1;
    }
    return 0;
}
