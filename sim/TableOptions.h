#pragma once

#include <string>
#include <vector>

struct TableOptions
{
    std::string screenshotPath;
    std::string statePath;
    std::string dictionaryPath;  // empty: the shipped list beside the program
    unsigned seed = 1;
    int moves = 0;
    int players = 2;
    bool help = false;
};

// False with error set for anything it does not understand.
bool ParseTableOptions(const std::vector<std::string>& args, TableOptions& options, std::string& error);
const char* TableUsage();
