#include "programs/tavrin-solve/SolveOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The rack box's rules: at most 8 characters, letters (lowered) and "?" for a blank.
bool NormaliseRack(const std::string& text, std::string& rack, std::string& error)
{
    if (text.size() > 8) {
        error = "rack \"" + text + "\" has more than 8 tiles";
        return false;
    }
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

constexpr OptionSpec kSpecs[] = {
    {"dict", 0, OptionArity::One},
    {"board", 0, OptionArity::One},
    {"colour", 0, OptionArity::One, "color"},
    {"cell", 0, OptionArity::One},
    {"cell-filter", 0, OptionArity::One},
    {"length", 0, OptionArity::One},
    {"order", 0, OptionArity::One},
    {"top", 0, OptionArity::One},
    {"format", 0, OptionArity::One},
    {"engine", 0, OptionArity::One},
    {"rank", 0, OptionArity::One},
    {"leaves", 0, OptionArity::One},
    {"help", 'h', OptionArity::None},
    {"version", 'V', OptionArity::None},
};

constexpr ProgramInfo kProgram{
    "tavrin-solve",
    "Usage: tavrin-solve [OPTION]... RACK\n"
    "Lists the moves a rack of tiles can play on a board, best first.\n"
    "\n"
    "Options:\n"
    "  --dict FILE          the word list, one word per line (default: the shipped list)\n"
    "  --board FILE.qwr     the board file, - for standard input (default: an empty board)\n"
    "  --colour 0|1|2       the player's tile colour: 0 blue, 1 orange-red, 2 pink\n"
    "  --cell ROW,COL       the selected cell, counted from 0 (default: 7,7)\n"
    "  --cell-filter start|end|use|all\n"
    "                       words that start at, end at or use the selected cell, or all\n"
    "  --length 2|3|4|5|6|7|8|9+|all\n"
    "                       only words of this length\n"
    "  --order score|slot   best first (default), or the collection's own order\n"
    "  --top N              at most N moves\n"
    "  --format text|tsv|json\n"
    "                       an aligned table (default), tab-separated fields, or JSON\n"
    "  --engine fast|reference\n"
    "                       the indexed search (default) or the word-by-word one\n"
    "  --rank score|equity  keep and order moves by their score (default), or by score and\n"
    "                       leave: the total plus what the tiles left on the rack are worth\n"
    "  --leaves FILE        the leave values for --rank equity (default: the shipped leaves.dat)\n"
    "  -h, --help           show this text and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "Arguments:\n"
    "  RACK                 up to 8 tiles: letters, and ? for a blank\n"
    "\n"
    "Exit status:\n"
    "  0 on success; 2 on bad usage or a word list or board file that cannot be read.\n"};

}  // namespace

std::span<const OptionSpec> SolveOptionSpecs()
{
    return kSpecs;
}

const ProgramInfo& SolveProgram()
{
    return kProgram;
}

bool ReadSolveOptions(const ParsedCommandLine& parsed, SolveOptions& options, std::string& error)
{
    for (const ParsedOption& option : parsed.options) {
        const std::string_view name = option.name;
        if (name == "help" || name == "version")
            continue;
        const std::string& value = option.values.front();
        bool ok = true;
        if (const std::optional<bool> filter = ReadListFilterOption(name, value, options.filters)) {
            ok = *filter;
        } else if (name == "dict") {
            options.dictionaryPath = value;
            ok = !value.empty();
        } else if (name == "board") {
            options.boardPath = value;
            ok = !value.empty();
        } else if (name == "colour") {
            int colour = 0;
            ok = ParseBoundedNumber(value, 0, 2, colour);
            options.playerColour = colour;
        } else if (name == "order") {
            ok = value == "score" || value == "slot";
            options.order = value == "slot" ? OutputOrder::Slot : OutputOrder::Score;
        } else if (name == "top") {
            int top = 0;
            ok = ParseBoundedNumber(value, 0, 1000000, top);
            options.top = top;
        } else if (name == "format") {
            ok = value == "text" || value == "tsv" || value == "json";
            options.format = value == "json" ? OutputFormat::Json : value == "tsv" ? OutputFormat::Tsv : OutputFormat::Text;
        } else if (name == "engine") {
            ok = value == "fast" || value == "reference";
            options.engine = value == "reference" ? SearchEngine::Reference : SearchEngine::Fast;
        } else if (name == "rank") {
            ok = value == "score" || value == "equity";
            options.rankByEquity = value == "equity";
        } else if (name == "leaves") {
            options.leavesPath = value;
            ok = !value.empty();
        }
        if (!ok) {
            error = "bad value \"" + value + "\" for " + option.spelling;
            return false;
        }
    }
    if (parsed.operands.empty()) {
        error = "no rack given";
        return false;
    }
    if (parsed.operands.size() > 1) {
        error = "only one rack may be given (\"" + parsed.operands[1] + "\" is extra)";
        return false;
    }
    return NormaliseRack(parsed.operands.front(), options.rack, error);
}
