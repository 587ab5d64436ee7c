#include "table/LeaveLearning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "table/SelfPlay.h"

namespace {

constexpr int kFeatures = LeaveValues::kFeatures;
// Besides the leave, what the board and the game's stage offered the mover (the highest total
// of the rack's moves, the tiles in the bag), in hundreds: a leave kept on a board that gives
// little is followed by little, whatever it holds, and the fit should not blame the leave.
// They are the same for every move of one turn, so they rank nothing and are not kept.
constexpr int kCovariates = 2;
constexpr int kColumns = kFeatures + kCovariates;
using Sample = std::array<double, kColumns>;

// The normal equations of one phase, summed sample by sample.
struct NormalEquations
{
    std::vector<double> gram = std::vector<double>(kColumns * kColumns, 0.0);
    Sample moment{};
    Sample sums{};
    int samples = 0;
    double outcomes = 0;

    void Add(const Sample& x, double y)
    {
        for (int i = 0; i < kColumns; ++i) {
            const double xi = x[static_cast<std::size_t>(i)];
            if (xi == 0)
                continue;
            moment[static_cast<std::size_t>(i)] += xi * y;
            sums[static_cast<std::size_t>(i)] += xi;
            for (int j = 0; j < kColumns; ++j)
                gram[static_cast<std::size_t>(i * kColumns + j)] += xi * x[static_cast<std::size_t>(j)];
        }
        ++samples;
        outcomes += y;
    }

    double Mean() const { return samples > 0 ? outcomes / samples : 0; }

    // Gaussian elimination with partial pivoting of (gram + ridge I) w = moment.
    Sample Solve(double ridge) const
    {
        std::vector<double> a = gram;
        Sample b = moment;
        for (int i = 0; i < kColumns; ++i)
            a[static_cast<std::size_t>(i * kColumns + i)] += ridge;
        auto at = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(r * kColumns + c)]; };
        for (int col = 0; col < kColumns; ++col) {
            int pivot = col;
            for (int r = col + 1; r < kColumns; ++r)
                if (std::fabs(at(r, col)) > std::fabs(at(pivot, col)))
                    pivot = r;
            if (pivot != col) {
                for (int c = 0; c < kColumns; ++c)
                    std::swap(at(col, c), at(pivot, c));
                std::swap(b[static_cast<std::size_t>(col)], b[static_cast<std::size_t>(pivot)]);
            }
            for (int r = col + 1; r < kColumns; ++r) {
                const double factor = at(r, col) / at(col, col);
                if (factor == 0)
                    continue;
                for (int c = col; c < kColumns; ++c)
                    at(r, c) -= factor * at(col, c);
                b[static_cast<std::size_t>(r)] -= factor * b[static_cast<std::size_t>(col)];
            }
        }
        Sample w{};
        for (int r = kColumns - 1; r >= 0; --r) {
            double sum = b[static_cast<std::size_t>(r)];
            for (int c = r + 1; c < kColumns; ++c)
                sum -= at(r, c) * w[static_cast<std::size_t>(c)];
            w[static_cast<std::size_t>(r)] = sum / at(r, r);
        }
        return w;
    }

    // The leave's weights of the fit, and the mean outcome the leaves account for once the
    // covariates took their part.
    std::array<double, kFeatures> LeaveWeights(const Sample& fitted, double& meanOfLeaves) const
    {
        std::array<double, kFeatures> weights{};
        for (int i = 0; i < kFeatures; ++i)
            weights[static_cast<std::size_t>(i)] = fitted[static_cast<std::size_t>(i)];
        meanOfLeaves = Mean();
        for (int i = kFeatures; i < kColumns && samples > 0; ++i)
            meanOfLeaves -= fitted[static_cast<std::size_t>(i)] * sums[static_cast<std::size_t>(i)] / samples;
        return weights;
    }
};

// Every leave has exactly one balance cell: moving the mean outcome out of all of them shifts
// every value alike, which changes no ranking, and leaves an average leave worth about nothing.
// A cell that fitted to 0 moves too: with the bag empty, going out fits to exactly 0 (nothing
// follows), and left where it was it would lose the mean to every leave that keeps a tile.
// Weights are rounded to a hundredth of a point, so that the file stays short.
void CentreAndRound(std::array<double, kFeatures>& weights, double meanOutcome)
{
    for (int vowels = 0; vowels <= LeaveValues::kMaxLeave; ++vowels)
        for (int consonants = 0; vowels + consonants <= LeaveValues::kMaxLeave; ++consonants)
            weights[static_cast<std::size_t>(LeaveValues::BalanceFeature(vowels, consonants))] -= meanOutcome;
    for (double& weight : weights)
        weight = std::round(weight * 100) / 100;
}

std::string Rounded(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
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
                            if (round > 0 && learning.lookaheadPercent != 0)
                                outcome += learning.lookaheadPercent / 100.0
                                    * values.Value(moves[later].leave, moves[later].bagBefore > 0 ? LeaveValues::kDrawing
                                                                                                 : LeaveValues::kBagEmpty);
                            break;
                        }
                    } else {
                        outcome += moves[later].player == move.player ? moves[later].score : -moves[later].score;
                    }
                }
                std::array<double, kFeatures> features{};
                LeaveValues::Features(move.leave, features);
                Sample sample{};
                std::copy(features.begin(), features.end(), sample.begin());
                sample[kFeatures] = move.bestTotal / 100.0;
                sample[kFeatures + 1] = move.bagBefore / 100.0;
                phases[drawing ? LeaveValues::kDrawing : LeaveValues::kBagEmpty].Add(sample, outcome);
            }
        }
        LeaveValues next;
        for (const LeaveValues::Phase phase : {LeaveValues::kDrawing, LeaveValues::kBagEmpty}) {
            double meanOfLeaves = 0;
            next.Weights(phase) = phases[phase].LeaveWeights(phases[phase].Solve(learning.ridge), meanOfLeaves);
            CentreAndRound(next.Weights(phase), meanOfLeaves);
        }
        values = next;
        if (progress)
            progress("round " + std::to_string(round + 1) + ": " + std::to_string(phases[0].samples)
                     + " moves while drawing (mean outcome " + Rounded(phases[0].Mean()) + "), "
                     + std::to_string(phases[1].samples) + " with the bag empty (mean outcome " + Rounded(phases[1].Mean())
                     + ")");
    }
    return values;
}
