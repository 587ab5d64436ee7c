#pragma once

#include <string>

class CQwertyBoard;
class CResultsController;

// What opening a board file did.
struct BoardOpening
{
    bool opened = false;
    // Why the file could not be read; the board is then as it was.
    std::string error;
    // Lines of the file that could not be read and were skipped.
    int linesSkipped = 0;
};

// The board-file commands and the clear-board command, on the board and its results.
class CBoardFiles
{
public:
    CBoardFiles(CQwertyBoard& board, CResultsController& results);

    // The results dropped and every cell cleared.
    void Clear();
    // Read whole before anything is cleared: a file that cannot be read leaves the board as
    // it was.
    BoardOpening Open(const std::string& path);
    // The board without the previewed result, which sits in the letter grid meanwhile.
    [[nodiscard]] bool Save(const std::string& path);

private:
    CQwertyBoard& m_board;
    CResultsController& m_results;
};
