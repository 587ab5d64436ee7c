#pragma once

#include <string>
#include <vector>

// What every program does first: its arguments (after the program's name) as UTF-8, and the
// standard streams set to pass bytes unchanged. Output lines end in "\n" on every system, so
// a tool's output is the same bytes on Linux and on Windows, and a picture read from standard
// input is not cut short at a Ctrl+Z byte.
std::vector<std::string> StartProgram(int argc, char** argv);
