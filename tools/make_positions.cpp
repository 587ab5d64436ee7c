// make-positions: plays a seeded two-player game with the solver choosing every move, and
// writes the board and the rack of the player to move as fixed positions for benchmarks.
//
// The same options give the same files with any standard library: the tile bag is shuffled
// with std::mt19937, whose output the standard fixes, and our own uniform draw instead of the
// library's distributions and std::shuffle, whose algorithms it leaves open.

#include <cctype>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/AtomicFile.h"
#include "common/CommandLine.h"
#include "common/OptionTable.h"
#include "solver/SearchSetup.h"

namespace {

constexpr int kRackSize = CBoardCombinationBag::kMaxRack;
constexpr int kBonusSquares = 8;
constexpr int kExitFailure = 1;

// English letter counts, 100 tiles with the two blanks; "q" is the Qu tile.
constexpr struct { char letter; int count; } kTileCounts[] = {
    {'e', 12}, {'a', 9}, {'i', 9}, {'o', 8}, {'n', 6}, {'r', 6}, {'t', 6}, {'l', 4}, {'s', 4}, {'u', 4},
    {'d', 4},  {'g', 3}, {'b', 2}, {'c', 2}, {'m', 2}, {'p', 2}, {'f', 2}, {'h', 2}, {'v', 2}, {'w', 2},
    {'y', 2},  {'k', 1}, {'j', 1}, {'x', 1}, {'q', 1}, {'z', 1}, {'?', 2},
};

struct Options
{
    std::string dictionaryPath;
    std::string boardPath;
    std::string rackPath;
    int tiles = 0;  // 0: not given
    std::optional<std::uint32_t> seed;
    std::optional<int> blanks;
};

template <typename T>
bool ParseNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ReadTiles(const ParsedOption& option, Options& options, std::string& error)
{
    int number = 0;
    if (!ParseNumber(option.values.front(), number) || number < 1 || number > CQwertyBoard::kCells)
        return error = "--tiles wants a number from 1 to 225", false;
    options.tiles = number;
    return true;
}

bool ReadSeed(const ParsedOption& option, Options& options, std::string& error)
{
    std::uint32_t seed = 0;
    if (!ParseNumber(option.values.front(), seed))
        return error = "--seed wants a number from 0 to 4294967295", false;
    options.seed = seed;
    return true;
}

bool ReadBlanks(const ParsedOption& option, Options& options, std::string& error)
{
    int number = 0;
    if (!ParseNumber(option.values.front(), number) || number < 0 || number > kRackSize)
        return error = "--blanks wants a number from 0 to 8", false;
    options.blanks = number;
    return true;
}

constexpr ProgramOption<Options> kOptions[] = {
    {{"tiles", 0, OptionArity::One, {}, "N", "play until the board holds at least N tiles (required)"}, ReadTiles},
    {{"seed", 0, OptionArity::One, {}, "S", "the game's seed (required)"}, ReadSeed},
    {{"out", 0, OptionArity::One, {}, "FILE.qwr", "where to write the board (required)"},
     ReadText<&Options::boardPath>},
    {{"rack-out", 0, OptionArity::One, {}, "FILE", "where to write the rack"}, ReadText<&Options::rackPath>},
    {{"blanks", 0, OptionArity::One, {}, "K", "exactly K blanks on the rack"}, ReadBlanks},
    {{"dict", 0, OptionArity::One, {}, "FILE", "the word list (default: the shipped list)"},
     ReadText<&Options::dictionaryPath>},
    {kHelpOption},
    {kVersionOption},
};
constexpr auto kSpecs = OptionSpecsOf(kOptions);

bool ReadOptions(const ParsedCommandLine& parsed, Options& options, std::string& error)
{
    if (!parsed.operands.empty()) {
        error = "unexpected argument " + parsed.operands.front();
        return false;
    }
    if (!ReadProgramOptions(parsed, kOptions, options, error))
        return false;
    if (options.tiles == 0 || !options.seed || options.boardPath.empty()) {
        error = "--tiles, --seed and --out are required";
        return false;
    }
    return true;
}

// Uniform in [0, bound), bound > 0: draws that fall in the uneven top part of the 32-bit range
// are thrown back, so every value is equally likely.
std::uint32_t UniformBelow(std::mt19937& random, std::uint32_t bound)
{
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % bound;
    for (;;) {
        const std::uint64_t draw = random();
        if (draw < limit)
            return static_cast<std::uint32_t>(draw % bound);
    }
}

std::string ShuffledBag(std::mt19937& random)
{
    std::string bag;
    for (const auto& tile : kTileCounts)
        bag.append(static_cast<std::size_t>(tile.count), tile.letter);
    // Fisher-Yates, from the back.
    for (std::size_t i = bag.size() - 1; i > 0; --i)
        std::swap(bag[i], bag[UniformBelow(random, static_cast<std::uint32_t>(i + 1))]);
    return bag;
}

struct Game
{
    std::string bag;
    std::size_t nextTile = 0;
    std::string racks[2];
    int tilesOnBoard = 0;
    int moves = 0;
    int passes = 0;

