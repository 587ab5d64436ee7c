#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CQwertyBoard;

// Board files (".qwr"): one line "%03d,%03d,%c,%c\n" per recorded cell (row, column, letter
// or "$" for an empty bonus square, colour B/R/P).

// The largest board file read: a saved board is at most 225 lines of 12 bytes, and this leaves
// hand-written files room to spare.
constexpr std::size_t kMaxBoardFileBytes = std::size_t{1} << 20;

struct BoardFileReport
{
    int linesRead = 0;
    // Lines ignored whole, all kinds together, then by kind.
    int linesSkipped = 0;
    int tooFewFields = 0;
    int offBoard = 0;
    int badLetter = 0;  // a letter that is neither a-z nor "$"
};

// "3 line(s) skipped (1 with too few fields, 2 with a letter other than a-z or $)", naming
// only the kinds that occurred; empty when no line was skipped.
std::string SkippedBoardLinesText(const BoardFileReport& report);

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
