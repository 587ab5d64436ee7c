#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/BoardCombinationBag.h"

enum class OutputFormat { Text, Tsv, Json };
enum class OutputOrder { Score, Slot };

struct SolveOptions
{
    std::string dictionaryPath;  // empty: the shipped list beside the program
    std::string boardPath;       // empty: an empty board
    std::optional<int> playerColour;
    int selectedRow = 7;         // the board's initial selection
    int selectedCol = 7;
    int cellFilter = 3;          // "All words"
    int lengthFilter = 8;        // "All words"
    OutputOrder order = OutputOrder::Score;
    std::optional<int> top;
    OutputFormat format = OutputFormat::Text;
    SearchEngine engine = SearchEngine::Fast;
    std::string rack;
    bool help = false;
};

// Parses the arguments (without the program name). On failure returns false and sets error to
// one line that says what is wrong.
bool ParseSolveOptions(const std::vector<std::string>& arguments, SolveOptions& options, std::string& error);

const char* SolveUsage();
