// qwerty-table: the simulated game table. Headless for now: plays from a seed and writes the
// picture of its client area and its true state.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/ProgramFolder.h"
#include "dictionary/Dictionary.h"
#include "screen/ImageFiles.h"
#include "sim/QwertyTable.h"
#include "sim/TableOptions.h"
#include "sim/TableSession.h"

namespace {

// Every failure exits with status 2, after the message on standard error.
int Fail(const std::string& message)
{
    std::cerr << "qwerty-table: " << message << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    TableOptions options;
    std::string error;
    // argv[0] is skipped; a parse error prints the usage after the message.
    if (!ParseTableOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return Fail(error + "\n" + TableUsage());
    // Help takes precedence over every other option and exits before any dictionary is loaded.
    if (options.help) {
        std::cout << TableUsage();
        return 0;
    }

    auto words = std::make_unique<CDictionary>(ProgramFolder() + "/dictionary.dat");
    // Without --dict, the dictionary object chooses the path itself.
    const std::string path = options.dictionaryPath.empty() ? words->DefaultFilePath() : options.dictionaryPath;
    if (!words->LoadFile(path))
        return Fail("Can't read dictionary: " + path);
    words->SortBuckets();

    auto table = std::make_unique<CQwertyTable>(*words, options.seed, options.players);
    PlayMoves(*table, options.moves);

    CxImage client;
    table->Draw(client);
    if (!SavePngFile(client, options.screenshotPath, error))
        return Fail(error);
    // The state file is written only after the picture was saved, so a failed save leaves no state
    // file.
    if (!options.statePath.empty() && !WriteFileAtomically(options.statePath, table->StateJson() + "\n"))
        return Fail("cannot write " + options.statePath);
    return 0;
}
