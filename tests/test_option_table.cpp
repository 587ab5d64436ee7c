/*
 * Tests table-driven command-line handling, where one constexpr table of ProgramOption entries
 * drives the usage text, the manual page, parsing and reading. Each entry pairs an OptionSpec
 * (long name, short letter, arity, alias, value name, help text) with a reader that stores a value
 * into a Record. DescribeProgram builds a ProgramInfo from the specs, ParseCommandLine or
 * ParseProgramArguments turns arguments into a ParsedCommandLine, and ReadProgramOptions then
 * hands the parsed values to the table's readers. OptionSpecsOf and HasDuplicateOption are
 * constexpr, so a clash of names in the table can be caught at compile time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/ManPage.h"
#include "common/OptionTable.h"

namespace {

using Strings = std::vector<std::string>;

// Read by ReadChoice against the names in kShapes.
enum class Shape { Round, Square };

// Target of the readers; the defaults show what a record holds for options not given, and the
// optional top tells an absent --top from --top 0.
struct Record
{
    std::string dictionaryPath;
    std::string title;
    std::optional<int> top;
    unsigned seed = 1;
    Shape shape = Shape::Round;
    bool live = false;
    std::vector<std::string> words;
};

// Names are matched exactly, so "Round" is refused.
constexpr OptionChoice<Shape> kShapes[] = {{"round", Shape::Round}, {"square", Shape::Square}};

// A hand-written reader with the same signature as the library ones: it refuses an empty word,
// naming the spelling the user typed, and keeps words already stored before that one.
bool ReadWords(const ParsedOption& option, Record& record, std::string& error)
{
    for (const std::string& word : option.values) {
        if (word.empty())
            return error = "an empty word for " + option.spelling, false;
        record.words.push_back(word);
    }
    return true;
}

// The fourth field of the shape entry is an alias, so --form works like --shape. The value name of
// that entry is too wide for its column, which pushes its help onto the next line. The "hidden"
// entry has no value name and no help, and kHelpOption and kVersionOption add -h and -V.
constexpr ProgramOption<Record> kOptions[] = {
    {{"dict", 0, OptionArity::One, {}, "FILE", "the word list"}, ReadText<&Record::dictionaryPath>},
    {{"title", 't', OptionArity::One, {}, "TEXT", "the title, not empty"}, ReadNonEmptyText<&Record::title>},
    {{"top", 0, OptionArity::One, {}, "N", "at most N"}, ReadBoundedNumber<&Record::top, 0, 99>},
    {{"seed", 0, OptionArity::One, {}, "S", "the seed"}, ReadBoundedNumber<&Record::seed, 0, 2000000000>},
    {{"shape", 0, OptionArity::One, "form", "round|square|triangle",
      "a name too wide for the column puts its text\non the next line, and so does a line break"},
     ReadChoice<&Record::shape, kShapes>},
    {{"live", 0, OptionArity::None, {}, {}, "read the desktop"}, ReadSwitch<&Record::live>},
    {{"words", 0, OptionArity::OneOrMore, {}, "WORD...", "words"}, ReadWords},
    {{"hidden", 0, OptionArity::None}, ReadSwitch<&Record::live>},
    {kHelpOption},
    {kVersionOption},
};
// The specs alone, in table order, for the parser and for the static_assert of duplicate names.
constexpr auto kSpecs = OptionSpecsOf(kOptions);

ProgramInfo Program()
{
    // Each line of the first string becomes a usage line, the second string is the summary, and
    // the third is appended after the option list.
    return DescribeProgram("prog", kSpecs,
                           {"[OPTION]... FILE\n[OPTION]... --live", "Does a thing to FILE.\n",
                            "\nExit status:\n  0 on success; 2 on bad usage.\n"});
}

TEST(OptionTable, TheUsageIsMadeFromTheTable)
{
    // Help text starts at column 23: "  --dict FILE" is 13 characters and is padded with 10
    // spaces. A name that does not fit, and every line after a line break, goes on its own line
    // indented 23 spaces. The alias "form" and the entry without help are left out.
    EXPECT_EQ(Program().usage,
              "Usage: prog [OPTION]... FILE\n"
              "       prog [OPTION]... --live\n"
              "Does a thing to FILE.\n"
              "\n"
              "Options:\n"
              "  --dict FILE          the word list\n"
              "  -t, --title TEXT     the title, not empty\n"
              "  --top N              at most N\n"
              "  --seed S             the seed\n"
              "  --shape round|square|triangle\n"
              "                       a name too wide for the column puts its text\n"
              "                       on the next line, and so does a line break\n"
              "  --live               read the desktop\n"
              "  --words WORD...      words\n"
              "  -h, --help           show this text and exit\n"
              "  -V, --version        show the version and exit\n"
              "\n"
              "Exit status:\n"
              "  0 on success; 2 on bad usage.\n");
    // The parser takes what the usage lists, and what it leaves out.
    EXPECT_EQ(Program().options.size(), std::size(kOptions));
}

TEST(OptionTable, TheManualPageListsEveryOptionOfTheTable)
{
    // The manual page is rebuilt from the usage text. The name is upper-cased in .TH, the summary
    // loses its period in NAME, every dash is escaped as \-, and each usage line becomes ".B
    // prog", its arguments and ".br".
    const ProgramInfo program = Program();
    std::ostringstream page;
    std::string error;
    ASSERT_TRUE(WriteManPage(program.name, "1.2", program.usage, page, error)) << error;
    const std::string text = page.str();
    EXPECT_EQ(text.rfind(".TH PROG 1 \"\" \"prog 1.2\" \"User Commands\"\n.SH NAME\nprog \\- Does a thing to FILE\n", 0), 0u)
        << text;
    for (const char* expected :
         {".SH SYNOPSIS\n.B prog\n[OPTION]... FILE\n.br\n.B prog\n[OPTION]... \\-\\-live\n.br\n", ".SH OPTIONS\n",
          ".TP\n.B \\-\\-dict FILE\nthe word list\n", ".TP\n.B \\-t, \\-\\-title TEXT\n",
          ".TP\n.B \\-\\-shape round|square|triangle\na name too wide", ".TP\n.B \\-\\-words WORD...\nwords\n",
          ".TP\n.B \\-V, \\-\\-version\n", ".SH EXIT STATUS\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    std::ostringstream none;
    // A usage text that does not begin with the given program's name is refused with a one-line
    // error.
    EXPECT_FALSE(WriteManPage("other", "1.2", program.usage, none, error));
    EXPECT_EQ(error, "the help text does not start with \"Usage: other\" and a summary");
}

TEST(OptionTable, ValuesGoIntoTheRecordInTheOrderGiven)
{
    ParsedCommandLine parsed;
    std::string error;
    // "--dict=" gives an empty value, which ReadText accepts; --form reaches the shape reader;
    // --words takes "x" and "y" up to the next option; and --top given twice keeps 7. The trailing
    // -h stops neither the parse nor the reading here.
    ASSERT_TRUE(ParseCommandLine({"--dict=", "-t", "A", "--top", "5", "--form", "square", "--live", "--words", "x",
                                  "y", "--seed", "4000", "--top", "7", "-h"},
                                 kSpecs, parsed, error))
        << error;
    Record record;
    ASSERT_TRUE(ReadProgramOptions(parsed, kOptions, record, error)) << error;
    EXPECT_EQ(record.dictionaryPath, "");
    EXPECT_EQ(record.title, "A");
    EXPECT_EQ(record.top, 7);  // the last one given, as every program has it
    EXPECT_EQ(record.seed, 4000u);
    EXPECT_EQ(record.shape, Shape::Square);
    EXPECT_TRUE(record.live);
    EXPECT_EQ(record.words, (Strings{"x", "y"}));
}

TEST(OptionTable, TheFirstBadValueIsRefusedWithOneLine)
{
    struct Case { Strings arguments; std::string error; };
    // Parsing succeeds for every case and only reading fails. --top allows 0 to 99 inclusive, and
    // a leading sign is refused; the message uses the spelling typed (-t, --form); and the first
    // bad value in argument order is the one reported.
    const std::vector<Case> cases = {
        {{"--top", "100"}, "bad value \"100\" for --top"},
        {{"--top", "-1"}, "bad value \"-1\" for --top"},
        {{"--top", "1", "--top", "x", "--seed", "y"}, "bad value \"x\" for --top"},
        {{"--seed", "+5"}, "bad value \"+5\" for --seed"},
        {{"--title", ""}, "bad value \"\" for --title"},
        {{"-t", ""}, "bad value \"\" for -t"},
        {{"--form", "triangle"}, "bad value \"triangle\" for --form"},
        {{"--shape=Round"}, "bad value \"Round\" for --shape"},
        {{"--words=", "x"}, "an empty word for --words"},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(c.arguments, kSpecs, parsed, error)) << error;
        Record record;
        EXPECT_FALSE(ReadProgramOptions(parsed, kOptions, record, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(OptionTable, AProgramRefusesUnknownOptionsAndMissingValuesWithTheUsualLine)
{
    struct Case { Strings arguments; std::optional<int> done; std::string err; };
    // The result is an exit code when the program should stop: 2 with one line on err for an
    // unknown option, a missing value or a value given to a switch, and 0 for -V. It is nullopt,
    // with nothing on err, when the program goes on; repeating --dict is no parse error.
    const std::vector<Case> cases = {
        {{"--bogus"}, 2, "prog: unknown option --bogus (prog --help shows the usage)\n"},
        {{"-x"}, 2, "prog: unknown option -x (prog --help shows the usage)\n"},
        {{"file", "--dict"}, 2, "prog: option --dict needs a value (prog --help shows the usage)\n"},
        {{"--live=1"}, 2, "prog: option --live takes no value (prog --help shows the usage)\n"},
        {{"--dict", "a", "--dict", "b"}, std::nullopt, ""},
        {{"-V"}, 0, ""},
    };
    const ProgramInfo program = Program();
    for (const Case& c : cases) {
        ParsedCommandLine parsed;
        std::ostringstream out, err;
        EXPECT_EQ(ParseProgramArguments(c.arguments, program, parsed, out, err), c.done) << c.arguments[0];
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(OptionTable, ANameTwiceInATableIsFound)
{
    struct Case { std::vector<OptionSpec> specs; bool duplicate; };
    // Long names and aliases share one namespace, so an alias clashing with a name in either
    // order, or with another alias, counts. Equal short letters count too, while short letter 0 on
    // several entries does not. Every case has at least two specs, which the failure message
    // relies on.
    const std::vector<Case> cases = {
        {{{"dict"}, {"top"}, kHelpOption, kVersionOption}, false},
        {{{"dict"}, {"dict"}}, true},
        {{{"colour", 0, OptionArity::One, "color"}, {"color"}}, true},
        {{{"colour"}, {"tint", 0, OptionArity::One, "colour"}}, true},
        {{{"colour", 0, OptionArity::One, "color"}, {"tint", 0, OptionArity::One, "color"}}, true},
        {{{"out", 'o'}, {"output", 'o'}}, true},
        {{{"out", 'o'}, {"other"}, {"more"}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasDuplicateOption(c.specs), c.duplicate) << c.specs[0].name << " " << c.specs[1].name;
    static_assert(!HasDuplicateOption(kSpecs));
}

}  // namespace
