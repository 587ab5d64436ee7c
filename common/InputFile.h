#pragma once

#include <istream>
#include <string>

// The whole of an input the user names: "-" is standard input (handed in), anything else
// a file. False when it cannot be read.
[[nodiscard]] bool ReadInput(const std::string& path, std::istream& standardInput, std::string& content);
