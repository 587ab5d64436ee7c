#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "solver/LeaveValues.h"

// The value of every leave one rack can give, worked out once per solve, so that a move's
// leave is found from the tiles it takes in a few steps. A leave is indexed by the copies of
// each tile kind taken, in mixed radix: at most 2^8 leaves, held in place (a solve allocates
// nothing for them).
class RackLeaves
{
public:
    static constexpr int kMaxLeaves = 1 << LeaveValues::kMaxLeave;

    // rack: up to eight tiles, a-z and "?".
    RackLeaves(std::string_view rack, const LeaveValues& values, LeaveValues::Phase phase);

    // The index of what is left once a word's letters at positions are laid, each by its own
    // tile while one is left, else by a blank (as the search lays them). word: ASCII letters.
    // Asked for many of the moves a solve finds: one pass, a table read per letter.
    template <class Position>
    int IndexAfterWord(const char* word, const Position* positions, int count) const
    {
        std::array<std::uint8_t, kLetterSlots> laid{};  // per letter, its copies laid so far
        int index = 0;
        const int cells = std::min(count, kMaxCopies);
        for (int i = 0; i < cells; ++i) {
            const unsigned slot = static_cast<unsigned char>(word[positions[i]]) % kLetterSlots;
            index += m_placeOfCopy[slot][laid[slot]++];
        }
        return index;
    }
    // The same for a word that holds none of the rack's letters twice: each letter is laid by
    // its own tile if the rack has one, else by a blank, whatever came before it.
    template <class Position>
    int IndexAfterDistinctLetters(const char* word, const Position* positions, int count) const
    {
        int index = 0;
        const int cells = std::min(count, kMaxCopies);
        for (int i = 0; i < cells; ++i)
            index += m_placeOfCopy[static_cast<unsigned char>(word[positions[i]]) % kLetterSlots][0];
        return index;
    }
    // Rounded points of the leave at an index.
    int Value(int index) const
    {
        return index >= 0 && index < kMaxLeaves ? m_value[static_cast<std::size_t>(index)] : 0;
    }
    // The same after the placed tiles of a move (upper case: laid by a blank).
    int AfterPlaced(const char* placed, int count) const;
    // The highest value of any leave of this rack once `placed` tiles are laid, of which
    // blanks at least (so that it keeps no more than the rest of its blanks); 0 when no leave
    // has that many tiles fewer.
    int HighestAfterPlacing(int placed, int blanks = 0) const
    {
        if (placed < 0 || placed > LeaveValues::kMaxLeave)
            return 0;
        const int kept = m_nBlanks - std::clamp(blanks, 0, m_nBlanks);
        return m_highestAfter[static_cast<std::size_t>(placed)][static_cast<std::size_t>(kept)];
    }

private:
    void ValueLeaves(std::span<const char> kinds, const LeaveValues& values, LeaveValues::Phase phase, int tiles);

    // ASCII letters, upper and lower case, fall into distinct slots of 64.
    static constexpr unsigned kLetterSlots = 64;
    // A word lays at most a line's cells.
    static constexpr int kMaxCopies = 16;

    // Per letter's slot and copies of it laid before: what laying one more adds to the index.
    std::array<std::array<int, kMaxCopies>, kLetterSlots> m_placeOfCopy{};
    std::array<int, 256> m_place{};
    std::array<std::uint8_t, 256> m_have{};
    std::array<int, kMaxLeaves> m_value{};  // past the rack's leaves: 0
    // Per tiles placed and blanks kept at most: the highest value of such a leave.
    std::array<std::array<int, LeaveValues::kMaxLeave + 1>, LeaveValues::kMaxLeave + 1> m_highestAfter{};
    int m_nBlanks = 0;
};
