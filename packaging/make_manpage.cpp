// make-manpage: turns a program's --help text (standard input), which the program makes from
// its table of options, into its manual page (standard output), so that the two never differ.

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/ManPage.h"

namespace {

constexpr OptionSpec kSpecs[] = {kHelpOption, kVersionOption};

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo program = DescribeProgram(
        "make-manpage", kSpecs,
        {"[OPTION]... NAME VERSION", "Writes the manual page of program NAME from its --help text on standard input.\n"});
    ParsedCommandLine parsed;
    if (const auto done = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc), program, parsed,
                                                std::cout, std::cerr))
        return *done;
    if (parsed.operands.size() != 2)
        return ReportUsageError(program, "NAME and VERSION are needed", std::cerr);
    const std::string usage((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::string error;
    if (!WriteManPage(parsed.operands[0], parsed.operands[1], usage, std::cout, error)) {
        std::cerr << "make-manpage: " << error << '\n';
        return 1;
    }
    return std::cout.good() ? 0 : 1;
}
