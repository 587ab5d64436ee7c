#pragma once

#include <array>
#include <cstddef>

#include "board/TileColour.h"

// The game's scoring numbers and line rules, the one home for both search engines and the
// pattern builders. Inline: they are asked once per letter of every candidate.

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

// A tile placed on a bonus square earns this much (the word only; cross words get no bonus).
constexpr int kBonusSquarePoints = 50;
// A line that touches letters of both colours while the board is not joined earns this much.
constexpr int kJoiningBonus = 75;

// The blue and the red letters that a line touches (on it or beside it); pink ones count for
// neither.
struct LineColours
{
    int blue = 0;
    int red = 0;

    void Count(TileColour colour)
    {
        blue += colour == TileColour::Blue;
        red += colour == TileColour::Red;
    }
    LineColours& operator+=(LineColours other)
    {
        blue += other.blue;
        red += other.red;
        return *this;
    }
};

// While the board is not joined, a line whose touched letters are all the opponent's is no move.
inline bool LineOpenToPlayer(bool joined, TileColour playerColour, LineColours touched)
{
    if (joined)
        return true;
    if (playerColour == TileColour::Blue)
        return !(touched.red > 0 && touched.blue == 0);
    if (playerColour == TileColour::Red)
        return !(touched.blue > 0 && touched.red == 0);
    return true;
}

// The bonus a line earns for the colours it touches.
inline int LineBonus(bool joined, LineColours touched)
{
    return !joined && touched.blue > 0 && touched.red > 0 ? kJoiningBonus : 0;
}

// A move spans a whole word: no board letter may extend the line at either end. holds(row, col)
// tells whether a cell (possibly off the board) holds a letter.
template <class Holds>
bool LineEndsAreFree(const Holds& holds, int row, int col, int length, bool vertical)
{
    const int down = vertical ? 1 : 0;
    const int right = vertical ? 0 : 1;
    return !holds(row - down, col - right) && !holds(row + length * down, col + length * right);
}
