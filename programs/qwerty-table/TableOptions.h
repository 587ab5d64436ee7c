#pragma once

#include <string>
#include <vector>

#include "common/CommandLine.h"

// The table window's title when --title gives none.
inline constexpr const char* kDefaultTableTitle = "Table 1 in QWERTY - qwerty-table";
// The page's title when --title gives none; the browser adds its own name to the window's.
inline constexpr const char* kDefaultPageTitle = "Table 1 in QWERTY";

struct TableOptions
{
    std::string screenshotPath;  // empty: the table runs as a window
    std::string statePath;
    std::string dictionaryPath;  // empty: the shipped list beside the program
    std::string title;           // empty: the default window title
    unsigned seed = 1;
    int moves = 0;
    int players = 2;
    int colour = -1;  // -1: as the seed deals it
    bool rackGiven = false;
    std::string rack;
    std::vector<std::string> refused;
    int opponentDelayMs = 1500;
    bool positionGiven = false;
    int x = 0;
    int y = 0;
    double scale = 1;  // the zoom the table is drawn at, 0.75..2.0
    bool serve = false;  // the table as a web page
    int port = 0;        // 0: any free port
    std::string listenAddress = "127.0.0.1";
};

const ProgramInfo& TableProgram();

// Reads the parsed arguments into options; false with error set for a bad value or an operand.
bool ReadTableOptions(const ParsedCommandLine& parsed, TableOptions& options, std::string& error);
