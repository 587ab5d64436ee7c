#pragma once

#include <array>
#include <string>
#include <string_view>

// What the tiles a move leaves on the rack are worth in points, in one of two phases: while the
// bag still deals, and once it is empty (nothing is drawn any more). A leave's value is the sum
// of its tiles' values, a term per extra copy of each tile kind (a third s costs what it costs,
// a second e something else), and a term for its balance of vowels and consonants (the blank
// counts as neither).
class LeaveValues
{
public:
    static constexpr int kMaxLeave = 8;
    static constexpr int kTileKinds = 27;  // a-z, then the blank
    // Per phase: tiles, extra copies per kind, then one per (vowels, consonants) with both up to
    // kMaxLeave.
    static constexpr int kBalanceCells = (kMaxLeave + 1) * (kMaxLeave + 1);
    static constexpr int kFeatures = 2 * kTileKinds + kBalanceCells;

    enum Phase { kDrawing = 0, kBagEmpty = 1 };

    // The feature of a leave's balance of vowels and consonants (each 0 to kMaxLeave).
    static constexpr int BalanceFeature(int vowels, int consonants)
    {
        return 2 * kTileKinds + vowels * (kMaxLeave + 1) + consonants;
    }

    // The leave's features: counts per feature, added into features (kFeatures long).
    static void Features(std::string_view leave, std::array<double, kFeatures>& features);
    // leave: a-z and "?", at most kMaxLeave tiles; anything else is worth nothing.
    double Value(std::string_view leave, Phase phase) const;
    // A leave's value is summed tile by tile from 0, then its balance added, in this order
    // (the one order, so that every way of valuing a leave rounds alike): WithTile adds a tile
    // (a-z or "?") of which copiesBefore were added already.
    // Inline: a rack's every leave is valued at each solve.
    double WithTile(double value, char tile, int copiesBefore, Phase phase) const
    {
        const int kind = TileKind(tile);
        if (kind < 0)
            return value;
        const std::array<double, kFeatures>& weights = m_weights[phase];
        value += weights[static_cast<std::size_t>(kind)];
        if (copiesBefore > 0)
            value += weights[static_cast<std::size_t>(kTileKinds + kind)];
        return value;
    }
    double WithBalance(double value, int vowels, int consonants, Phase phase) const
    {
        if (vowels < 0 || consonants < 0 || vowels + consonants > kMaxLeave)
            return value;
        return value + m_weights[phase][static_cast<std::size_t>(BalanceFeature(vowels, consonants))];
    }
    static bool IsVowel(char tile) { return tile == 'a' || tile == 'e' || tile == 'i' || tile == 'o' || tile == 'u'; }
    // a-z: 0 to 25, the blank 26, anything else -1.
    static constexpr int TileKind(char tile)
    {
        if (tile >= 'a' && tile <= 'z')
            return tile - 'a';
        return tile == '?' ? 26 : -1;
    }

    std::array<double, kFeatures>& Weights(Phase phase) { return m_weights[phase]; }
    const std::array<double, kFeatures>& Weights(Phase phase) const { return m_weights[phase]; }

    // The text form, one weight a line ("drawing tile e 1.5", "bag-empty duplicate s -2",
    // "drawing balance 2 3 0.25"), weights of 0 left out; '#' starts a comment line.
    std::string ToText() const;
    // False, with the line and what is wrong, on any line that is not one of those forms.
    bool FromText(std::string_view text, std::string& error);

private:
    std::array<std::array<double, kFeatures>, 2> m_weights{};
};

// Reads the shipped values (leaves.dat beside the word list, as the programs find it) or the
// file at path. False, with the reason, when it cannot be read or parsed.
bool LoadLeaveValues(const std::string& path, LeaveValues& values, std::string& error);
