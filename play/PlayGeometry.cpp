/*
 * Maps a letter played with a blank to its chooser key. Two tables give each letter a column x and
 * a row y at zoom 1, and the board placement turns that pair into a client point.
 */
#include "play/PlayGeometry.h"

#include <array>
#include <cstring>

namespace play_geometry {

namespace {

struct KeyLine
{
    const char* letters;
    int offset;
};
constexpr std::array<KeyLine, 4> kChooserRows{{{"ABCDEFG", 140}, {"HIJKLM", 170}, {"NOPQRST", 200}, {"UVWXYZ", 230}}};
constexpr std::array<KeyLine, 7> kChooserColumns{
    {{"AHNU", 60}, {"BIOV", 93}, {"CJPW", 125}, {"DKQX", 158}, {"ELRY", 192}, {"FMSZ", 224}, {"GT", 252}}};

template <std::size_t N>
bool Lookup(const std::array<KeyLine, N>& lines, char letter, int& offset)
{
    for (const KeyLine& line : lines)
        if (std::strchr(line.letters, letter)) {
            offset = line.offset;
            return true;
        }
    return false;
}

}  // namespace

bool ChooserPoint(const BoardPlacement& board, char letter, ImagePoint& point)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    int x = 0, y = 0;
    // Lowercase was folded above. The range check also keeps strchr from matching a null letter
    // against the string terminator. For example, 'p' becomes 'P', found in column "CJPW" (x 125)
    // and row "NOPQRST" (y 200), so point is board.Pixel({125, 200}).
    if (letter < 'A' || letter > 'Z' || !Lookup(kChooserColumns, letter, x) || !Lookup(kChooserRows, letter, y))
        return false;
    point = board.Pixel({x, y});
    return true;
}

}  // namespace play_geometry