    void Refill(std::string& rack)
    {
        while (rack.size() < static_cast<std::size_t>(kRackSize) && nextTile < bag.size())
            rack += bag[nextTile++];
    }
};

// The highest total; among equals the earliest slot.
int BestSlot(const CBoardCombinationBag& bag)
{
    int best = -1;
    for (int slot = 0; slot < bag.m_nStored; ++slot)
        if (best < 0 || bag.m_aRecords[static_cast<std::size_t>(slot)].Total() >
                            bag.m_aRecords[static_cast<std::size_t>(best)].Total())
            best = slot;
    return best;
}

// Lays the record's tiles in the player's colour and takes them off the rack; a blank's letter
// goes on the board in lower case like any other. False when the record does not match the
// board or the rack.
bool PlayRecord(CQwertyBoard& board, const CBoardCombination& record, TileColour colour, std::string& rack, int& tilesOnBoard)
{
    for (int i = 0; i < record.m_nPlaced; ++i) {
        const char placed = record.m_szPlaced[i];
        const std::ptrdiff_t cell = record.m_apCell[i] - board.m_aLetter.data();
        if (cell < 0 || cell >= CQwertyBoard::kCells)
            return false;
        const bool fromBlank = std::isupper(static_cast<unsigned char>(placed)) != 0;
        const std::size_t taken = rack.find(fromBlank ? '?' : placed);
        if (taken == std::string::npos)
            return false;
        rack.erase(taken, 1);
        board.m_aLetter[static_cast<std::size_t>(cell)] = std::tolower(static_cast<unsigned char>(placed));
        board.m_aColour[static_cast<std::size_t>(cell)] = colour;
        ++tilesOnBoard;
    }
    return true;
}

bool IsTile(const CQwertyBoard& board, int row, int col)
{
    if (row < 0 || row >= CQwertyBoard::kSize || col < 0 || col >= CQwertyBoard::kSize)
        return false;
    return std::isalpha(board.m_aLetter[static_cast<std::size_t>(CQwertyBoard::CellIndex(row, col))]) != 0;
}

// Bonus squares go on empty cells beside tiles, where the next moves can reach them.
void MarkBonusSquares(CQwertyBoard& board, std::mt19937& random)
{
    std::vector<int> candidates;
    for (int row = 0; row < CQwertyBoard::kSize; ++row)
        for (int col = 0; col < CQwertyBoard::kSize; ++col)
            if (!IsTile(board, row, col) && (IsTile(board, row - 1, col) || IsTile(board, row + 1, col) ||
                                             IsTile(board, row, col - 1) || IsTile(board, row, col + 1)))
                candidates.push_back(CQwertyBoard::CellIndex(row, col));
    for (int marked = 0; marked < kBonusSquares && !candidates.empty(); ++marked) {
        const std::size_t pick = UniformBelow(random, static_cast<std::uint32_t>(candidates.size()));
        board.m_aBonus[static_cast<std::size_t>(candidates[pick])] = 1;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

// Extra blanks become the bag's next letters (or "e" once it is dry); missing ones replace
// the rack's last letters.
void ForceBlanks(std::string& rack, int wanted, const Game& game)
{
    int blanks = 0;
    std::size_t nextTile = game.nextTile;
    for (char& tile : rack) {
        if (tile != '?')
            continue;
        if (blanks < wanted) {
            ++blanks;
            continue;
        }
        while (nextTile < game.bag.size() && game.bag[nextTile] == '?')
            ++nextTile;
        tile = nextTile < game.bag.size() ? game.bag[nextTile++] : 'e';
    }
    for (std::size_t i = rack.size(); i > 0 && blanks < wanted; --i)
        if (rack[i - 1] != '?') {
            rack[i - 1] = '?';
            ++blanks;
        }
}

int Fail(const std::string& message, int code = kExitFailure)
{
    std::cerr << "make-positions: " << message << '\n';
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo program = DescribeProgram(
        "make-positions", kSpecs,
        {"--tiles N --seed S --out FILE.qwr [OPTION]...",
         "Plays from an empty board until it holds at least N tiles and the owner of the start\n"
         "cell is to move; writes the board, and that player's rack.\n"});
    Options options;
    ParsedCommandLine parsed;
    if (const auto done = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc), program, parsed,
                                                std::cout, std::cerr))
        return *done;
    std::string error;
    if (!ReadOptions(parsed, options, error))
        return ReportUsageError(program, error, std::cerr);

    // No cache: a developer tool run now and then.
    SearchSetup setup;
    if (!SetUpSearch(options.dictionaryPath, "", setup, error))
        return Fail(error);
    CQwertyBoard* const board = setup.board.get();
    CBoardCombinationBag* const results = setup.results.get();

    std::mt19937 random(*options.seed);
    Game game;
    game.bag = ShuffledBag(random);
    game.Refill(game.racks[0]);
    game.Refill(game.racks[1]);

    // Stop only on the turn of the start cell's owner: loading a board file gives the player
    // that colour, so the file alone says who is to move.
    int player = 0;
    int passesInARow = 0;
    for (;; player ^= 1) {
        const bool started = IsTile(*board, CQwertyBoard::kSize - 1, 0);
        if (started && game.tilesOnBoard >= options.tiles && board->m_aColour[CQwertyBoard::kStartCell] == kAllTileColours[player])
            break;
        if (passesInARow >= 2)
            return Fail("the game stalled at " + std::to_string(game.tilesOnBoard) + " tiles");
        std::string& rack = game.racks[player];
        board->m_nPlayerColour = kAllTileColours[player];
        results->Reset();
        results->Search(BoardSnapshot::FromBoard(*board), rack.c_str());
        const int best = BestSlot(*results);
        if (best < 0) {
            ++passesInARow;
            ++game.passes;
            continue;
        }
        passesInARow = 0;
        if (!PlayRecord(*board, results->m_aRecords[static_cast<std::size_t>(best)], kAllTileColours[player], rack, game.tilesOnBoard))
            return Fail("a found move does not fit the board or the rack");
        game.Refill(rack);
        ++game.moves;
    }

    board->m_nPlayerColour = kAllTileColours[player];
    MarkBonusSquares(*board, random);
    for (int cell = 0; cell < CQwertyBoard::kCells; ++cell)
        if (!std::isalpha(board->m_aLetter[static_cast<std::size_t>(cell)]))
            board->m_aColour[static_cast<std::size_t>(cell)] = kAllTileColours[player];

    std::string rack = game.racks[player];
    if (options.blanks)
        ForceBlanks(rack, *options.blanks, game);

    if (!SaveBoardFile(*board, options.boardPath))
        return Fail("File could not be written: " + options.boardPath);
    if (!options.rackPath.empty() && !WriteFileAtomically(options.rackPath, rack + "\n"))
        return Fail("File could not be written: " + options.rackPath);

    std::cout << options.boardPath << ": " << game.tilesOnBoard << " tiles after " << game.moves << " moves and "
              << game.passes << " passes, colour " << player << " to move, rack \"" << rack << "\", "
              << game.bag.size() - game.nextTile << " tiles left in the bag\n";
    return 0;
}
