// Parses any argument list (the input split at NUL bytes) against a table of every arity and
// checks what a parse must keep: on success every option is in the table and holds the values
// its arity allows, and no more values than arguments; on failure one line of error.

#include "common/CommandLine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr std::array<OptionSpec, 5> kSpecs = {{
    {"help", 'h', OptionArity::None},
    {"version", 'V', OptionArity::None},
    {"board", 0, OptionArity::One},
    {"colour", 0, OptionArity::One, "color"},
    {"cell", 0, OptionArity::OneOrMore},
}};

const OptionSpec* SpecOf(std::string_view name)
{
    for (const OptionSpec& spec : kSpecs)
        if (spec.name == name)
            return &spec;
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size && arguments.size() < 64; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }

    // A message quotes the argument at fault as written: one line unless that holds a line break.
    bool lineBreakGiven = false;
    for (const std::string& argument : arguments)
        lineBreakGiven = lineBreakGiven || argument.find('\n') != std::string::npos;

    ParsedCommandLine parsed;
    std::string error;
    if (!ParseCommandLine(arguments, kSpecs, parsed, error)) {
        Require(!error.empty() && (lineBreakGiven || error.find('\n') == std::string::npos));
    } else {
        std::size_t values = parsed.operands.size();
        for (const ParsedOption& option : parsed.options) {
            const OptionSpec* spec = SpecOf(option.name);
            Require(spec != nullptr);
            Require(spec->arity == OptionArity::None ? option.values.empty() : !option.values.empty());
            Require(spec->arity != OptionArity::One || option.values.size() == 1);
            values += option.values.size();
        }
        // Every value and operand came from an argument; "--name=value" makes one of two.
        Require(values <= arguments.size());
    }

    // The whole start as a program makes it: at most one line on the error stream.
    const ProgramInfo program{"fuzz", "usage: fuzz [options]\n", kSpecs};
    std::ostringstream out, err;
    ParsedCommandLine again;
    const std::optional<int> done = ParseProgramArguments(arguments, program, again, out, err);
    Require(err.str().empty()
            || (done == kUsageExitCode && err.str().back() == '\n'
                && (lineBreakGiven || err.str().find('\n') == err.str().size() - 1)));
    return 0;
}
