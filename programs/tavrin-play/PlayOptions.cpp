#include "programs/tavrin-play/PlayOptions.h"

#include "settings/SettingsModel.h"

namespace {

constexpr int kMaxTurns = 100000;

constexpr OptionSpec kSpecs[] = {
    {"dict", 0, OptionArity::One},
    {"cell", 0, OptionArity::One},
    {"cell-filter", 0, OptionArity::One},
    {"length", 0, OptionArity::One},
    {"turns", 0, OptionArity::One},
    {"play-again", 0, OptionArity::None},
    {"dry-run", 0, OptionArity::None},
    {"click-delay", 0, OptionArity::One},
    {"title", 0, OptionArity::One},
    {"rank", 0, OptionArity::One},
    {"help", 'h', OptionArity::None},
    {"version", 'V', OptionArity::None},
};

constexpr ProgramInfo kProgram{
    "tavrin-play",
    "Usage: tavrin-play [OPTION]...\n"
    "Finds the game table on the desktop, reads its board and rack, and plays the best move\n"
    "with the mouse, as the window's scan, solve and play buttons do.\n"
    "\n"
    "Options:\n"
    "  --dict FILE          the word list, one word per line (default: the shipped list)\n"
    "  --cell ROW,COL       the selected cell, counted from 0 (default: 7,7)\n"
    "  --cell-filter start|end|use|all\n"
    "                       play only words that start at, end at or use the selected cell\n"
    "  --length 2|3|4|5|6|7|8|9+|all\n"
    "                       play only words of this length\n"
    "  --turns N            play N turns, waiting for each of the player's turns as automatic\n"
    "                       mode does (default: play the current turn at once)\n"
    "  --play-again         between games, answer the game's prompts to play on\n"
    "  --dry-run            show the move that would be played, and play nothing\n"
    "  --click-delay MS     pause after each placed tile, 0 to 3000 (default: 0)\n"
    "  --title TEXT         play the game window whose title holds TEXT, in any letter case\n"
    "                       (default: the first found, as the window's game list shows it)\n"
    "  --rank score|equity  play the best move by score (default), or by score and leave: the\n"
    "                       total plus what the tiles left on the rack are worth\n"
    "  -h, --help           show this text and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "Each step prints one status line; the first names the game window played, and the next the\n"
    "other game windows open, if any. A move the game refuses is taken back and the next one\n"
    "tried. Moving the mouse while a move is played stops the program and leaves the tiles laid;\n"
    "Ctrl+C, a termination request or a hang-up stops it after taking them back.\n"
    "\n"
    "Exit status:\n"
    "  0 when every turn asked for was played (or, with --dry-run, shown); 1 when no game,\n"
    "  no readable board or no move was found, or the play was refused or stopped; 2 on bad\n"
    "  usage or a word list that cannot be read.\n"};

}  // namespace

std::span<const OptionSpec> PlayOptionSpecs()
{
    return kSpecs;
}

const ProgramInfo& PlayProgram()
{
    return kProgram;
}

bool ReadPlayOptions(const ParsedCommandLine& parsed, PlayOptions& options, std::string& error)
{
    for (const ParsedOption& option : parsed.options) {
        const std::string_view name = option.name;
        if (name == "help" || name == "version")
            continue;
        if (name == "play-again") {
            options.playAgain = true;
            continue;
        }
        if (name == "dry-run") {
            options.dryRun = true;
            continue;
        }
        const std::string& value = option.values.front();
        bool ok = true;
        if (const std::optional<bool> filter = ReadListFilterOption(name, value, options.filters)) {
            ok = *filter;
        } else if (name == "dict") {
            options.dictionaryPath = value;
            ok = !value.empty();
        } else if (name == "turns") {
            ok = ParseBoundedNumber(value, 1, kMaxTurns, options.turns);
        } else if (name == "click-delay") {
            ok = ParseBoundedNumber(value, 0, kMaxClickDelayMs, options.clickDelayMs);
        } else if (name == "title") {
            options.title = value;
            ok = !value.empty();
        } else if (name == "rank") {
            ok = value == "score" || value == "equity";
            options.rankByEquity = value == "equity";
        }
        if (!ok) {
            error = "bad value \"" + value + "\" for " + option.spelling;
            return false;
        }
    }
    if (!parsed.operands.empty()) {
        error = "unexpected argument \"" + parsed.operands.front() + "\"";
        return false;
    }
    return true;
}
