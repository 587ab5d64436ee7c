// qwerty-table: the simulated game table. Deals a game from a seed and plays a number of turns;
// then either writes the picture of its client area, serves the table as a web page, or shows
// the table as a window that takes the mouse; an opponent plays back.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/CommandLine.h"
#include "common/DataFiles.h"
#include "common/ProgramStart.h"
#include "dictionary/Dictionary.h"
#include "platform/sim/TableHost.h"
#include "screen/ImageFiles.h"
#include "table/QwertyTable.h"
#include "programs/qwerty-table/TableOptions.h"
#include "programs/qwerty-table/TablePicture.h"
#include "table/TableSession.h"
#ifdef TP_TABLE_SERVER
#include "programs/qwerty-table/web/TableServer.h"
#endif
#ifdef TP_TABLE_WINDOW_WIN32
#include "programs/qwerty-table/TableWindowWin32.h"
#elif defined(TP_TABLE_WINDOW)
#include "programs/qwerty-table/TableWindow.h"
#endif

namespace {

// Reports a failure after the options are read, prefixed with the program's name on standard
// error; every such failure exits with 2.
int Fail(const std::string& message)
{
    std::cerr << "qwerty-table: " << message << '\n';
    return 2;
}

// Colour before the turns, so that the tiles played carry it; the rack after them.
bool ArrangeTable(CQwertyTable& table, const TableOptions& options, std::string& error)
{
    // A colour number that TileColourOfNumber does not map to any colour leaves the table's own
    // colour unchanged.
    if (const std::optional<TileColour> colour = TileColourOfNumber(options.colour))
        table.SetUserColour(*colour);
    // Refused words are registered before any move is played.
    for (const std::string& word : options.refused)
        table.RefuseWord(word);
    PlayMoves(table, options.moves);
    // The rack is set after the moves, from whatever tiles remain in the bag. When they cannot
    // make it, the comma expression sets the error and returns false in one statement.
    if (options.rackGiven && !table.SetUserRack(options.rack))
        return error = "the bag has not the tiles for --rack " + options.rack, false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo& program = TableProgram();
    ParsedCommandLine parsed;
    const std::vector<std::string> arguments = StartProgram(argc, argv);
    // A value here means the run already ended while parsing (help, version or a parse error), and
    // that value is the exit code.
    if (const auto done = ParseProgramArguments(arguments, program, parsed, std::cout, std::cerr))
        return *done;
    std::string error;
    TableOptions options;
    if (!ReadTableOptions(parsed, options, error))
        return ReportUsageError(program, error, std::cerr);
#ifndef TP_TABLE_SERVER
    // Builds that lack a mode refuse it here, before the dictionary is loaded, so no time is spent
    // on a run that cannot happen.
    if (options.serve)
        return Fail("this build has no web server (built without cpp-httplib)");
#endif
#ifndef TP_TABLE_WINDOW
    if (options.screenshotPath.empty() && !options.serve)
        return Fail("this build has no table window (logic only): give --screenshot FILE.png");
#endif

    // --dict, when given, overrides the data file found on the program's search path.
    auto words = std::make_unique<CDictionary>(FindDataFile(ProgramDataSearch(), "dictionary.dat"));
    const std::string path = options.dictionaryPath.empty() ? words->DefaultFilePath() : options.dictionaryPath;
    if (!words->LoadFile(path))
        return Fail("Can't read dictionary: " + path);
    // Lines the dictionary skipped produce only a warning; the run goes on with the words that
    // were read.
    if (const std::string skipped = SkippedLinesText(path, words->SkippedLines(), words->Spelling()); !skipped.empty())
        std::cerr << "qwerty-table: " << skipped << '\n';
    words->SortBuckets();

    // The table keeps a reference to the dictionary, and the host and server keep references to
    // the table; both live until main returns.
    auto table = std::make_unique<CQwertyTable>(*words, options.seed, options.players);
    if (!ArrangeTable(*table, options, error))
        return Fail(error);
    CTableHost host(*table, options.opponentDelayMs);
    host.SetStateFile(options.statePath);
    host.SetScale(options.scale);
    // The state is written once before any mode starts, so a state path that cannot be written
    // stops the run at once with exit code 2.
    if (!host.SaveState())
        return Fail("cannot write " + options.statePath);

#ifdef TP_TABLE_SERVER
    if (options.serve)
        return RunTableServer(host, {options.listenAddress, options.port,
                                     options.title.empty() ? kDefaultPageTitle : options.title});
#endif
    // A build without a window never reaches this with an empty path: such runs have already
    // returned at the checks above or in the server branch.
    if (options.screenshotPath.empty()) {
#ifdef TP_TABLE_WINDOW
        return RunTableWindow(argc, argv, host, options);
#endif
    }
    // Screenshot mode: draws the table at the chosen scale, writes it as PNG and ends with 0, or 2
    // if the file could not be written.
    CxImage client;
    DrawTablePicture(*table, options.scale, client);
    if (!SavePngFile(client, options.screenshotPath, error))
        return Fail(error);
    return 0;
}
