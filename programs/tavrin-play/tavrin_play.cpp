// tavrin-play: finds the game table on the desktop and plays it from the command line.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/ProgramStart.h"
#include "programs/tavrin-play/ConsoleHost.h"
#include "programs/tavrin-play/HeadlessPlayer.h"
#include "programs/tavrin-play/NativeDesktop.h"
#include "programs/tavrin-play/PlayOptions.h"
#include "programs/tavrin-play/StopRequests.h"
#include "solver/LeaveValues.h"
#include "solver/SearchSetup.h"
#include "solver/WordListCache.h"

namespace {

// Prefixes the program name on stderr and hands the status back, so a caller can write "return
// Fail(...)".
int Fail(const std::string& message, int status)
{
    std::cerr << "tavrin-play: " << message << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo& program = PlayProgram();
    ParsedCommandLine parsed;
    // When this holds a value, the run ends here and that value becomes the exit status.
    if (const auto done = ParseProgramArguments(StartProgram(argc, argv), program, parsed, std::cout, std::cerr))
        return *done;
    std::string error;
    PlayOptions options;
    if (!ReadPlayOptions(parsed, options, error))
        return ReportUsageError(program, error, std::cerr);

    SearchSetup search;
    // The cache folder is derived from XDG_CACHE_HOME and HOME as getenv returns them, null when
    // unset. A failed setup exits with the usage status, which the help gives as 2 for an
    // unreadable word list.
    if (!SetUpSearch(options.dictionaryPath, WordListCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
                     search, error))
        return Fail(error, kUsageExitCode);
    // The file named in the skipped-lines warning: the shipped list unless --dict was given.
    const std::string listPath = options.dictionaryPath.empty() ? search.words->DefaultFilePath() : options.dictionaryPath;
    // Lines the list skipped only produce a warning; the play goes on.
    if (const std::string skipped = SkippedLinesText(listPath, search.words->SkippedLines(), search.words->Spelling()); !skipped.empty())
        std::cerr << "tavrin-play: " << skipped << '\n';

    LeaveValues leaves;
    if (options.rankByEquity) {
        // Leave values are loaded only for --rank equity. A load failure exits like a bad word
        // list.
        if (!LoadLeaveValues("", leaves, error))
            return Fail(error, kUsageExitCode);
        // The search keeps a pointer to leaves, which stays valid because leaves lives until main
        // returns, after player.Run() has finished.
        search.results->SetLeaveRanking(&leaves);
    }

    // Opened only after the word list and leaves have loaded, so those errors come first. An
    // unreachable desktop exits with 1.
    std::unique_ptr<CNativeDesktop> desktop = CNativeDesktop::Open(error);
    if (!desktop)
        return Fail(error, 1);

    // Ctrl+C, a termination request or a hang-up: the play ends at its next step with no button
    // held and its tiles taken back.
    const CStopRequests stops;
    CConsoleHost host(std::cout, search, options.filters, stops.Flag());
    CHeadlessPlayer player(desktop->Services(), search, options, host);
    // The player's own result is the exit status.
    return player.Run();
}
