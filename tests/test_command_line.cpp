/*
 * Checks that ParseCommandLine splits an argument list into options, matched against the spec
 * table, and operands, and that it refuses bad input with one line naming the option. Flatten
 * turns a whole parse into one string, so each case needs only one comparison. The last test
 * follows a program's order of calls: parse, answer -h with AnswerHelpOrVersion, and print a
 * refused command line with ReportUsageError.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/CommandLine.h"

namespace {

using Strings = std::vector<std::string>;

// Each spec gives a long name, a short letter or 0, the arity and, for colour, a second name. The
// cases show --color parsing as colour=2 and -o taking its value either separately or attached, as
// in -ox.qwr.
constexpr OptionSpec kSpecs[] = {
    {"dict", 0, OptionArity::One},
    {"colour", 0, OptionArity::One, "color"},
    {"out", 'o', OptionArity::One},
    {"refuse", 0, OptionArity::OneOrMore},
    {"live", 0, OptionArity::None},
    {"serve", 0, OptionArity::Optional},
    {"help", 'h', OptionArity::None},
};

// Each parse as one line: name=value|value ... then the operands.
std::string Flatten(const ParsedCommandLine& parsed)
{
    // Worked example: refuse with ab and cd, then live, then the operand ef gives "refuse=ab|cd
    // live [ef]". An option with no values shows only its name, so "serve " stays distinct from
    // "dict= ", which has one empty value.
    std::string text;
    for (const ParsedOption& option : parsed.options) {
        text += std::string(option.name);
        for (const std::string& value : option.values)
            text += (&value == &option.values.front() ? "=" : "|") + value;
        text += ' ';
    }
    for (const std::string& operand : parsed.operands)
        text += "[" + operand + "]";
    return text;
}

// A OneOrMore option takes arguments until one is an option or a lone "-", while an Optional
// option does take "-" as its value. "--" turns every later argument into an operand.
TEST(CommandLine, ParsesOptionsAndOperandsInAnyOrder)
{
    struct Case { Strings arguments; std::string parsed; };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"cat"}, "[cat]"},
        {{"--dict", "w.dic", "cat"}, "dict=w.dic [cat]"},
        {{"cat", "--dict=w.dic"}, "dict=w.dic [cat]"},
        {{"--dict="}, "dict= "},
        {{"--color", "2"}, "colour=2 "},
        {{"-o", "x.qwr", "-ox.qwr"}, "out=x.qwr out=x.qwr "},
        // A value is taken whatever it looks like, once the option's name is known.
        {{"--dict", "--live"}, "dict=--live "},
        {{"--dict", "-"}, "dict=- "},
        {{"-"}, "[-]"},
        {{"--", "--live", "-h"}, "[--live][-h]"},
        {{"--live", "--", "-"}, "live [-]"},
        {{"--refuse", "ab", "cd", "--live", "ef"}, "refuse=ab|cd live [ef]"},
        {{"--refuse", "ab", "-", "cd"}, "refuse=ab [-][cd]"},
        {{"--refuse=ab", "cd"}, "refuse=ab|cd "},
        {{"h\xc3\xa9", "\x01"}, "[h\xc3\xa9][\x01]"},
        // An optional value: attached, or the next argument unless that is an option.
        {{"--serve"}, "serve "},
        {{"--serve", "8080"}, "serve=8080 "},
        {{"--serve=8080", "x"}, "serve=8080 [x]"},
        {{"--serve", "--live"}, "serve live "},
        {{"--serve", "-"}, "serve=- "},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(c.arguments, kSpecs, parsed, error)) << error;
        EXPECT_EQ(Flatten(parsed), c.parsed);
    }
}

// --Live and --li show that names must match in case and in full. -hx shows that letters after a
// short option that takes no value are read as a value for it.
TEST(CommandLine, RefusesWithOneLineNamingTheOption)
{
    struct Case { Strings arguments; std::string error; };
    const std::vector<Case> cases = {
        {{"--frobnicate", "1"}, "unknown option --frobnicate"},
        {{"--frobnicate=1"}, "unknown option --frobnicate"},
        {{"-x"}, "unknown option -x"},
        {{"--Live"}, "unknown option --Live"},
        {{"--li"}, "unknown option --li"},
        {{"cat", "--dict"}, "option --dict needs a value"},
        {{"--refuse"}, "option --refuse needs a value"},
        {{"-o"}, "option -o needs a value"},
        {{"--live=yes"}, "option --live takes no value"},
        {{"-hx"}, "option -h takes no value"},
        {{"--\xff"}, "unknown option --\xff"},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.arguments, kSpecs, parsed, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, LastValueWinsAndHelpAnswersFirst)
{
    ParsedCommandLine parsed;
    std::string error;
    // --dict is given twice, and Value returns the later value. For an option never given, Value
    // returns a null pointer.
    ASSERT_TRUE(ParseCommandLine({"--dict", "a", "--dict", "b", "-h"}, kSpecs, parsed, error));
    EXPECT_EQ(*parsed.Value("dict"), "b");
    EXPECT_EQ(parsed.Value("colour"), nullptr);

    const ProgramInfo program{"prog", "Usage: prog\n"};
    std::ostringstream out;
    EXPECT_EQ(AnswerHelpOrVersion(parsed, program, out), 0);
    EXPECT_EQ(out.str(), "Usage: prog\n");

    // The parsed object is reused. The expected nullopt relies on this parse replacing the earlier
    // options, -h among them.
    ASSERT_TRUE(ParseCommandLine({"--live"}, kSpecs, parsed, error));
    EXPECT_EQ(AnswerHelpOrVersion(parsed, program, out), std::nullopt);

    std::ostringstream err;
    // The usage error is one line: the program name, the message and a pointer to --help, with
    // exit status 2.
    EXPECT_EQ(ReportUsageError(program, "unknown option --x", err), 2);
    EXPECT_EQ(err.str(), "prog: unknown option --x (prog --help shows the usage)\n");
}

}  // namespace
