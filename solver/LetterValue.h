#pragma once

// Points of one letter: j, x, z 20; q (the "Qu" tile) 30; other letters 10; a blank's
// upper-case letter as much as its lower-case one; any non-letter 0.
int LetterValue(int ch);

// Bonus for the length of a played word (2..15); 0 outside the table.
int LengthBonus(int length);
