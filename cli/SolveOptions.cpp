/*
 * Turns the solver's command-line arguments into SolveOptions, checking each value against fixed
 * ranges and word lists. One pass walks the arguments: options start with "--" and take their
 * value after "=" or from the next argument, and any other argument is the rack, of which exactly
 * one is required. The filters are stored as indices: the cell filter as the position of its name,
 * the length filter as the length minus 2 with two special values above that. The first bad
 * argument ends the parse with a one-line error.
 */
#include "cli/SolveOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ParseInt(const std::string& text, int low, int high, int& value)
{
    // At most nine digits keeps atoi within int range (999999999 fits); digits only, so signs and
    // spaces fail, though leading zeros pass ("007" is 7).
    if (text.empty() || text.size() > 9)
        return false;
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

bool ParseCell(const std::string& text, SolveOptions& options)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    // Both parts must be 0..14, as in "7,7"; the row is stored before the column is checked.
    return ParseInt(text.substr(0, comma), 0, 14, options.selectedRow)
        && ParseInt(text.substr(comma + 1), 0, 14, options.selectedCol);
}

bool ParseCellFilter(const std::string& text, int& filter)
{
    static const char* const kNames[] = {"start", "end", "use", "all"};
    // The filter is the name's position: start 0, end 1, use 2, all 3.
    for (int i = 0; i < 4; ++i)
        if (text == kNames[i]) {
            filter = i;
            return true;
        }
    return false;
}

bool ParseLengthFilter(const std::string& text, int& filter)
{
    if (text == "all") {
        filter = 8;
        return true;
    }
    if (text == "9+") {
        filter = 7;
        return true;
    }
    int length = 0;
    if (!ParseInt(text, 2, 8, length))
        return false;
    // "2" gives 0 up to "8" giving 6, "9+" gives 7 and "all" 8; a plain "9" fails because only
    // 2..8 pass.
    filter = length - 2;
    return true;
}

// The rack box's rules: at most 8 characters, letters (lowered) and "?" for a blank.
bool NormaliseRack(const std::string& text, std::string& rack, std::string& error)
{
    // The limit counts the raw text's characters before any of them is checked.
    if (text.size() > 8) {
        error = "rack \"" + text + "\" has more than 8 tiles";
        return false;
    }
    rack.clear();
    for (char ch : text) {
        // Upper-case ASCII letters are lowered by offset, so "AB?" becomes "ab?".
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

}  // namespace

const char* SolveUsage()
{
    return "usage: tavrin-solve [--dict FILE] [--board FILE.qwr] [--colour 0|1|2] [--cell ROW,COL]\n"
           "                    [--cell-filter start|end|use|all] [--length 2|3|4|5|6|7|8|9+|all]\n"
           "                    [--order score|slot] [--top N] [--format text|tsv|json]\n"
           "                    [--engine fast|reference] RACK\n"
           "RACK: up to 8 letters, ? for a blank. Cells are counted from 0.\n";
}

bool ParseSolveOptions(const std::vector<std::string>& arguments, SolveOptions& options, std::string& error)
{
    bool haveRack = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments starting with "--" split at "=", so "--top=5" gives name "--top" and
        // value "5".
        if (name.rfind("--", 0) == 0) {
            const auto equals = name.find('=');
            if (equals != std::string::npos) {
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
                inlineValue = true;
            }
        }
        // Help returns at once, before a rack is required, and the arguments after it are not
        // read; "--help=x" also counts as help.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return true;
        }
        // A lone "--" and one-dash words such as "-x" are not options, so they reach NormaliseRack
        // as a rack and fail there.
        const bool isOption = name.size() > 2 && name.rfind("--", 0) == 0;
        if (!isOption) {
            if (haveRack) {
                error = "only one rack may be given (\"" + name + "\" is extra)";
                return false;
            }
            if (!NormaliseRack(name, options.rack, error))
                return false;
            haveRack = true;
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--dict --top" makes "--top"
            // the dictionary path.
            value = arguments[++i];
        }
        bool ok = true;
        if (name == "--dict") {
            options.dictionaryPath = value;
            ok = !value.empty();
        } else if (name == "--board") {
            options.boardPath = value;
            ok = !value.empty();
        } else if (name == "--colour" || name == "--color") {
            int colour = 0;
            ok = ParseInt(value, 0, 2, colour);
            options.playerColour = colour;
        } else if (name == "--cell") {
            ok = ParseCell(value, options);
        } else if (name == "--cell-filter") {
            ok = ParseCellFilter(value, options.cellFilter);
        } else if (name == "--length") {
            ok = ParseLengthFilter(value, options.lengthFilter);
        } else if (name == "--order") {
            // The check and the choice are separate: any other value still selects Score, but sets
            // ok false, which ends the parse.
            ok = value == "score" || value == "slot";
            options.order = value == "slot" ? OutputOrder::Slot : OutputOrder::Score;
        } else if (name == "--top") {
            int top = 0;
            ok = ParseInt(value, 0, 1000000, top);
            options.top = top;
        } else if (name == "--format") {
            ok = value == "text" || value == "tsv" || value == "json";
            options.format = value == "json" ? OutputFormat::Json : value == "tsv" ? OutputFormat::Tsv : OutputFormat::Text;
        } else if (name == "--engine") {
            ok = value == "fast" || value == "reference";
            options.engine = value == "reference" ? SearchEngine::Reference : SearchEngine::Fast;
        } else {
            error = "unknown option " + name;
            return false;
        }
        if (!ok) {
            error = "bad value \"" + value + "\" for " + name;
            return false;
        }
    }
    // The rack is checked only after the loop, so it may stand anywhere among the options.
    if (!haveRack) {
        error = "no rack given";
        return false;
    }
    return true;
}
