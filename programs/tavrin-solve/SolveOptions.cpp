/*
 * Describes tavrin-solve's command line and reads it into SolveOptions. An option table maps each
 * option to the field its reader fills; cell, cell-filter and length all write into the shared
 * filters. ReadSolveOptions applies the table first, then requires exactly one operand, the rack,
 * which NormaliseRack checks and lowers into options.rack.
 */
#include "programs/tavrin-solve/SolveOptions.h"

#include "common/OptionTable.h"

namespace {

// The rack box's rules: at most 8 characters, letters (lowered) and "?" for a blank.
bool NormaliseRack(const std::string& text, std::string& rack, std::string& error)
{
    // The length is checked in bytes before any character is looked at, e.g. "abcdefghi" fails at
    // once with 9 tiles.
    if (text.size() > 8) {
        error = "rack \"" + text + "\" has more than 8 tiles";
        return false;
    }
    // The rack is rebuilt from empty. After a bad character it keeps only the characters accepted
    // before it.
    rack.clear();
    for (char ch : text) {
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        if (!((ch >= 'a' && ch <= 'z') || ch == '?')) {
            error = "rack \"" + text + "\" may hold only letters and ? for a blank";
            return false;
        }
        rack.push_back(ch);
    }
    return true;
}

// Each choice table maps the word typed after its option to the enum or bool stored.
constexpr OptionChoice<OutputOrder> kOrders[] = {{"score", OutputOrder::Score}, {"slot", OutputOrder::Slot}};
constexpr OptionChoice<OutputFormat> kFormats[] = {
    {"text", OutputFormat::Text}, {"tsv", OutputFormat::Tsv}, {"json", OutputFormat::Json}};
constexpr OptionChoice<SearchEngine> kEngines[] = {{"fast", SearchEngine::Fast}, {"reference", SearchEngine::Reference}};
constexpr OptionChoice<bool> kRankings[] = {{"score", false}, {"equity", true}};

using Option = ProgramOption<SolveOptions>;
constexpr OptionArity kValue = OptionArity::One;

// Colour also answers to "color" and accepts 0 to 2. --top is bounded to 0 through 1000000.
constexpr Option kOptions[] = {
    {{"dict", 0, kValue, {}, "FILE", "the word list, one word per line (default: the shipped list)"},
     ReadNonEmptyText<&SolveOptions::dictionaryPath>},
    {{"board", 0, kValue, {}, "FILE.qwr", "the board file, - for standard input (default: an empty board)"},
     ReadNonEmptyText<&SolveOptions::boardPath>},
    {{"colour", 0, kValue, "color", "0|1|2", "the player's tile colour: 0 blue, 1 orange-red, 2 pink"},
     ReadBoundedNumber<&SolveOptions::playerColour, 0, 2>},
    {{"cell", 0, kValue, {}, "ROW,COL", "the selected cell, counted from 0 (default: 7,7)"},
     ReadWith<&SolveOptions::filters, ParseCellOption>},
    {{"cell-filter", 0, kValue, {}, "start|end|use|all", "words that start at, end at or use the selected cell, or all"},
     ReadWith<&SolveOptions::filters, ParseCellFilterOption>},
    {{"length", 0, kValue, {}, "2|3|4|5|6|7|8|9+|all", "only words of this length"},
     ReadWith<&SolveOptions::filters, ParseLengthOption>},
    {{"order", 0, kValue, {}, "score|slot", "best first (default), or the collection's own order"},
     ReadChoice<&SolveOptions::order, kOrders>},
    {{"top", 0, kValue, {}, "N", "at most N moves"}, ReadBoundedNumber<&SolveOptions::top, 0, 1000000>},
    {{"format", 0, kValue, {}, "text|tsv|json", "an aligned table (default), tab-separated fields, or JSON"},
     ReadChoice<&SolveOptions::format, kFormats>},
    {{"engine", 0, kValue, {}, "fast|reference", "the indexed search (default) or the word-by-word one"},
     ReadChoice<&SolveOptions::engine, kEngines>},
    {{"rank", 0, kValue, {}, "score|equity",
      "keep and order moves by their score (default), or by score and\n"
      "leave: the total plus what the tiles left on the rack are worth"},
     ReadChoice<&SolveOptions::rankByEquity, kRankings>},
    {{"leaves", 0, kValue, {}, "FILE", "the leave values for --rank equity (default: the shipped leaves.dat)"},
     ReadNonEmptyText<&SolveOptions::leavesPath>},
    {kHelpOption},
    {kVersionOption},
};
// The specs without readers, used for the program's description and parsing.
constexpr auto kSpecs = OptionSpecsOf(kOptions);

}  // namespace

// Built once as a function-local static; later calls return the same object.
const ProgramInfo& SolveProgram()
{
    static const ProgramInfo program = DescribeProgram(
        "tavrin-solve", kSpecs,
        {"[OPTION]... RACK", "Lists the moves a rack of tiles can play on a board, best first.\n",
         "\n"
         "Arguments:\n"
         "  RACK                 up to 8 tiles: letters, and ? for a blank\n"
         "\n"
         "Exit status:\n"
         "  0 on success; 2 on bad usage or a word list or board file that cannot be read.\n"});
    return program;
}

bool ReadSolveOptions(const ParsedCommandLine& parsed, SolveOptions& options, std::string& error)
{
    if (!ReadProgramOptions(parsed, kOptions, options, error))
        return false;
    // A missing rack is reported before anything else about operands.
    if (parsed.operands.empty()) {
        error = "no rack given";
        return false;
    }
    // The second operand is named as the extra one, e.g. "ab cd ef" reports "cd".
    if (parsed.operands.size() > 1) {
        error = "only one rack may be given (\"" + parsed.operands[1] + "\" is extra)";
        return false;
    }
    // The result of the whole read is the rack check's result: false with its error when the rack
    // breaks the rules.
    return NormaliseRack(parsed.operands.front(), options.rack, error);
}
