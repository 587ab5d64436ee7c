#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The command-line conventions every program shares: long options "--name VALUE" or
// "--name=VALUE", a few one-letter forms ("-h", "-V"), options and operands in any order,
// "--" ends the options, a lone "-" is an operand (standard input).

enum class OptionArity {
    None,       // a switch
    One,        // exactly one value
    OneOrMore,  // one value, then every following argument that does not start with '-'
    Optional,   // "--name=VALUE", or the next argument when it does not start with '-', or none
};

struct OptionSpec
{
    std::string_view name;   // without the dashes
    char shortName = 0;      // 0: none
    OptionArity arity = OptionArity::None;
    std::string_view alias = {};  // a second long name, e.g. another spelling
};

struct ParsedOption
{
    std::string_view name;  // the option's own name, whichever spelling was used
    std::string spelling;   // as written, for messages ("--color")
    std::vector<std::string> values;
};

struct ParsedCommandLine
{
    std::vector<ParsedOption> options;  // in the order given
    std::vector<std::string> operands;

    bool Has(std::string_view name) const;
    // The last value given for name; null when the option was not given.
    const std::string* Value(std::string_view name) const;
};

// False with error set to one line naming the option: an unknown option, a missing value, a
// value given to a switch. Names are checked before any value is taken.
[[nodiscard]] bool ParseCommandLine(const std::vector<std::string>& arguments, std::span<const OptionSpec> specs,
                      ParsedCommandLine& parsed, std::string& error);

// What a program says about itself and how to ask for it.
struct ProgramInfo
{
    std::string_view name;   // "tavrin-solve"
    std::string_view usage;  // the --help text, which the manual page is made from too
};

// The project's version, as the build sets it.
const char* ProgramVersion();

// --help prints the usage on out, --version the name and version: both answer 0. Otherwise
// no value (the program goes on).
std::optional<int> AnswerHelpOrVersion(const ParsedCommandLine& parsed, const ProgramInfo& program, std::ostream& out);

constexpr int kUsageExitCode = 2;

// One line on err: the message and where the usage is; answers kUsageExitCode.
int ReportUsageError(const ProgramInfo& program, std::string_view message, std::ostream& err);

// Every program's start: parses the arguments, reports a usage error on err and answers
// --help and --version on out. The exit code when the program is done with that; no value
// when it goes on with parsed.
std::optional<int> ParseProgramArguments(const std::vector<std::string>& arguments, std::span<const OptionSpec> specs,
                                         const ProgramInfo& program, ParsedCommandLine& parsed, std::ostream& out,
                                         std::ostream& err);
