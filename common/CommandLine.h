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
    std::string_view value = {};  // the value as the usage names it: "FILE", "0|1|2", "[PORT]"
    std::string_view help = {};   // the usage's text, one line per '\n'; empty: not listed
};

inline constexpr OptionSpec kHelpOption{"help", 'h', OptionArity::None, {}, {}, "show this text and exit"};
inline constexpr OptionSpec kVersionOption{"version", 'V', OptionArity::None, {}, {}, "show the version and exit"};

// Whether two options of specs share a long name (or alias) or a one-letter form.
constexpr bool HasDuplicateOption(std::span<const OptionSpec> specs)
{
    for (std::size_t i = 0; i < specs.size(); ++i)
        for (std::size_t j = i + 1; j < specs.size(); ++j) {
            const OptionSpec& a = specs[i];
            const OptionSpec& b = specs[j];
            if (a.name == b.name || (!a.alias.empty() && (a.alias == b.name || a.alias == b.alias))
                || (!b.alias.empty() && b.alias == a.name) || (a.shortName && a.shortName == b.shortName))
                return true;
        }
    return false;
}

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

// A whole decimal number in [low, high], at most 9 digits: no sign, no spaces.
bool ParseBoundedNumber(const std::string& text, int low, int high, int& value);

// "bad value "VALUE" for --name", as every program says it.
std::string BadValueText(const ParsedOption& option);

// What a program says about itself and how to ask for it.
struct ProgramInfo
{
    std::string_view name;   // "tavrin-solve"
    std::string usage;       // the --help text, which the manual page is made from too
    std::span<const OptionSpec> options = {};  // what the parser takes
};

// What --help says around the list of options.
struct UsageWords
{
    std::string_view synopsis;  // after "Usage: NAME ", one line per way to call the program
    std::string_view summary;   // what the program does; its first line is the manual page's name line
    std::string_view epilogue = {};  // after the options, as written: notes, "Arguments:", "Exit status:"
};

// The program with its --help text made from its options: the synopsis, the summary, the
// options in the order given (the value's name beside each, the text from the 24th column or
// on the next line when the name is wider), then the epilogue.
ProgramInfo DescribeProgram(std::string_view name, std::span<const OptionSpec> options, const UsageWords& words);

// The project's version, as the build sets it.
const char* ProgramVersion();

// --help prints the usage on out, --version the name and version: both answer 0. Otherwise
// no value (the program goes on).
std::optional<int> AnswerHelpOrVersion(const ParsedCommandLine& parsed, const ProgramInfo& program, std::ostream& out);

constexpr int kUsageExitCode = 2;

// One line on err: the message and where the usage is; answers kUsageExitCode.
int ReportUsageError(const ProgramInfo& program, std::string_view message, std::ostream& err);

// Every program's start: parses the arguments against the program's options, reports a usage
// error on err and answers --help and --version on out. The exit code when the program is done
// with that; no value when it goes on with parsed.
std::optional<int> ParseProgramArguments(const std::vector<std::string>& arguments, const ProgramInfo& program,
                                         ParsedCommandLine& parsed, std::ostream& out, std::ostream& err);
