/*
 * Describes tavrin-play's command line and reads it into PlayOptions. Each entry of the option
 * table pairs a spec (long name, short letter or 0, arity, alias, value placeholder, help text)
 * with a reader that stores the value into one PlayOptions field. The cell, cell-filter and length
 * entries all write into the same filters member, each through its own parser. The specs alone
 * feed the program's description, and ReadPlayOptions runs the whole table over the parsed
 * arguments, then refuses any operand, since the program takes none.
 */
#include "programs/tavrin-play/PlayOptions.h"

#include "common/OptionTable.h"
#include "settings/SettingsModel.h"

namespace {

// Upper bound for --turns. The reader accepts 1 through this bound, so the struct's default of 0
// (the current turn only) can come only from leaving the option out.
constexpr int kMaxTurns = 100000;

// The --rank words map to rankByEquity: "score" stores false and "equity" stores true.
constexpr OptionChoice<bool> kRankings[] = {{"score", false}, {"equity", true}};

using Option = ProgramOption<PlayOptions>;
// Shorthand for the options that take exactly one value.
constexpr OptionArity kValue = OptionArity::One;

// Each reader names the field it fills as a template argument. Bounded readers reject values
// outside their range, so clickDelayMs and turns stay within their limits whatever the user types.
constexpr Option kOptions[] = {
    {{"dict", 0, kValue, {}, "FILE", "the word list, one word per line (default: the shipped list)"},
     ReadNonEmptyText<&PlayOptions::dictionaryPath>},
    {{"cell", 0, kValue, {}, "ROW,COL", "the selected cell, counted from 0 (default: 7,7)"},
     ReadWith<&PlayOptions::filters, ParseCellOption>},
    {{"cell-filter", 0, kValue, {}, "start|end|use|all", "play only words that start at, end at or use the selected cell"},
     ReadWith<&PlayOptions::filters, ParseCellFilterOption>},
    {{"length", 0, kValue, {}, "2|3|4|5|6|7|8|9+|all", "play only words of this length"},
     ReadWith<&PlayOptions::filters, ParseLengthOption>},
    {{"turns", 0, kValue, {}, "N",
      "play N turns, waiting for each of the player's turns as automatic\n"
      "mode does (default: play the current turn at once)"},
     ReadBoundedNumber<&PlayOptions::turns, 1, kMaxTurns>},
    {{"play-again", 0, OptionArity::None, {}, {}, "between games, answer the game's prompts to play on"},
     ReadSwitch<&PlayOptions::playAgain>},
    {{"dry-run", 0, OptionArity::None, {}, {}, "show the move that would be played, and play nothing"},
     ReadSwitch<&PlayOptions::dryRun>},
    {{"click-delay", 0, kValue, {}, "MS", "pause after each placed tile, 0 to 3000 (default: 0)"},
     ReadBoundedNumber<&PlayOptions::clickDelayMs, 0, kMaxClickDelayMs>},
    {{"title", 0, kValue, {}, "TEXT",
      "play the game window whose title holds TEXT, in any letter case\n"
      "(default: the first found, as the window's game list shows it)"},
     ReadNonEmptyText<&PlayOptions::title>},
    {{"rank", 0, kValue, {}, "score|equity",
      "play the best move by score (default), or by score and leave: the\n"
      "total plus what the tiles left on the rack are worth"},
     ReadChoice<&PlayOptions::rankByEquity, kRankings>},
    {kHelpOption},
    {kVersionOption},
};
// The specs without their readers, passed to DescribeProgram for the help and the parser.
constexpr auto kSpecs = OptionSpecsOf(kOptions);

}  // namespace

// Built on the first call as a function-local static; later calls return the same object.
const ProgramInfo& PlayProgram()
{
    static const ProgramInfo program = DescribeProgram(
        "tavrin-play", kSpecs,
        {"[OPTION]...",
         "Finds the game table on the desktop, reads its board and rack, and plays the best move\n"
         "with the mouse, as the window's scan, solve and play buttons do.\n",
         "\n"
         "Each step prints one status line; the first names the game window played, and the next the\n"
         "other game windows open, if any. A move the game refuses is taken back and the next one\n"
         "tried. Moving the mouse while a move is played stops the program and leaves the tiles laid;\n"
         "Ctrl+C, a termination request or a hang-up stops it after taking them back.\n"
         "\n"
         "Exit status:\n"
         "  0 when every turn asked for was played (or, with --dry-run, shown); 1 when no game,\n"
         "  no readable board or no move was found, or the play was refused or stopped; 2 on bad\n"
         "  usage or a word list that cannot be read.\n"});
    return program;
}

// Reads the table's options first, so an option error is reported before a stray operand.
bool ReadPlayOptions(const ParsedCommandLine& parsed, PlayOptions& options, std::string& error)
{
    if (!ReadProgramOptions(parsed, kOptions, options, error))
        return false;
    // The program takes no operands. Only the first one is named, e.g. "tavrin-play foo bar"
    // reports "foo".
    if (!parsed.operands.empty()) {
        error = "unexpected argument \"" + parsed.operands.front() + "\"";
        return false;
    }
    return true;
}
