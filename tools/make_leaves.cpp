// make-leaves: learns the leave values from self-play at the simulated table and writes them
// in the form the programs read (resources/leaves.dat). The same options and word list give
// the same file.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/CommandLine.h"
#include "common/ProgramStart.h"
#include "table/LeaveLearning.h"
#include "solver/ListFilters.h"
#include "solver/SearchSetup.h"

namespace {

constexpr OptionSpec kSpecs[] = {
    {"games", 0, OptionArity::One}, {"rounds", 0, OptionArity::One}, {"seed", 0, OptionArity::One},
    {"dict", 0, OptionArity::One},  {"out", 0, OptionArity::One},    {"help", 'h', OptionArity::None},
    {"version", 'V', OptionArity::None},
};

constexpr ProgramInfo kProgram{
    "make-leaves",
    "Usage: make-leaves [OPTION]...\n"
    "Learns what the tiles a move leaves on the rack are worth from self-play and writes the values.\n"
    "\n"
    "Options:\n"
    "  --games N     games of self-play per round (default: 1000)\n"
    "  --rounds N    rounds; each after the first plays by the values the one before learned (default: 2)\n"
    "  --seed S      the first game's seed (default: 1)\n"
    "  --dict FILE   the word list (default: the shipped list)\n"
    "  --out FILE    where to write them (default: standard output)\n"
    "  -h, --help    show this text and exit\n"
    "  -V, --version show the version and exit\n"};

}  // namespace

int main(int argc, char** argv)
{
    ParsedCommandLine parsed;
    const std::vector<std::string> arguments = StartProgram(argc, argv);
    if (const auto done = ParseProgramArguments(arguments, kSpecs, kProgram, parsed, std::cout, std::cerr))
        return *done;
    LeaveLearning learning;
    std::string dictionaryPath;
    std::string outPath;
    for (const ParsedOption& option : parsed.options) {
        if (option.name == "help" || option.name == "version")
            continue;
        const std::string& value = option.values.front();
        int number = 0;
        bool ok = true;
        if (option.name == "games")
            ok = ParseBoundedNumber(value, 1, 1000000, learning.gamesPerRound);
        else if (option.name == "rounds")
            ok = ParseBoundedNumber(value, 1, 20, learning.rounds);
        else if (option.name == "seed")
            ok = ParseBoundedNumber(value, 0, 2000000000, number), learning.seed = static_cast<unsigned>(number);
        else if (option.name == "dict")
            dictionaryPath = value;
        else if (option.name == "out")
            outPath = value;
        if (!ok)
            return ReportUsageError(kProgram, "bad value \"" + value + "\" for " + option.spelling, std::cerr);
    }

    SearchSetup setup;
    std::string error;
    if (!SetUpSearch(dictionaryPath, "", setup, error)) {
        std::cerr << "make-leaves: " << error << '\n';
        return kUsageExitCode;
    }
    const LeaveValues values = LearnLeaveValues(*setup.words, *setup.results, learning,
                                                [](const std::string& line) { std::cerr << "make-leaves: " << line << '\n'; });
    const std::string text = "# Leave values in points, learned by make-leaves --games " + std::to_string(learning.gamesPerRound)
        + " --rounds " + std::to_string(learning.rounds) + " --seed " + std::to_string(learning.seed)
        + (dictionaryPath.empty() ? std::string(" from the shipped word list") : std::string(" --dict ") + dictionaryPath)
        + ".\n" + values.ToText();
    if (outPath.empty()) {
        std::cout << text;
        return std::cout.good() ? 0 : 1;
    }
    if (!WriteFileAtomically(outPath, text, &error)) {
        std::cerr << "make-leaves: " << error << '\n';
        return 1;
    }
    return 0;
}
