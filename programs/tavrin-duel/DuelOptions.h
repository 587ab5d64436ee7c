#pragma once

#include <string>

#include "common/CommandLine.h"

enum class DuelRanking { Score, Equity };

struct DuelOptions
{
    int games = 2000;
    unsigned seed = 1;
    int players = 2;
    DuelRanking a = DuelRanking::Score;
    DuelRanking b = DuelRanking::Equity;
    bool json = false;
    bool weighEndgame = true;  // equity seats at two players, once the bag is empty
    std::string dictionaryPath;  // empty: the shipped list
    std::string leavesPath;      // empty: the shipped values
};

const ProgramInfo& DuelProgram();

// False with error set to one line that says what is wrong.
bool ReadDuelOptions(const ParsedCommandLine& parsed, DuelOptions& options, std::string& error);

const char* RankingName(DuelRanking ranking);
