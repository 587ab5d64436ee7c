#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/BasicServices.h"
#include "tests/e2e/E2eFiles.h"

// Watching a table and a program under test from outside: the table's state file
// (TP_E2E_STATE) and the program's log of its scans and attempts (TP_E2E_LOG).
namespace table_watch {

constexpr int kPollMs = 20;

inline std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

inline int Number(const std::string& json, const std::string& key)
{
    return std::atoi(JsonNumber(json, key).c_str());
}

inline std::vector<std::string> LogLines(const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream log(FileText(Env("TP_E2E_LOG")));
    for (std::string line; std::getline(log, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

// Every version of the table's state file from now until done says so (or the time is up),
// in order; polled often enough to see each, since the table changes at most every few
// hundred milliseconds.
template <typename Done>
std::vector<std::string> WatchStates(int timeoutMs, Done done)
{
    SteadyClock clock;
    std::vector<std::string> states;
    const std::int64_t start = clock.NowMs();
    while (clock.NowMs() - start < timeoutMs) {
        const std::string state = FileText(Env("TP_E2E_STATE"));
        if (!state.empty() && (states.empty() || states.back() != state))
            states.push_back(state);
        if (!states.empty() && done(states))
            break;
        clock.SleepMs(kPollMs);
    }
    return states;
}

inline bool ReadsAsState(const std::string& scan, const std::vector<std::string>& states)
{
    for (const std::string& state : states)
        if (JsonString(state, "turn") == "player" && JsonString(scan, "scan") == JsonString(state, "board")
            && JsonString(scan, "rack") == JsonString(state, "rack") && JsonNumber(scan, "colour") == JsonNumber(state, "colour"))
            return true;
    return false;
}

}  // namespace table_watch
