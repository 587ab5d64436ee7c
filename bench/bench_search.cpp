// Timings of one solve on fixed positions, and of reading the shipped word list at start-up.
// The word list is the one beside this executable; the positions are those that
// make-positions wrote into the source tree (see bench/positions/README.md).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/AtomicFile.h"
#include "common/ProgramFolder.h"
#include "dictionary/Dictionary.h"
#include "solver/BoardCombinationBag.h"
#include "solver/LeaveValues.h"
#include "solver/SearchSetup.h"
#include "solver/WordIndex.h"
#include "solver/WordListCache.h"

#include <unistd.h>

namespace {

// Common letters, no blank: the first move of a game.
constexpr char kEmptyBoardRack[] = "aeinrstl";
constexpr double kSearchMinTimeSeconds = 1.0;
constexpr double kLoadMinTimeSeconds = 2.0;

struct Position
{
    std::unique_ptr<CQwertyBoard> board = std::make_unique<CQwertyBoard>();
    std::string rack;
};

bool LoadDictionary(CDictionary& dictionary, const std::string& path)
{
    if (!dictionary.LoadFile(path))
        return false;
    dictionary.SortBuckets();
    return true;
}

// name.qwr and name.rack (one line) from the positions folder, onto a fresh board as the Open
// command would load them.
bool LoadPosition(const std::string& name, Position& position, std::string& error)
{
    const std::string base = std::string(TP_BENCH_POSITIONS_DIR) + "/" + name;
    BoardFileReport report;
    if (!LoadBoardFile(*position.board, base + ".qwr", &report) || report.linesSkipped > 0) {
        error = "cannot read the board " + base + ".qwr";
        return false;
    }
    std::string text;
    if (!ReadWholeFile(base + ".rack", text)) {
        error = "cannot read the rack " + base + ".rack";
        return false;
    }
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    if (text.empty() || text.size() > static_cast<std::size_t>(CBoardCombinationBag::kMaxRack)) {
        error = base + ".rack must hold 1 to 8 tiles on one line";
        return false;
    }
    position.rack = std::move(text);
    return true;
}

// leaves: rank by equity with these values; null ranks by score.
void SearchPosition(benchmark::State& state, CDictionary& dictionary, const Position& position, SearchEngine engine,
                    const LeaveValues* leaves = nullptr)
{
    // The records point into the board, so the collection works on the position's own board.
    const auto results = SearchOver(dictionary, *position.board);
    results->SetSearchEngine(engine);
    results->SetLeaveRanking(leaves);
    // The index is built once per word list, not per solve; that cost is BM_BuildIndex.
    if (engine == SearchEngine::Fast && !results->PrepareIndex()) {
        state.SkipWithError("the index could not be built");
        return;
    }
    for (auto _ : state) {
        results->Reset();
        if (!results->Search(BoardSnapshot::FromBoard(*position.board), position.rack.c_str())) {
            state.SkipWithError("the search was refused");
            break;
        }
        benchmark::DoNotOptimize(results->m_nFound);
    }
    state.counters["found"] = results->m_nFound;
    state.counters["stored"] = results->m_nStored;
    // Found moves per solve, times the solves, over the time taken.
    state.counters["moves_per_s"] =
        benchmark::Counter(results->m_nFound, benchmark::Counter::kIsIterationInvariantRate);
}

void LoadShippedDictionary(benchmark::State& state, const std::string& path)
{
    int words = 0;
    for (auto _ : state) {
        CDictionary dictionary(path);
        if (!LoadDictionary(dictionary, path)) {
            state.SkipWithError(("Can't read dictionary: " + path).c_str());
            break;
        }
        words = dictionary.m_nWordCount;
        benchmark::ClobberMemory();
    }
    state.counters["words"] = words;
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (!error)
        state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void BuildIndex(benchmark::State& state, CDictionary& dictionary)
{
    for (auto _ : state) {
        CBoardCombinationBag results;
        results.m_pDictionary = &dictionary;
        if (!results.PrepareIndex()) {
            state.SkipWithError("the index could not be built");
            break;
        }
        benchmark::ClobberMemory();
    }
}

// A start with a warm cache: the words and the index taken from the cache entry.
void LoadWordListWarm(benchmark::State& state, const std::string& path, const std::string& cacheFolder)
{
    WordListLoad load;
    int words = 0;
    for (auto _ : state) {
        CDictionary dictionary(path);
        std::unique_ptr<CWordIndex> index;
        if (!LoadWordList(path, cacheFolder, dictionary, index, &load) || !load.fromCache) {
            state.SkipWithError("the list did not come from the cache");
            break;
        }
        words = dictionary.m_nWordCount;
        benchmark::DoNotOptimize(index.get());
    }
    state.counters["words"] = words;
    // Read-only and shared with the system's file cache; only the pages a search touches count.
    state.counters["mapped_MiB"] = static_cast<double>(load.cacheBytes) / (1024.0 * 1024.0);
    // The one part on the heap: a pointer per word (the list's slots).
    state.counters["heap_MiB"] = static_cast<double>(words) * sizeof(const char*) / (1024.0 * 1024.0);
}

int Fail(const std::string& message)
{
    std::cerr << "bench_search: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::string dictionaryPath = ProgramFolder() + "/dictionary.dat";
    SearchSetup setup;
    std::string setupError;
    if (!SetUpSearch(dictionaryPath, "", setup, setupError))
        return Fail(setupError);
    CDictionary* const dictionary = setup.words.get();

    auto empty = std::make_unique<Position>();
    empty->rack = kEmptyBoardRack;
    // heavy80 and heavy90: late boards with two blanks and a rack that lists 30,000+ moves.
    const char* const stored[] = {"mid", "late", "heavy80", "heavy90"};
    std::vector<std::unique_ptr<Position>> loaded;
    std::vector<std::pair<std::string, const Position*>> positions = {{"empty", empty.get()}};
    for (const char* name : stored) {
        std::string error;
        loaded.push_back(std::make_unique<Position>());
        if (!LoadPosition(name, *loaded.back(), error))
            return Fail(error);
        positions.emplace_back(name, loaded.back().get());
    }

    // The reference search as specified, then the indexed one on the same positions.
    const std::pair<const char*, SearchEngine> engines[] = {{"BM_Search/", SearchEngine::Reference},
                                                            {"BM_SearchFast/", SearchEngine::Fast}};
    for (const auto& [prefix, engine] : engines)
        for (const auto& [name, position] : positions)
            benchmark::RegisterBenchmark((std::string(prefix) + name).c_str(),
                                         [&dictionary, position = position, engine = engine](benchmark::State& state) {
                                             SearchPosition(state, *dictionary, *position, engine);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(kSearchMinTimeSeconds);
    // Ranking by equity: the cost of the leaves over the same indexed solves.
    LeaveValues leaves;
    if (std::string error; !LoadLeaveValues(ProgramFolder() + "/leaves.dat", leaves, error))
        return Fail(error);
    for (const auto& [name, position] : positions)
        benchmark::RegisterBenchmark(("BM_SearchFastEquity/" + name).c_str(),
                                     [&dictionary, &leaves, position = position](benchmark::State& state) {
                                         SearchPosition(state, *dictionary, *position, SearchEngine::Fast, &leaves);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kSearchMinTimeSeconds);
    benchmark::RegisterBenchmark("BM_BuildIndex", [&dictionary](benchmark::State& state) {
        BuildIndex(state, *dictionary);
    })->Unit(benchmark::kMillisecond)->MinTime(kLoadMinTimeSeconds);
    benchmark::RegisterBenchmark("BM_LoadDictionary", [&dictionaryPath](benchmark::State& state) {
        LoadShippedDictionary(state, dictionaryPath);
    })->Unit(benchmark::kMillisecond)->MinTime(kLoadMinTimeSeconds);

    // The cache in a folder of its own, filled once before the timing.
    const std::string cacheFolder =
        (std::filesystem::temp_directory_path() / ("tp-bench-cache-" + std::to_string(::getpid()))).string();
    {
        CDictionary warmUp(dictionaryPath);
        std::unique_ptr<CWordIndex> index;
        if (!LoadWordList(dictionaryPath, cacheFolder, warmUp, index))
            return Fail("Can't read dictionary: " + dictionaryPath);
    }
    benchmark::RegisterBenchmark("BM_LoadWordListWarmCache", [&dictionaryPath, &cacheFolder](benchmark::State& state) {
        LoadWordListWarm(state, dictionaryPath, cacheFolder);
    })->Unit(benchmark::kMillisecond)->MinTime(kLoadMinTimeSeconds);

    benchmark::RunSpecifiedBenchmarks();
    std::error_code removeError;
    std::filesystem::remove_all(cacheFolder, removeError);
    benchmark::Shutdown();
    return 0;
}
