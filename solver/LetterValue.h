#pragma once

#include <array>
#include <cstddef>

// Inline: Fit and the pattern builders ask for these once per letter of every candidate.

// What most letters are worth.
constexpr int kPlainLetterValue = 10;

// Points of one letter: j, x, z 20; q (the "Qu" tile) 30; other letters 10; a blank's
// upper-case letter as much as its lower-case one; any non-letter 0.
inline int LetterValue(int ch)
{
    static constexpr auto kValues = [] {
        std::array<unsigned char, 256> values{};
        for (int letter = 'a'; letter <= 'z'; ++letter) {
            const unsigned char value = letter == 'q'                                        ? 30
                                        : (letter == 'j' || letter == 'x' || letter == 'z') ? 20
                                                                                              : kPlainLetterValue;
            values[static_cast<std::size_t>(letter)] = value;
            values[static_cast<std::size_t>(letter - 'a' + 'A')] = value;
        }
        return values;
    }();
    return (ch >= 0 && ch < 256) ? kValues[static_cast<std::size_t>(ch)] : 0;
}

// Bonus for the length of a played word (2..15); 0 outside the table.
inline int LengthBonus(int length)
{
    // Lengths 2..5 and 15 earn nothing.
    constexpr int kBonus[16] = {0, 0, 0, 0, 0, 0, 15, 25, 35, 45, 55, 65, 75, 85, 100, 0};
    return (length >= 0 && length < 16) ? kBonus[length] : 0;
}
