/*
 * Letter points with upper case folded to lower, so a blank's letter scores like its tile, plus
 * the word-length bonus table.
 */
#include "solver/LetterValue.h"

int LetterValue(int ch)
{
    // Folds 'A' to 'Z' onto the lower-case range.
    if (ch >= 'A' && ch <= 'Z')
        ch += 'a' - 'A';
    if (ch < 'a' || ch > 'z')
        return 0;
    switch (ch) {
    case 'j':
    case 'x':
    case 'z':
        return 20;
    case 'q':
        return 30;
    default:
        return 10;
    }
}

int LengthBonus(int length)
{
    // Lengths 2..5 and 15 earn nothing.
    static constexpr int kBonus[16] = {0, 0, 0, 0, 0, 0, 15, 25, 35, 45, 55, 65, 75, 85, 100, 0};
    // Negative lengths and lengths of 16 or more earn nothing.
    return (length >= 0 && length < 16) ? kBonus[length] : 0;
}
