#pragma once

#include <string>
#include <string_view>

class CQwertyBoard;

// Board files (".qwr"): one line "%03d,%03d,%c,%c\n" per recorded cell (row, column, letter
// or "$" for an empty bonus square, colour B/R/P).

struct BoardFileReport
{
    int linesRead = 0;
    // Lines ignored whole: too few fields, a cell off the board, or a letter that is neither
    // a-z nor "$".
    int linesSkipped = 0;
};

// The text that SaveBoardFile writes.
std::string BoardFileText(const CQwertyBoard& board);
// Writes through a temporary file renamed over the target, so a failed save leaves the
// previous file whole. False when the file cannot be written.
[[nodiscard]] bool SaveBoardFile(const CQwertyBoard& board, const std::string& path);

// Applies a file image to a board that the clear-board command has emptied: bonus marks,
// letters, colours, then the player's colour from the start cell and the colour of every
// empty cell. Repaints the board.
BoardFileReport LoadBoardText(CQwertyBoard& board, std::string_view text);
// False (board untouched) when the file cannot be read.
[[nodiscard]] bool LoadBoardFile(CQwertyBoard& board, const std::string& path, BoardFileReport* report = nullptr);
