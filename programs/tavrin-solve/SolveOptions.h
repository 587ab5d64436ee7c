#pragma once

#include <optional>
#include <string>

#include "common/CommandLine.h"
#include "solver/BoardCombinationBag.h"
#include "solver/ListFilters.h"

enum class OutputFormat { Text, Tsv, Json };
enum class OutputOrder { Score, Slot };

struct SolveOptions
{
    std::string dictionaryPath;  // empty: the shipped list
    std::string boardPath;       // empty: an empty board; "-": standard input
    std::optional<int> playerColour;
    ListFilters filters;
    OutputOrder order = OutputOrder::Score;
    std::optional<int> top;
    OutputFormat format = OutputFormat::Text;
    SearchEngine engine = SearchEngine::Fast;
    bool rankByEquity = false;
    std::string leavesPath;  // empty: the shipped values
    std::string rack;
};

const ProgramInfo& SolveProgram();

// Reads the parsed arguments into options. On failure returns false and sets error to one line
// that says what is wrong.
bool ReadSolveOptions(const ParsedCommandLine& parsed, SolveOptions& options, std::string& error);
