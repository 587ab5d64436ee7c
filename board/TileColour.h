#pragma once

#include <optional>

// A tile's colour. The game draws the players' tiles blue, orange-red and pink; board files
// write them "B", "R" and "P". The numbers are the colours' order wherever they are counted
// (the bands of the reference pictures, the JSON of the tools); the colour rule weighs blue
// against red and counts pink for neither.
enum class TileColour
{
    Blue = 0,
    Red = 1,
    Pink = 2,
};

constexpr int kTileColours = 3;
constexpr TileColour kAllTileColours[kTileColours] = {TileColour::Blue, TileColour::Red, TileColour::Pink};

constexpr int ColourNumber(TileColour colour) { return static_cast<int>(colour); }

// The colour of number 0 to 2; none for any other number.
constexpr std::optional<TileColour> TileColourOfNumber(int number)
{
    if (number < 0 || number >= kTileColours)
        return std::nullopt;
    return static_cast<TileColour>(number);
}

// The colour that is neither of two different ones.
constexpr TileColour ThirdColour(TileColour one, TileColour other)
{
    return static_cast<TileColour>(3 - ColourNumber(one) - ColourNumber(other));
}

// "B", "R" or "P".
constexpr char ColourLetter(TileColour colour)
{
    constexpr char kLetters[] = {'B', 'R', 'P'};
    return kLetters[ColourNumber(colour)];
}

// The colour a board file's letter names; none for any other character.
constexpr std::optional<TileColour> TileColourOfLetter(char letter)
{
    for (int number = 0; number < kTileColours; ++number)
        if (ColourLetter(static_cast<TileColour>(number)) == letter)
            return static_cast<TileColour>(number);
    return std::nullopt;
}
