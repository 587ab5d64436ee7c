#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// A program's manual page (roff) from its --help text, so that the two never differ.
//
// The help text's shape, as DescribeProgram makes it: "Usage: NAME ..." lines, a one-line
// summary, then blocks. A line "Heading:" starts a section; "  ITEM   text" (two spaces in
// front, two or more between) and "  ITEM" followed by deeper-indented text are list entries;
// other lines are prose. False with error set when the text does not start as a usage does.
bool WriteManPage(std::string_view name, std::string_view version, std::string_view usageText, std::ostream& out,
                  std::string& error);
