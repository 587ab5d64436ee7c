#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "solver/LeaveValues.h"

// The value of every leave one rack can give, worked out once per solve, so that a move's
// leave is found from the tiles it takes in a few steps. A leave is indexed by the copies of
// each tile kind taken, in mixed radix.
class RackLeaves
{
public:
    // rack: up to eight tiles, a-z and "?".
    RackLeaves(std::string_view rack, const LeaveValues& values, LeaveValues::Phase phase);

    // Rounded points of what is left once a word's letters at positions are laid, each by its
    // own tile while one is left, else by a blank (as the search lays them).
    int AfterWord(const char* word, const std::uint8_t* positions, int count) const
    {
        int index = 0;
        for (int i = 0; i < count; ++i) {
            const auto letter = static_cast<unsigned char>(word[positions[i]]);
            int earlier = 0;
            for (int j = 0; j < i; ++j)
                earlier += static_cast<unsigned char>(word[positions[j]]) == letter;
            index += earlier < m_have[letter] ? m_place[letter] : m_place['?'];
        }
        return At(index);
    }
    // The same after the placed tiles of a move (upper case: laid by a blank).
    int AfterPlaced(const char* placed, int count) const;
    // The highest value of any leave of this rack once `placed` tiles are laid (0 when no
    // leave has that many tiles fewer).
    int HighestAfterPlacing(int placed) const
    {
        return placed >= 0 && placed <= LeaveValues::kMaxLeave ? m_highestAfter[static_cast<std::size_t>(placed)] : 0;
    }

private:
    int At(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_value.size() ? m_value[static_cast<std::size_t>(index)] : 0;
    }

    std::array<int, 256> m_place{};
    std::array<std::uint8_t, 256> m_have{};
    std::vector<int> m_value;
    std::array<int, LeaveValues::kMaxLeave + 1> m_highestAfter{};
};
