#include "table/LeaveLearning.h"

#include <array>
#include <cmath>
#include <vector>

#include "table/SelfPlay.h"

namespace {

constexpr int kFeatures = LeaveValues::kFeatures;

// The normal equations of one phase, summed sample by sample.
struct NormalEquations
{
    std::vector<double> gram = std::vector<double>(kFeatures * kFeatures, 0.0);
    std::array<double, kFeatures> moment{};
    int samples = 0;
    double outcomes = 0;

    void Add(const std::array<double, kFeatures>& x, double y)
    {
        for (int i = 0; i < kFeatures; ++i) {
            const double xi = x[static_cast<std::size_t>(i)];
            if (xi == 0)
                continue;
            moment[static_cast<std::size_t>(i)] += xi * y;
            for (int j = 0; j < kFeatures; ++j)
                gram[static_cast<std::size_t>(i * kFeatures + j)] += xi * x[static_cast<std::size_t>(j)];
        }
        ++samples;
        outcomes += y;
    }

    // Gaussian elimination with partial pivoting of (gram + ridge I) w = moment.
    std::array<double, kFeatures> Solve(double ridge) const
    {
        std::vector<double> a = gram;
        std::array<double, kFeatures> b = moment;
        for (int i = 0; i < kFeatures; ++i)
            a[static_cast<std::size_t>(i * kFeatures + i)] += ridge;
        auto at = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(r * kFeatures + c)]; };
        for (int col = 0; col < kFeatures; ++col) {
            int pivot = col;
            for (int r = col + 1; r < kFeatures; ++r)
                if (std::fabs(at(r, col)) > std::fabs(at(pivot, col)))
                    pivot = r;
            if (pivot != col) {
                for (int c = 0; c < kFeatures; ++c)
                    std::swap(at(col, c), at(pivot, c));
                std::swap(b[static_cast<std::size_t>(col)], b[static_cast<std::size_t>(pivot)]);
            }
            for (int r = col + 1; r < kFeatures; ++r) {
                const double factor = at(r, col) / at(col, col);
                if (factor == 0)
                    continue;
                for (int c = col; c < kFeatures; ++c)
                    at(r, c) -= factor * at(col, c);
                b[static_cast<std::size_t>(r)] -= factor * b[static_cast<std::size_t>(col)];
            }
        }
        std::array<double, kFeatures> w{};
        for (int r = kFeatures - 1; r >= 0; --r) {
            double sum = b[static_cast<std::size_t>(r)];
            for (int c = r + 1; c < kFeatures; ++c)
                sum -= at(r, c) * w[static_cast<std::size_t>(c)];
            w[static_cast<std::size_t>(r)] = sum / at(r, r);
        }
        return w;
    }
};

// Every leave has exactly one balance cell: moving the mean outcome out of them shifts every
// value alike, which changes no ranking, and leaves an average leave worth about nothing.
// Weights are rounded to a hundredth of a point, so that the file stays short.
void CentreAndRound(std::array<double, kFeatures>& weights, double meanOutcome)
{
    for (int i = 2 * LeaveValues::kTileKinds; i < kFeatures; ++i)
        if (weights[static_cast<std::size_t>(i)] != 0)
            weights[static_cast<std::size_t>(i)] -= meanOutcome;
    for (double& weight : weights)
        weight = std::round(weight * 100) / 100;
}

}  // namespace

LeaveValues LearnLeaveValues(CDictionary& words, CBoardCombinationBag& search, const LeaveLearning& learning,
                             const std::function<void(const std::string&)>& progress)
{
    LeaveValues values;
    const int players = learning.players == 3 ? 3 : 2;
    for (int round = 0; round < learning.rounds; ++round) {
        const SeatStrategy seat{round == 0 ? nullptr : &values};
        const std::vector<SeatStrategy> seats(static_cast<std::size_t>(players), seat);
        std::array<NormalEquations, 2> phases;
        for (int game = 0; game < learning.gamesPerRound; ++game) {
            std::vector<PlayedMove> moves;
            const unsigned seed = learning.seed + static_cast<unsigned>(round * learning.gamesPerRound + game);
            PlaySelfGame(words, search, seed, seats, [&](const PlayedMove& move) { moves.push_back(move); });
            for (std::size_t m = 0; m < moves.size(); ++m) {
                const PlayedMove& move = moves[m];
                const bool drawing = move.bagBefore > 0;
                double outcome = 0;
                for (std::size_t later = m + 1; later < moves.size(); ++later) {
                    if (drawing) {
                        if (moves[later].player == move.player) {
                            outcome = moves[later].score;
                            break;
                        }
                    } else {
                        outcome += moves[later].player == move.player ? moves[later].score : -moves[later].score;
                    }
                }
                std::array<double, kFeatures> features{};
                LeaveValues::Features(move.leave, features);
                phases[drawing ? LeaveValues::kDrawing : LeaveValues::kBagEmpty].Add(features, outcome);
            }
        }
        LeaveValues next;
        for (const LeaveValues::Phase phase : {LeaveValues::kDrawing, LeaveValues::kBagEmpty}) {
            const NormalEquations& fit = phases[phase];
            next.Weights(phase) = fit.Solve(learning.ridge);
            CentreAndRound(next.Weights(phase), fit.samples > 0 ? fit.outcomes / fit.samples : 0);
        }
        values = next;
        if (progress)
            progress("round " + std::to_string(round + 1) + ": " + std::to_string(phases[0].samples) + " moves while drawing, "
                     + std::to_string(phases[1].samples) + " with the bag empty");
    }
    return values;
}
