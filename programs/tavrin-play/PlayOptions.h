#pragma once

#include <string>

#include "common/CommandLine.h"
#include "solver/ListFilters.h"

struct PlayOptions
{
    std::string dictionaryPath;  // empty: the shipped list
    ListFilters filters;
    int turns = 0;               // 0: the current turn only, without waiting for it
    bool playAgain = false;      // answer the game's prompts between games
    bool dryRun = false;         // show the move, play nothing
    int clickDelayMs = 0;
    std::string title;           // play the game window whose title holds this; empty: the first found
    bool rankByEquity = false;   // the best move by score and leave, not by score alone
};

const ProgramInfo& PlayProgram();

// Reads the parsed arguments into options; false with one line that says what is wrong.
bool ReadPlayOptions(const ParsedCommandLine& parsed, PlayOptions& options, std::string& error);
