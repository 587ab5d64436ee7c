/*
 * Parses arguments against a table of OptionSpec into options in the order given plus operands,
 * and builds and answers help and version from the same table. ParseCommandLine finds each option
 * by long name, alias or one letter before taking any value; the option's arity decides whether
 * the value comes attached, from the next argument, or not at all. DescribeProgram renders the
 * --help text from the table, and ParseProgramArguments runs parsing, usage-error reporting and
 * the help and version answer in that order.
 */
#include "common/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

const OptionSpec* FindLong(std::span<const OptionSpec> specs, std::string_view name)
{
    const auto found = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& spec) {
        // An empty alias is skipped, or "--=x", whose name is empty, would match the first spec
        // without an alias.
        return spec.name == name || (!spec.alias.empty() && spec.alias == name);
    });
    return found == specs.end() ? nullptr : &*found;
}

const OptionSpec* FindShort(std::span<const OptionSpec> specs, char name)
{
    const auto found =
        std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& spec) { return spec.shortName == name; });
    return found == specs.end() ? nullptr : &*found;
}

bool StartsAnOption(const std::string& argument)
{
    // A lone "-" is an operand; "--" is caught before this is asked.
    return argument.size() > 1 && argument[0] == '-';
}

}  // namespace

bool ParsedCommandLine::Has(std::string_view name) const
{
    return std::any_of(options.begin(), options.end(), [&](const ParsedOption& option) { return option.name == name; });
}

const std::string* ParsedCommandLine::Value(std::string_view name) const
{
    // Searched from the end, skipping entries without a value: for an Optional option, "--port 80
    // --port" gives "80".
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        if (option->name == name && !option->values.empty())
            return &option->values.back();
    return nullptr;
}

bool ParseCommandLine(const std::vector<std::string>& arguments, std::span<const OptionSpec> specs,
                      ParsedCommandLine& parsed, std::string& error)
{
    // Reset first so nothing from an earlier call survives.
    parsed = {};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            parsed.operands.insert(parsed.operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   arguments.end());
            break;
        }
        if (!StartsAnOption(argument)) {
            parsed.operands.push_back(argument);
            continue;
        }
        const OptionSpec* spec = nullptr;
        std::string spelling;
        std::optional<std::string> attached;
        if (argument[1] == '-') {
            const std::size_t equals = argument.find('=');
            spelling = argument.substr(0, equals);
            spec = FindLong(specs, std::string_view(spelling).substr(2));
            if (equals != std::string::npos)
                attached = argument.substr(equals + 1);
        } else {
            // The rest of a one-letter argument is its attached value ("-xVALUE"), so "-hV" is
            // help given a value and fails as a switch.
            spelling = argument.substr(0, 2);
            spec = FindShort(specs, argument[1]);
            if (argument.size() > 2)
                attached = argument.substr(2);
        }
        if (!spec) {
            error = "unknown option " + spelling;
            return false;
        }
        ParsedOption option{spec->name, spelling, {}};
        if (spec->arity == OptionArity::None) {
            if (attached) {
                error = "option " + spelling + " takes no value";
                return false;
            }
        } else if (attached) {
            option.values.push_back(*attached);
        } else if (spec->arity == OptionArity::Optional) {
            // A lone "-" can be the value here because StartsAnOption rejects it; "--opt -v"
            // leaves the option without a value.
            if (i + 1 < arguments.size() && !StartsAnOption(arguments[i + 1]))
                option.values.push_back(arguments[++i]);
        } else if (i + 1 < arguments.size()) {
            // For One the next argument is taken even when it starts with '-'.
            option.values.push_back(arguments[++i]);
        } else {
            error = "option " + spelling + " needs a value";
            return false;
        }
        // More values follow even after an attached one ("--x=a b"); the test is starts_with('-'),
        // so a lone "-" ends the list.
        if (spec->arity == OptionArity::OneOrMore)
            while (i + 1 < arguments.size() && !arguments[i + 1].starts_with('-'))
                option.values.push_back(arguments[++i]);
        parsed.options.push_back(std::move(option));
    }
    return true;
}

bool ParseBoundedNumber(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

std::string BadValueText(const ParsedOption& option)
{
    // The first value, or empty quotes when the option has none.
    return "bad value \"" + (option.values.empty() ? std::string() : option.values.front()) + "\" for " + option.spelling;
}

ProgramInfo DescribeProgram(std::string_view name, std::span<const OptionSpec> options, const UsageWords& words)
{
    // The options' texts start in one column; a name too wide for it puts its text on the next line.
    constexpr std::size_t kTextColumn = 23;
    const std::string indent(kTextColumn, ' ');
    std::string usage;
    std::string_view synopsis = words.synopsis;
    // The loop runs at least once, so an empty synopsis still gives "Usage: NAME "; later lines
    // are indented seven spaces to sit under the first.
    for (bool first = true; first || !synopsis.empty(); first = false) {
        const std::size_t end = synopsis.find('\n');
        usage += (first ? "Usage: " : "       ") + std::string(name) + ' ' + std::string(synopsis.substr(0, end)) + '\n';
        synopsis = end == std::string_view::npos ? std::string_view() : synopsis.substr(end + 1);
    }
    usage += words.summary;
    usage += "\nOptions:\n";
    for (const OptionSpec& option : options) {
        if (option.help.empty())
            continue;
        std::string head = "  ";
        if (option.shortName)
            head += std::string{'-', option.shortName} + ", ";
        head += "--" + std::string(option.name);
        if (!option.value.empty())
            head += ' ' + std::string(option.value);
        // "  -h, --help" is 12 characters, 14 fits in 23, so it gets 11 spaces; a head of 22 or
        // more characters puts its text on the next line.
        usage += head.size() + 2 <= kTextColumn ? head + std::string(kTextColumn - head.size(), ' ') : head + '\n' + indent;
        for (const char ch : option.help)
            usage += ch == '\n' ? '\n' + indent : std::string(1, ch);
        usage += '\n';
    }
    usage += words.epilogue;
    // The name and options are views: the string and spec array passed in must outlive the
    // returned value.
    return {name, std::move(usage), options};
}

const char* ProgramVersion()
{
    return TP_PROGRAM_VERSION;  // TP_VERSION is taken by the Windows headers
}

std::optional<int> AnswerHelpOrVersion(const ParsedCommandLine& parsed, const ProgramInfo& program, std::ostream& out)
{
    // Help is checked first, so with both options only the usage is printed.
    if (parsed.Has("help"))
        out << program.usage;
    else if (parsed.Has("version"))
        out << program.name << ' ' << ProgramVersion() << '\n';
    else
        return std::nullopt;
    out.flush();
    // 1 when writing to out failed.
    return out.good() ? 0 : 1;
}

int ReportUsageError(const ProgramInfo& program, std::string_view message, std::ostream& err)
{
    err << program.name << ": " << message << " (" << program.name << " --help shows the usage)\n";
    return kUsageExitCode;
}

std::optional<int> ParseProgramArguments(const std::vector<std::string>& arguments, const ProgramInfo& program,
                                         ParsedCommandLine& parsed, std::ostream& out, std::ostream& err)
{
    std::string error;
    if (!ParseCommandLine(arguments, program.options, parsed, error))
        return ReportUsageError(program, error, err);
    // The usage error comes first, so "--help --bogus" reports the unknown option rather than
    // printing help.
    return AnswerHelpOrVersion(parsed, program, out);
}
