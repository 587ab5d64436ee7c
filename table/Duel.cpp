/*
 * Measures strategy b against strategy a by self-play, reporting win, draw, loss and unfinished
 * counts plus 95% intervals for win rate and score spread. Each deal is played once per seat, with
 * b in that seat and a in the rest, all from the same seed, so b meets the same deal from every
 * seat. Per-deal averages feed Over.
 */
#include "table/Duel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kZ95 = 1.959964;

// Mean with a normal 95% half width z·sqrt(s²/n), where s² is the sample variance; for 0 and 1 the
// mean is 0.5 and the half width 1.96·0.5 = 0.98. A single value gives zero width, and no values
// give a default Estimate.
Estimate Over(const std::vector<double>& values)
{
    Estimate estimate;
    if (values.empty())
        return estimate;
    double sum = 0;
    for (const double value : values)
        sum += value;
    const double n = static_cast<double>(values.size());
    estimate.mean = sum / n;
    double squares = 0;
    for (const double value : values)
        squares += (value - estimate.mean) * (value - estimate.mean);
    const double half = values.size() > 1 ? kZ95 * std::sqrt(squares / (n - 1) / n) : 0;
    estimate.low = estimate.mean - half;
    estimate.high = estimate.mean + half;
    return estimate;
}

}  // namespace

int GamesPerDeal(int players)
{
    return std::clamp(players, 2, 3);
}

DuelResult RunDuel(CDictionary& words, CBoardCombinationBag& search, const DuelSetup& setup,
                   const std::function<void(const DuelResult&)>& progress)
{
    const int players = GamesPerDeal(setup.players);
    // Rounds up, with at least one game: 10 games at 3 players make 4 deals, so 12 games are
    // played.
    const int deals = (std::max(setup.games, 1) + players - 1) / players;
    DuelResult result;
    std::vector<double> dealWins;
    std::vector<double> dealSpreads;
    for (int deal = 0; deal < deals; ++deal) {
        double wins = 0;
        double spread = 0;
        for (int seatOfB = 0; seatOfB < players; ++seatOfB) {
            std::vector<SeatStrategy> seats(static_cast<std::size_t>(players), setup.a);
            seats[static_cast<std::size_t>(seatOfB)] = setup.b;
            const SelfPlayGame game = PlaySelfGame(words, search, setup.seed + static_cast<unsigned>(deal), seats);
            // first seeds best from the first opponent, so best is the top score among the seats
            // other than b's.
            int best = 0;
            bool first = true;
            for (int seat = 0; seat < players; ++seat)
                if (seat != seatOfB) {
                    best = first ? game.scores[static_cast<std::size_t>(seat)]
                                 : std::max(best, game.scores[static_cast<std::size_t>(seat)]);
                    first = false;
                }
            const int mine = game.scores[static_cast<std::size_t>(seatOfB)];
            result.wins += mine > best;
            result.draws += mine == best;
            result.losses += mine < best;
            result.unfinished += !game.ended;
            // A draw counts as half a win in the deal's average.
            wins += mine > best ? 1 : mine == best ? 0.5 : 0;
            spread += mine - best;
            ++result.games;
        }
        // Averaging per deal makes each deal one sample, so the interval counts deals, not games.
        dealWins.push_back(wins / players);
        dealSpreads.push_back(spread / players);
        ++result.deals;
        // Recomputed after every deal, so progress sees the running estimates.
        result.winRate = Over(dealWins);
        result.spread = Over(dealSpreads);
        if (progress)
            progress(result);
    }
    return result;
}
