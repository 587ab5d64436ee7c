#pragma once

#include <cstddef>
#include <istream>
#include <string>

enum class InputRead
{
    Read,
    Unreadable,
    TooLarge,  // more than the caller's limit: read no further than that
};

// The whole of an input the user names: "-" is standard input (handed in), anything else a
// file. An input of more than maxBytes is refused, so an endless or huge stream costs no more
// than the largest input the caller could use.
[[nodiscard]] InputRead ReadInput(const std::string& path, std::istream& standardInput, std::size_t maxBytes,
                                  std::string& content);

// The one line for an input ReadInput found too large, e.g. "standard input: more than 1 MiB,
// the largest board file this tool reads"; `what` names the kind of input.
std::string TooLargeInputText(const std::string& path, std::size_t maxBytes, const std::string& what);
