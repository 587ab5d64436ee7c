// tavrin-solve: board file + rack + word list in, the moves the window would list out.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "programs/tavrin-solve/ResultWriter.h"
#include "programs/tavrin-solve/SolveOptions.h"
#include "common/CommandLine.h"
#include "common/InputFile.h"
#include "common/ProgramStart.h"
#include "dictionary/Dictionary.h"
#include "solver/BoardCombinationBag.h"
#include "solver/LeaveValues.h"
#include "solver/ResultText.h"
#include "solver/SearchSetup.h"
#include "solver/WordListCache.h"

namespace {

// Writes the message to standard error behind the program's name and returns kUsageExitCode. It
// serves the failures that come after the options were read, such as the dictionary, the board
// file and the leave values, so they share one exit code.
int Fail(const std::string& message)
{
    std::cerr << "tavrin-solve: " << message << '\n';
    return kUsageExitCode;
}

// Both orders list slots through the same cell, length, row and column filters. A top limit then
// cuts the list at that many. With 12 slots listed and a top of 5, the first five are kept.
// Without a top, or with fewer slots than it, the whole list stays.
std::vector<int> OrderedSlots(const CBoardCombinationBag& bag, const SolveOptions& options)
{
    const ListFilters& f = options.filters;
    std::vector<int> slots = options.order == OutputOrder::Score
        ? ListedSlotsByScore(bag, f.cellFilter, f.lengthFilter, f.selectedRow, f.selectedCol)
        : ListedSlots(bag, f.cellFilter, f.lengthFilter, f.selectedRow, f.selectedCol);
    if (options.top && slots.size() > static_cast<std::size_t>(*options.top))
        slots.resize(static_cast<std::size_t>(*options.top));
    return slots;
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo& program = SolveProgram();
    ParsedCommandLine parsed;
    const std::vector<std::string> arguments = StartProgram(argc, argv);
    // A set result ends the run with that exit code. Only an empty one goes on to read the
    // options.
    if (const auto done = ParseProgramArguments(arguments, program, parsed, std::cout, std::cerr))
        return *done;
    std::string error;
    SolveOptions options;
    if (!ReadSolveOptions(parsed, options, error))
        return ReportUsageError(program, error, std::cerr);

    // The words and their index come ready from the user's cache when it holds this list.
    SearchSetup setup;
    if (!SetUpSearch(options.dictionaryPath, WordListCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
                     setup, error))
        return Fail(error);
    // Names the file for the skipped-lines message. Without a path option, that is the word list's
    // default file.
    const std::string dictionaryPath =
        options.dictionaryPath.empty() ? setup.words->DefaultFilePath() : options.dictionaryPath;
    if (const std::string skipped = SkippedLinesText(dictionaryPath, setup.words->SkippedLines(), setup.words->Spelling()); !skipped.empty())
        std::cerr << "tavrin-solve: " << skipped << '\n';

    CQwertyBoard& board = *setup.board;
    // With no board path the board stays as SetUpSearch made it. A file larger than
    // kMaxBoardFileBytes or one that cannot be read ends the run. Lines the board loader skipped
    // are only reported.
    if (!options.boardPath.empty()) {
        std::string text;
        const InputRead read = ReadInput(options.boardPath, std::cin, kMaxBoardFileBytes, text);
        if (read == InputRead::TooLarge)
            return Fail(TooLargeInputText(options.boardPath, kMaxBoardFileBytes, "board file"));
        if (read != InputRead::Read)
            return Fail("File could not be opened: " + options.boardPath);
        const BoardFileReport report = LoadBoardText(board, text);
        if (const std::string skipped = SkippedBoardLinesText(report); !skipped.empty())
            std::cerr << "tavrin-solve: " << options.boardPath << ": " << skipped << '\n';
    }
    // Without a colour option, -1 is passed. Whenever TileColourOfNumber gives nothing, the board
    // keeps its own player colour.
    if (const std::optional<TileColour> colour = TileColourOfNumber(options.playerColour.value_or(-1)))
        board.m_nPlayerColour = *colour;

    CBoardCombinationBag& bag = *setup.results;
    bag.SetSearchEngine(options.engine);
    // The leave values live in main's scope, so the pointer handed to SetLeaveRanking stays valid
    // through the search and the writing of results.
    LeaveValues leaves;
    if (options.rankByEquity) {
        if (!LoadLeaveValues(options.leavesPath, leaves, error))
            return Fail(error);
        bag.SetLeaveRanking(&leaves);
    }

    // Only the search is timed, not loading or writing.
    const auto started = std::chrono::steady_clock::now();
    bag.Search(BoardSnapshot::FromBoard(board), options.rack.c_str());
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();

    WriteResults(std::cout, bag, OrderedSlots(bag, options), options.format);
    std::cerr << FoundStatusText(bag.m_nFound, elapsedMs) << '\n';
    // The status line goes to standard error, so standard output holds only the results in the
    // chosen format. The exit code is 1 when writing them failed.
    return std::cout.good() ? 0 : 1;
}
