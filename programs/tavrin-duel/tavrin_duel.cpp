// tavrin-duel: self-play at the simulated table, one way of ranking moves against another.

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/JsonWriter.h"
#include "common/ProgramStart.h"
#include "programs/tavrin-duel/DuelOptions.h"
#include "table/Duel.h"
#include "solver/LeaveValues.h"
#include "solver/SearchSetup.h"
#include "solver/WordListCache.h"

namespace {

// Runtime failures share the usage exit code, which the help text gives as 2 for a word list or
// leave file that cannot be read.
int Fail(const std::string& message)
{
    std::cerr << "tavrin-duel: " << message << '\n';
    return kUsageExitCode;
}

// A rate from 0 to 1 written as a percentage with one decimal: 0.5234 gives "52.3%".
std::string Percent(double rate)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * rate);
    return text;
}

// The sign is always written, so a lead reads "+2.4" (from 2.35 after rounding) and a deficit
// reads "-3.0".
std::string Points(double points)
{
    char text[16];
    std::snprintf(text, sizeof text, "%+.1f", points);
    return text;
}

// Games per second of wall time, and per second of this process's CPU time: on a shared
// machine the second tells what the program costs.
struct Speed
{
    double wall = 0;
    double cpu = 0;
};

// The wall and CPU speeds are formatted together into one fixed buffer before being streamed.
void WriteText(std::ostream& out, const DuelOptions& options, const DuelResult& result, Speed speed)
{
    char speedText[96];
    std::snprintf(speedText, sizeof speedText, "%.1f games per second (%.1f per CPU second)", speed.wall, speed.cpu);
    out << result.games << " games (" << result.deals << " deals, " << options.players << " players, seed "
        << options.seed << "): B (" << RankingName(options.b) << ") against A (" << RankingName(options.a) << ")\n"
        << "B: " << result.wins << " wins, " << result.draws << " draws, " << result.losses << " losses\n"
        << "win rate " << Percent(result.winRate.mean) << " (95% interval " << Percent(result.winRate.low) << " to "
        << Percent(result.winRate.high) << ")\n"
        << "mean spread " << Points(result.spread.mean) << " points (95% interval " << Points(result.spread.low)
        << " to " << Points(result.spread.high) << ")\n"
        << speedText << '\n';
    // The count of games cut off appears only when it is nonzero; the JSON report always includes
    // it.
    if (result.unfinished > 0)
        out << result.unfinished << " games cut off unfinished\n";
}

void WriteJson(std::ostream& out, const DuelOptions& options, const DuelResult& result, Speed speed)
{
    JsonWriter json;
    // Writes one estimate as {"mean", "low", "high"} with the given number of decimals: four for
    // the win rate, two for the spread in points.
    auto estimate = [&](const char* key, const Estimate& value, int decimals) {
        json.Key(key).BeginObject().Key("mean").Number(value.mean, decimals).Key("low").Number(value.low, decimals)
            .Key("high").Number(value.high, decimals).EndObject();
    };
    json.BeginObject()
        .Key("games").Number(result.games)
        .Key("deals").Number(result.deals)
        .Key("players").Number(options.players)
        .Key("seed").Number(static_cast<long long>(options.seed))
        .Key("a").String(RankingName(options.a))
        .Key("b").String(RankingName(options.b))
        .Key("endgame").String(options.weighEndgame ? "weigh" : "none")
        .Key("wins").Number(result.wins)
        .Key("draws").Number(result.draws)
        .Key("losses").Number(result.losses)
        .Key("unfinished").Number(result.unfinished);
    estimate("win_rate", result.winRate, 4);
    estimate("spread", result.spread, 2);
    json.Key("games_per_second").Number(speed.wall, 1).Key("games_per_cpu_second").Number(speed.cpu, 1).EndObject();
    out << json.Text() << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramInfo& program = DuelProgram();
    ParsedCommandLine parsed;
    const std::vector<std::string> arguments = StartProgram(argc, argv);
    // A value here means help, version or a parse error already ended the run, and that value is
    // the exit code.
    if (const auto done = ParseProgramArguments(arguments, program, parsed, std::cout, std::cerr))
        return *done;
    std::string error;
    DuelOptions options;
    if (!ReadDuelOptions(parsed, options, error))
        return ReportUsageError(program, error, std::cerr);

    SearchSetup setup;
    // The cache folder for the word list is derived from XDG_CACHE_HOME and HOME; either may be
    // unset, in which case getenv returns null and that null is passed on as it is.
    if (!SetUpSearch(options.dictionaryPath, WordListCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
                     setup, error))
        return Fail(error);
    LeaveValues leaves;
    // Leave values are loaded only when at least one seat ranks by equity; otherwise leaves stays
    // empty and both seats get a null pointer below.
    if ((options.a == DuelRanking::Equity || options.b == DuelRanking::Equity)
        && !LoadLeaveValues(options.leavesPath, leaves, error))
        return Fail(error);

    DuelSetup duel;
    duel.games = options.games;
    duel.seed = options.seed;
    duel.players = options.players;
    // A null leaves pointer makes a seat rank by score alone.
    duel.a.leaves = options.a == DuelRanking::Equity ? &leaves : nullptr;
    duel.b.leaves = options.b == DuelRanking::Equity ? &leaves : nullptr;
    // Endgame weighing applies only to an equity seat, and only when --endgame is "weigh".
    duel.a.weighsEndgame = options.weighEndgame && options.a == DuelRanking::Equity;
    duel.b.weighsEndgame = options.weighEndgame && options.b == DuelRanking::Equity;

    using Clock = std::chrono::steady_clock;
    // Both clocks start just before the duel, so dictionary and leave loading are not counted in
    // the speeds.
    const auto started = Clock::now();
    const std::clock_t cpuStarted = std::clock();
    auto lastReport = started;
    // Rounds the requested games up to whole deals, for the progress line. If GamesPerDeal gave 2,
    // 2001 games would become 2002, and 2000 would stay 2000.
    const int total = (options.games + GamesPerDeal(options.players) - 1) / GamesPerDeal(options.players)
        * GamesPerDeal(options.players);
    // The callback may run often; it prints at most one progress line every two seconds, measured
    // from the start or from the last line printed.
    const DuelResult result = RunDuel(*setup.words, *setup.results, duel, [&](const DuelResult& sofar) {
        const auto now = Clock::now();
        if (now - lastReport < std::chrono::seconds(2))
            return;
        lastReport = now;
        std::cerr << "tavrin-duel: " << sofar.games << "/" << total << " games, B " << Percent(sofar.winRate.mean)
                  << ", spread " << Points(sofar.spread.mean) << '\n';
    });
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
    // A zero elapsed time gives a speed of 0 instead of dividing by zero.
    const Speed speed{seconds > 0 ? result.games / seconds : 0, cpuSeconds > 0 ? result.games / cpuSeconds : 0};
    if (options.json)
        WriteJson(std::cout, options, result, speed);
    else
        WriteText(std::cout, options, result, speed);
    // Returns 1 when writing the report to standard output failed, for example on a closed pipe or
    // a full disk.
    return std::cout.good() ? 0 : 1;
}
